#!/usr/bin/python3
"""Usage: reader.py KELMORA [play] [--lang=LANGUAGE]

A player who reads the Kelmora window only through the desktop's accessibility bus and plays
with the keyboard (xdotool). `check` registers a player and tries the board, the panels and the
buttons; `play` then plays the game to its end, choosing each move from the board as read.
With --lang the program runs in that language and the texts looked for are the Russian ones
put through the program's own catalogue beside it."""
import gettext
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

events = []

LANG = next((a[len("--lang="):] for a in sys.argv[2:] if a.startswith("--lang=")), None)
T = (gettext.translation("kelmora", os.path.join(os.path.dirname(os.path.realpath(sys.argv[1])), "locale"),
                         languages=[LANG]).gettext if LANG else (lambda text: text))


def spaced(text):
    """A label's text as the edit beside it is named: its runs of blanks as one."""
    return " ".join(text.split())


def cell(point, *what):
    return ", ".join([point] + [T(w) for w in what])


def pump():
    ctx = GLib.MainContext.default()
    while ctx.pending():
        ctx.iteration(False)


def fail(msg):
    print("FAIL:", msg)
    sys.exit(1)


def wait(pred, what, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        pump()
        try:
            v = pred()
        except GLib.Error:
            v = None
        if v:
            return v
        time.sleep(0.05)
    fail("timed out waiting for " + what)


SPEECH = os.environ.get("KELMORA_SPEECH_LOG")
speech_heard = []  # what the screen reader beside has said so far, a line each
speech_read = [0]  # how much of its log has been read, in whole lines
speech_looked = [0]  # the line last matched: each thing waited for is said there or after it
windows_followed = [0]  # window activations the screen reader has finished handling


def spoken():
    """The lines said so far, read on from where the last look ended (the log grows large)."""
    with open(SPEECH, "rb") as f:
        f.seek(speech_read[0])
        text = f.read()
    text = text[:text.rfind(b"\n") + 1]  # a line still being written is read whole next time
    speech_read[0] += len(text)
    for line in text.decode("utf-8", "replace").splitlines():
        if "SPEECH OUTPUT: '" in line:
            speech_heard.append(line.split("SPEECH OUTPUT: '", 1)[1])
        elif line.startswith("^^^^^ PROCESS OBJECT EVENT window:activate") or "active window to [frame | Kelmora]" in line:
            windows_followed[0] += 1
    return speech_heard


def hear(text, timeout=30.0):
    """Waits for the screen reader beside (KELMORA_SPEECH_LOG, its speech log) to say text, on the
    line last heard or after it (one line may say two things: "Вы: I12. Победа!"). Keys are sent
    only once it has caught up: under load it falls behind the window, and what a key changes in a
    window it has not yet followed goes unsaid."""
    if not SPEECH:
        return

    def said():
        lines = spoken()
        return next((i + 1 for i in range(speech_looked[0], len(lines)) if text in lines[i]), None)
    speech_looked[0] = wait(said, "the screen reader to say " + text, timeout) - 1


def children(o):
    return [o.get_child_at_index(i) for i in range(o.get_child_count())]


def walk(o, depth=0):
    yield o
    if depth > 8 or o.get_role() == Atspi.Role.TABLE:
        return
    for c in children(o):
        if c is not None:
            yield from walk(c, depth + 1)


def app():
    desktop = Atspi.get_desktop(0)
    for a in children(desktop):
        if a is not None and a.get_name() == "Kelmora":
            return a
    return None


def find(role, name=None, root=None):
    for o in walk(root or app()):
        if o.get_role() == role and (name is None or o.get_name() == name):
            return o
    return None


def window(name, role=Atspi.Role.DIALOG):
    for w in children(app()):
        if w.get_name() == name and w.get_role() == role:
            return w
    return None


def key(*keys):
    wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kelmora$"], capture_output=True,
                         text=True).stdout.split()
    if wid:
        subprocess.run(["xdotool", "windowfocus", "--sync", wid[0]], capture_output=True)
    subprocess.run(["xdotool", "key", "--delay", "15", *keys], check=True)


def labels(main):
    return {o.get_description(): o.get_name() for o in walk(main) if o.get_role() == Atspi.Role.LABEL}


def at(board, x, y):
    """The cell of column x and row y from the top: child y * n + x."""
    n = int(round(board.get_child_count() ** 0.5))
    return board.get_child_at_index(y * n + x)


def board_names(board):
    return [c.get_name() for c in children(board)]


