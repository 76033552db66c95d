#!/usr/bin/env python3
"""An independent reader of game records in the tournament programs' text format.

Written from the format as the tournament archives use it, sharing nothing with the game:
a first line "Piskvorky WxH, X:Y, N", one line "x,y,time" per move (counted from 1), then a
footer (the sides' names, "-1", the rule). Prints one line per file:
    <file>: WxH, <moves> moves, five by first|second|nobody, first=<name>, second=<name>
and, with --moves, the moves as "x,y" (0-based) one per line. Exits 1 on a record it cannot
read or whose moves are impossible.
"""
import re
import sys


def read(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8-sig")
    lines = [line.strip() for line in text.splitlines()]
    m = re.match(r"^Piskvorky (\d+)x(\d+), *(\d+):(\d+), *(-?\d+)$", lines[0])
    if not m:
        raise ValueError("first line is not a record header: %r" % lines[0])
    w, h = int(m.group(1)), int(m.group(2))
    moves, i = [], 1
    while i < len(lines):
        mv = re.match(r"^(\d+),(\d+),(-?\d+)$", lines[i])
        if not mv:
            break
        x, y = int(mv.group(1)) - 1, int(mv.group(2)) - 1
        if not (0 <= x < w and 0 <= y < h):
            raise ValueError("move off the board in line %d" % (i + 1))
        if (x, y) in moves:
            raise ValueError("a move on a taken point in line %d" % (i + 1))
        moves.append((x, y))
        i += 1
    footer = [line for line in lines[i:] if line]
    names = footer[: footer.index("-1")] if "-1" in footer else footer
    return w, h, moves, names


def five(w, h, moves):
    """The side (0 first, 1 second) whose move completes five or more in a row, and the move's index."""
    board = {}
    for n, (x, y) in enumerate(moves):
        side = n % 2
        board[(x, y)] = side
        for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1)):
            run = 1
            for sign in (1, -1):
                k = 1
                while board.get((x + sign * k * dx, y + sign * k * dy)) == side:
                    run += 1
                    k += 1
            if run >= 5:
                return side, n
    return None, None


def main(argv):
    show_moves = "--moves" in argv
    status = 0
    for path in [a for a in argv[1:] if a != "--moves"]:
        try:
            w, h, moves, names = read(path)
        except (ValueError, IndexError, UnicodeDecodeError, OSError) as e:
            print("%s: not readable: %s" % (path, e))
            status = 1
            continue
        side, at = five(w, h, moves)
        who = "nobody" if side is None else ("first" if side == 0 else "second")
        if side is not None and at != len(moves) - 1:
            print("%s: moves after the five" % path)
            status = 1
        first = names[0] if names else ""
        second = names[1] if len(names) > 1 else ""
        print("%s: %dx%d, %d moves, five by %s, first=%s, second=%s" % (path, w, h, len(moves), who, first, second))
        if show_moves:
            for x, y in moves:
                print("%d,%d" % (x, y))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