def check():
    # The main window is the application's frame; the dialogs are dialogs.
    main = wait(lambda: window("Kelmora", Atspi.Role.FRAME), "the main window as a frame")
    board = wait(lambda: find(Atspi.Role.TABLE, T("Доска"), main), "the board table")
    if board.get_table_iface() is not None:
        fail("the board shows rows, which a reader reads whole on Up and Down")
    if SPEECH:
        # The screen reader follows the window before it is used: it has handled the window's
        # activation (and said its name, unless it had found the window active already). Under
        # load Orca is slow to start, with the program's whole start to go through.
        # Once in a while under load Orca hears no activation at all (the window was active
        # before its accessibility was up); on a key, as here Shift alone, it looks for the
        # active window itself.
        followed = lambda: spoken() is not None and windows_followed[0]
        end = time.time() + 15
        while time.time() < end and not followed():
            pump()
            time.sleep(0.05)
        if not followed():
            key("shift")
        wait(followed, "the screen reader to follow the window", 45)
        # For the screen reader beside: a message box (a new game asked for before anybody
        # introduced themselves), closed with Return once it has been read.
        key("ctrl+n")
        boxes = lambda: [w for w in children(app()) if w is not None and w.get_role() == Atspi.Role.ALERT]
        wait(boxes, "the warning box")
        hear(T("Представьтесь, пожалуйста!"))
        subprocess.run(["xdotool", "key", "Return"], check=True)
        wait(lambda: not boxes(), "the warning box to close")
    if labels(main).get(T("Состояние")) != T("Привет!"):
        fail("the status box does not greet: %r" % labels(main))
    if board.get_child_count() != 0:
        fail("a board is read on the greeting screen")
    buttons = [b for b in walk(main) if b.get_role() == Atspi.Role.PUSH_BUTTON]
    names = [b.get_name() for b in buttons]
    if names != [T(n) for n in ["Новичок", "Ветеран", "Очки", "Игра", "Прокрутить вверх", "Прокрутить вниз"]]:
        fail("panel buttons %r" % names)
    # Whatever is painted (it has a place on the screen) carries the states of a shown object.
    for o in buttons + [o for o in walk(main) if o.get_role() == Atspi.Role.LABEL]:
        if o.get_extents(Atspi.CoordType.SCREEN).width <= 0:
            continue
        states = o.get_state_set()
        if not (states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)):
            fail("%r is painted but not showing and visible" % o.get_name())
    action = buttons[0].get_action_iface()
    if action is None or action.get_n_actions() < 1 or action.get_action_name(0) != "Press":
        fail("the button has no press action")
    action.do_action(0)
    dlg = wait(lambda: window(T("Новичок")), "the registration dialog")
    edits = [o.get_name() for o in walk(dlg) if o.get_role() in (Atspi.Role.TEXT, Atspi.Role.PASSWORD_TEXT,
                                                                   Atspi.Role.ENTRY)]
    if edits != [spaced(T("    Логин    (максимум 10 символов):")), spaced(T("Пароль  (максимум 10 символов):"))]:
        fail("the dialog's edits are named %r" % edits)
    wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % T("Новичок")], capture_output=True,
                         text=True).stdout.split()
    subprocess.run(["xdotool", "windowfocus", "--sync", wid[0]], capture_output=True)
    time.sleep(0.2)
    subprocess.run(["xdotool", "type", "--delay", "30", "Reader"], check=True)
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    subprocess.run(["xdotool", "type", "--delay", "30", "secret1"], check=True)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    wait(lambda: window(T("Новичок")) is None, "the dialog to close")
    wait(lambda: labels(main).get(T("Счет серии")) == "0 : 0", "the series score after the login")
    if "Reader" not in labels(main).get(T("Игрок"), "") or labels(main).get(T("Состояние")):
        fail("after the login the panels read %r" % labels(main))
    n = wait(lambda: board.get_child_count(), "the board's cells")
    if n != 17 * 17 or board.get_name() != T("Доска") + " 17 x 17":
        fail("the board %r has %d cells" % (board.get_name(), n))
    rows = [r.get_name() for r in walk(find(Atspi.Role.LIST, T("Таблица рейтингов"), main))
            if r.get_role() == Atspi.Role.LIST_ITEM]
    if len(rows) != 15 or not any("Reader" in r for r in rows):
        fail("the ratings rows read %r" % rows)
    centre = at(board, 8, 8)
    if not centre.get_state_set().contains(Atspi.StateType.SHOWING):
        fail("the centre cell is not showing")
    if centre.get_name() != cell("I9", "свободно"):
        fail("the centre reads %r" % centre.get_name())
    key("Right")  # the first key shows the cursor on the centre
    wait(lambda: centre.get_state_set().contains(Atspi.StateType.FOCUSED), "the cursor as the focus")
    if SPEECH:
        key("Tab")  # refused: the player is to move
        hear(T("Сейчас ваш ход."))
    key("space")
    wait(lambda: centre.get_name() == cell("I9", "зеленый шар", "последний ход"), "the ball in the centre")
    hear(T("Вы: %s.") % "I9")
    key("Tab")
    answer = wait(lambda: last_blue(board), "the program's answer")
    hear(T("Программа: %s.") % answer.split(",")[0])
    if centre.get_name() != cell("I9", "зеленый шар"):
        fail("after the answer the centre reads %r" % centre.get_name())
    # A reader learns of both balls from events, without reading the board again.
    wait(lambda: {cell("I9", "зеленый шар", "последний ход"), answer} <= {e for _, e in events},
         "the balls' announcements")
    print("reader check ok")
    return main, board


LINES = [(1, 0), (0, 1), (1, 1), (1, -1)]


def choose(cells, n):
    """The free cell with the longest run it would make or stop."""
    def run(x, y, who):
        best = 0
        for dx, dy in LINES:
            k = 1
            for s in (1, -1):
                cx, cy = x + s * dx, y + s * dy
                while 0 <= cx < n and 0 <= cy < n and cells[cy][cx] == who:
                    k += 1
                    cx += s * dx
                    cy += s * dy
            best = max(best, k)
        return best
    best, move = -1, None
    for y in range(n):
        for x in range(n):
            if cells[y][x] != ".":
                continue
            score = max(2 * run(x, y, "g"), 2 * run(x, y, "b") - 1)
            score = score * 100 - abs(x - n // 2) - abs(y - n // 2)
            if score > best:
                best, move = score, (x, y)
    return move


def read(board, n):
    names = board_names(board)
    cells = [["." for _ in range(n)] for _ in range(n)]
    for i, name in enumerate(names):
        cells[i // n][i % n] = "g" if T("зеленый шар") in name else "b" if T("синий шар") in name else "."
    return cells


def last_blue(board):
    """The name of the cell of the program's last move, if it has one."""
    return next((s for s in board_names(board) if s.endswith(cell("", "синий шар", "последний ход"))), None)


def play(main, board):
    n = int(round(board.get_child_count() ** 0.5))
    for move in range(n * n):
        status = labels(main).get(T("Состояние"))
        if status:
            print("game over after %d moves of the reader: %s" % (move, status))
            wait(lambda: any(e == status for _, e in events), "the end of the game announced")
            hear(status)
            return
        cells = read(board, n)
        balls = sum(row.count("b") for row in cells)
        x, y = choose(cells, n)
        key("Home", "Prior", *(["Right"] * x), *(["Down"] * y), "space")
        target = at(board, x, y)
        wait(lambda: T("зеленый шар") in target.get_name(), "the reader's ball")
        hear(T("Вы: %s.") % target.get_name().split(",")[0])
        if labels(main).get(T("Состояние")):
            continue
        key("Tab")
        wait(lambda: labels(main).get(T("Состояние")) or sum(T("синий шар") in s for s in board_names(board)) > balls,
             "the program's answer")
        answer = last_blue(board)
        if answer and sum(T("синий шар") in s for s in board_names(board)) > balls:
            hear(T("Программа: %s.") % answer.split(",")[0])
    fail("no end of the game")


def main():
    # The listeners first: the program learns at its start which events a reader wants.
    listener = Atspi.EventListener.new(lambda e: events.append((e.type, e.source.get_name())))
    for kind in ("object:property-change:accessible-name", "object:state-changed:focused", "object:text-changed"):
        listener.register(kind)
    program = subprocess.Popen([sys.argv[1]])
    try:
        wait(app, "Kelmora on the accessibility bus", 20)
        w, board = check()
        if "play" in sys.argv[2:]:
            play(w, board)
        # "Файл -> Выход" from the keyboard (below "Открыть партию..."): the window ends cleanly
        # with its reader attached.
        key("F10", "Down", "Down", "Return")
        try:
            if program.wait(timeout=10) != 0:
                fail("the program ended with status %d" % program.returncode)
        except subprocess.TimeoutExpired:
            fail("the program did not end from its menu")
    finally:
        if program.poll() is None:
            program.terminate()
            program.wait()


main()
