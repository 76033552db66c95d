// Menu commands: the guards of a new game and of the size commands, the enabling of the size
// items, hover tracking of the panel buttons, the reset of a new game and the Help windows.
#include <gtest/gtest.h>

#include "app/BoardDlg.h"
#include "resources/Resources.h"
#include "support/FakeHost.h"
#include "support/RecordingDc.h"
#include "windows/KeysDlg.h"

namespace {

constexpr unsigned kWarning = MB_OK | MB_ICONWARNING;

// The dialog is declared before the host because members are built in that order and the host
// takes its address; on destruction the host goes first. One paint is done up front, since the
// hover tests read the button rectangles straight away. Each test builds its own Menu, so no state
// passes between tests.
struct Menu {
    CBoardDlg dlg;
    CFakeHost host{&dlg, 800, 600};
    Menu() {
        CRecordingDC dc;
        dlg.OnPaint(dc);  // lays out the buttons
    }
    // A finished game on the board.
    void Ended() {
        // Clears the two flags that make the commands refuse, the greeting screen and the running
        // game. After this a new game or size command starts a game without a message box.
        dlg.m_bGreeting = 0;
        dlg.m_game.m_bRunning = 0;
        dlg.m_bWon = 1;
    }
};

TEST(SizeItems, TheCurrentSizeIsGreyed) {
    Menu m;
    EXPECT_TRUE(m.dlg.IsCommandEnabled(res::ID_SIZE_13));
    // A new dialog has size 17 before anyone chooses one, so that item starts out greyed. The grey
    // then follows the size: after the switch to 21 below, 17 is free again and 21 is not.
    EXPECT_FALSE(m.dlg.IsCommandEnabled(res::ID_SIZE_17));
    EXPECT_TRUE(m.dlg.IsCommandEnabled(res::ID_SIZE_21));
    // The size command is refused on the greeting screen, where a new dialog starts, so the game
    // has to be put in the finished state before 21 can take effect.
    m.Ended();
    EXPECT_TRUE(m.dlg.OnCommand(res::ID_SIZE_21));
    EXPECT_TRUE(m.dlg.IsCommandEnabled(res::ID_SIZE_13));
    EXPECT_TRUE(m.dlg.IsCommandEnabled(res::ID_SIZE_17));
    EXPECT_FALSE(m.dlg.IsCommandEnabled(res::ID_SIZE_21));
    EXPECT_TRUE(m.dlg.IsCommandEnabled(res::ID_GAME_NEW));
}

struct GuardCase {
    int command;
    int size;  // the size the command asks for; 0 for a new game
};
// Supplies the suffix of each test's name, so it must be unique and hold only letters, digits or
// underscores: size 13 gives "Size13", size 0 gives "NewGame".
std::string GuardName(const GuardCase& c) { return c.size ? "Size" + std::to_string(c.size) : "NewGame"; }
// GoogleTest finds this overload through the argument's type and uses it in failure messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const GuardCase& c, std::ostream* os) { *os << GuardName(c); }

class NewGameGuards : public ::testing::TestWithParam<GuardCase> {};

TEST_P(NewGameGuards, RefusedOnTheGreetingScreenAndDuringAGame) {
    const GuardCase c = GetParam();
    {
        // Each of the three blocks takes a fresh dialog, so a box recorded in one cannot be
        // counted in the next. This one changes nothing first, because a new dialog is already on
        // the greeting screen.
        Menu m;
        m.dlg.OnCommand(c.command);
        // An ASSERT, because the lines below index the first box; an EXPECT would carry on into an
        // empty vector.
        ASSERT_EQ(m.host.m_boxes.size(), 1u);
        EXPECT_EQ(m.host.m_boxes[0].text, "Представьтесь, пожалуйста!");
        EXPECT_EQ(m.host.m_boxes[0].caption, "Kelmora");
        EXPECT_EQ(m.host.m_boxes[0].type, kWarning);
        EXPECT_EQ(m.dlg.m_bGreeting, 1);
        EXPECT_EQ(m.dlg.m_nSize, 17);
        EXPECT_FALSE(m.host.m_bWholeInvalidated);
    }
    {
        Menu m;
        m.dlg.m_bGreeting = 0;
        m.dlg.m_game.m_bRunning = 1;
        // The ball and the single recorded move are traces. Starting a game clears both, so
        // finding them afterwards proves that the refused command never reached the reset.
        m.dlg.m_game.Cell(3, 3).m_bPlayerBall = 1;
        m.dlg.m_game.m_aPlayerMoves.resize(1);
        m.dlg.OnCommand(c.command);
        ASSERT_EQ(m.host.m_boxes.size(), 1u);
        EXPECT_EQ(m.host.m_boxes[0].text, "Доиграйте, пожалуйста!");
        EXPECT_EQ(m.host.m_boxes[0].type, kWarning);
        // The game goes on unchanged.
        EXPECT_EQ(m.dlg.m_nSize, 17);
        EXPECT_EQ(m.dlg.m_game.m_nSize, 17);
        EXPECT_EQ(m.dlg.m_game.Cell(3, 3).m_bPlayerBall, 1);
        EXPECT_EQ(m.dlg.m_game.m_aPlayerMoves.size(), 1u);
    }
    {
        Menu m;
        m.Ended();
        m.dlg.OnCommand(c.command);
        EXPECT_TRUE(m.host.m_boxes.empty());
        EXPECT_EQ(m.dlg.m_game.m_bRunning, 1);
        // The new game command keeps the current size while a size command brings its own: 0 gives
        // 17, 13 gives 13. The dialog and the game each hold a size, and the two must agree
        // afterwards.
        const int want = c.size == 0 ? 17 : c.size;
        EXPECT_EQ(m.dlg.m_nSize, want);
        EXPECT_EQ(m.dlg.m_game.m_nSize, want);
        EXPECT_TRUE(m.host.m_bWholeInvalidated);
    }
}

// Runs the test body once for each command. Size 17 is included although it is the current size,
// so a refusal cannot depend on the size being a different one.
INSTANTIATE_TEST_SUITE_P(Commands, NewGameGuards,
                         ::testing::Values(GuardCase{res::ID_GAME_NEW, 0}, GuardCase{res::ID_SIZE_13, 13},
                                           GuardCase{res::ID_SIZE_17, 17}, GuardCase{res::ID_SIZE_21, 21}),
                         [](const auto& info) { return GuardName(info.param); });

TEST(StartNewGame, ResetsTheGameAndShowsTheFollowedTable) {
    Menu m;
    CBoardDlg& d = m.dlg;
    d.m_bGreeting = 1;
    // Three outcomes at once do not describe a real game; they are set together so that one call
    // shows the reset clearing each of them.
    d.m_bWon = d.m_bLost = d.m_bDraw = 1;
    d.m_game.m_nLevel = 3;
    d.m_game.m_field.m_bPlayerToMove = 0;
    d.m_game.m_nPlayerForks = d.m_game.m_nProgramWinMarks = 2;
    d.m_game.m_aProgramLines.resize(3);
    d.m_game.m_aPlayerPlanes.resize(2);
    d.m_nMoveX = d.m_nMoveY = 5;
    d.m_nLastX = d.m_nLastY = d.m_nPrevX = d.m_nPrevY = 4;
    d.m_anFiveX[2] = d.m_anFiveY[3] = 7;
    // Indices on a 17 x 17 board run from 0 to 16, so this is the last corner in play. A loop that
    // stopped one cell early would leave its ball and weight behind.
    d.m_game.Cell(16, 16).m_bProgramBall = 1;
    d.m_game.Cell(16, 16).m_nPlayerWeight = 9000;
    d.m_game.Cell(20, 20).m_bPlayerBall = 1;  // outside the 17 x 17 board: left alone
    d.m_game.Cell(2, 2).m_anReach[0][0] = 3;  // reach values stay
    d.StartNewGame();
    EXPECT_EQ(d.m_bGreeting, 0);
    EXPECT_EQ(d.m_bWon + d.m_bLost + d.m_bDraw, 0);
    EXPECT_EQ(d.m_game.m_bRunning, 1);
    // The level is a setting of the player and not part of one game, so it has to survive the
    // reset.
    EXPECT_EQ(d.m_game.m_nLevel, 3);
    EXPECT_EQ(d.m_game.m_field.m_bPlayerToMove, 1);
    EXPECT_EQ(d.m_game.m_nPlayerForks + d.m_game.m_nProgramWinMarks, 0);
    EXPECT_TRUE(d.m_game.m_aProgramLines.empty());
    EXPECT_TRUE(d.m_game.m_aPlayerPlanes.empty());
    EXPECT_EQ(d.m_nMoveX + d.m_nMoveY, 0);
    // Zero is a valid board index, so "no last move" is stored as -1. The cursor position checked
    // above goes back to 0 instead.
    EXPECT_EQ(d.m_nLastX, -1);
    EXPECT_EQ(d.m_nPrevY, -1);
    // An empty entry is -1 in both arrays, which sums to -2. A 7 left over from the setup beside a
    // reset -1 would give 6.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(d.m_anFiveX[k] + d.m_anFiveY[k], -2);
    EXPECT_EQ(d.m_game.Cell(16, 16).m_bProgramBall, 0);
    EXPECT_EQ(d.m_game.Cell(16, 16).m_nPlayerWeight, 0);
    EXPECT_EQ(d.m_game.Cell(20, 20).m_bPlayerBall, 1);
    EXPECT_EQ(d.m_game.Cell(2, 2).m_anReach[0][0], 3);
    EXPECT_EQ(d.m_bShowTable, 1);
    EXPECT_EQ(d.m_bFollowPlayer, 1);
    EXPECT_TRUE(m.host.m_bWholeInvalidated);
}

TEST(StartNewGame, SameSizeAfterAFinishedGameStartsAgain) {
    Menu m;
    m.Ended();
    m.dlg.m_game.Cell(1, 1).m_bPlayerBall = 1;
    // The item for 17 is greyed at this point, yet the command sent directly still starts a game.
    // What decides is the state of the game, not whether the size changes.
    m.dlg.OnCommand(res::ID_SIZE_17);
    EXPECT_EQ(m.dlg.m_game.m_bRunning, 1);
    EXPECT_EQ(m.dlg.m_game.Cell(1, 1).m_bPlayerBall, 0);
}

TEST(ButtonHover, MovingAcrossButtonsRepaintsOnlyChangedOnes) {
    Menu m;
    CBoardDlg& d = m.dlg;
    const CPoint inNewbie = d.m_rcNewbie.CenterPoint(), inVeteran = d.m_rcVeteran.CenterPoint();
    d.OnMouseMove(0, inNewbie);
    // Comparing whole vectors checks the number and order of the repaints as well as the
    // rectangles, so one needless repaint fails the test.
    EXPECT_EQ(m.host.m_invalidated, (std::vector<CRect>{d.m_rcNewbie}));
    EXPECT_EQ(d.m_abButtonHot[0], 1);
    // The host keeps adding to its records, so they are emptied before each move whose repaints
    // are checked on their own.
    m.host.ClearRecords();
    // One pixel to the right is still the same button. The hover state does not change, so nothing
    // may be repainted; otherwise every mouse message would redraw the button.
    d.OnMouseMove(0, CPoint(inNewbie.x + 1, inNewbie.y));
    EXPECT_TRUE(m.host.m_invalidated.empty());
    d.OnMouseMove(0, inVeteran);
    // Two buttons change state here: the one left behind and the one entered. Both must be
    // redrawn, or the old one would keep its highlight on the screen.
    EXPECT_EQ(m.host.m_invalidated, (std::vector<CRect>{d.m_rcNewbie, d.m_rcVeteran}));
    EXPECT_EQ(d.m_abButtonHot[0], 0);
    EXPECT_EQ(d.m_abButtonHot[1], 1);
    m.host.ClearRecords();
    // The right and bottom edges lie outside a rectangle.
    d.OnMouseMove(0, CPoint(d.m_rcGame.right, d.m_rcGame.top));
    EXPECT_EQ(m.host.m_invalidated, (std::vector<CRect>{d.m_rcVeteran}));
    EXPECT_EQ(d.m_abButtonHot[3], 0);
}

TEST(HelpCommands, OpenTheirWindows) {
    Menu m;
    m.dlg.OnCommand(res::ID_HELP_RULES);
    m.dlg.OnCommand(res::ID_HELP_ABOUT);
    m.dlg.OnSysCommand(res::IDM_ABOUTBOX);
    // Windows uses the low four bits of a system command for itself, so a handler has to mask them
    // off before comparing. With the 3 removed this is the same command as above.
    m.dlg.OnSysCommand(res::IDM_ABOUTBOX | 0x3);  // the low four bits do not matter
    m.dlg.OnSysCommand(0xF060);                   // close: the default handling's
    EXPECT_EQ(m.host.m_modalTemplates,
              (std::vector<int>{res::IDD_RULES, res::IDD_ABOUTBOX, res::IDD_ABOUTBOX, res::IDD_ABOUTBOX}));
    // Five calls were made but only four windows opened: the close command opens none, and it does
    // not end the dialog from this handler either.
    EXPECT_FALSE(m.host.m_bEnded);
}

// The menu as the window builds it: every item of the original menu in its place with its text
// and command; the new items are added at the ends of their popups, and "Открыть партию..."
// above "Выход".
TEST(MainMenu, KeepsEveryItemAndAddsOnlyTheNewItemsAtTheirPlaces) {
    std::vector<std::pair<std::string, int>> flat;
    // A lambda cannot name itself, so it receives itself as the first argument. The return type is
    // written out because it could not be deduced while the body is calling itself.
    const auto walk = [&flat](const auto& self, const std::vector<res::MenuItem>& items,
                              const std::string& path) -> void {
        for (const auto& item : items) {
            flat.emplace_back(path + item.text, item.id);
            // The children are visited right after their popup, so the flat list reads like the
            // menu from top to bottom. The path grows with each step, as in "Параметры/&Размер
            // поля/13 x 13", and a popup shows up with command 0.
            self(self, item.items, path + item.text + "/");
        }
    };
    walk(walk, res::MainMenu(), "");
    const std::vector<std::pair<std::string, int>> expected = {
        {"Файл", 0},
        {"Файл/&Открыть партию...", res::ID_FILE_OPEN_GAME},
        {"Файл/&Выход", res::ID_FILE_EXIT},
        {"Игра", 0},
        {"Игра/&Новая", res::ID_GAME_NEW},
        {"Игра/&Результаты", res::ID_GAME_RESULTS},
        {"Игра/&Ветеран", res::ID_GAME_VETERAN},
        {"Игра/Н&овичок", res::ID_GAME_NEWBIE},
        {"Игра/&Статистика...", res::ID_GAME_STATS},
        {"Игра/Сво&бодная партия...", res::ID_GAME_FREE},
        {"Игра/Вернуть &ход", res::ID_GAME_UNDO},
        {"Игра/Повторить хо&д", res::ID_GAME_REDO},
        {"Игра/&Подсказка", res::ID_GAME_HINT},
        {"Игра/П&артии...", res::ID_GAME_HISTORY},
        {"Параметры", 0},
        {"Параметры/&Размер поля", 0},
        {"Параметры/&Размер поля/13 x 13", res::ID_SIZE_13},
        {"Параметры/&Размер поля/17 x 17", res::ID_SIZE_17},
        {"Параметры/&Размер поля/21 x 21", res::ID_SIZE_21},
        {"Параметры/&Отвечать сразу", res::ID_OPTIONS_ANSWER},
        {"Параметры/&Язык", 0},
        {"Параметры/&Язык/Русский", res::ID_LANG_RUSSIAN},
        {"Параметры/&Язык/English", res::ID_LANG_ENGLISH},
        {"Параметры/&Язык/Как в системе", res::ID_LANG_SYSTEM},
        {"Параметры/&Во весь экран", res::ID_OPTIONS_FULL_SCREEN},
        {"Справка", 0},
        {"Справка/&Правила", res::ID_HELP_RULES},
        {"Справка/&О программе", res::ID_HELP_ABOUT},
        {"Справка/&Управление", res::ID_HELP_KEYS},
    };
    // Order, number of items, ampersands and commands all take part in this comparison, so a new
    // menu item needs a row at its exact place above.
    EXPECT_EQ(flat, expected);
    // The table above compares the constants with themselves and would not notice a renumbering.
    // These literals pin two of the values.
    EXPECT_EQ(res::ID_FILE_EXIT, 32771);
    EXPECT_EQ(res::ID_HELP_ABOUT, 32790);
}

TEST(NewItems, StatisticsNeedsAPlayerAndTheAnswerItemIsCheckable) {
    Menu m;
    // The answer has three states: -1 for an item that carries no check mark, 0 for an unchecked
    // one and, by contrast, a checked one.
    EXPECT_EQ(m.dlg.IsCommandChecked(res::ID_GAME_NEW), -1);
    EXPECT_EQ(m.dlg.IsCommandChecked(res::ID_OPTIONS_ANSWER), 0);
    // Records and names run in parallel: index 0 is the totals record "Все" and index 1 the player
    // anna. Both lists need two entries before player 1 is selected.
    m.dlg.m_aResults.resize(2);
    m.dlg.m_aNames = {"Все", "anna"};
    m.dlg.m_nPlayer = 0;
    EXPECT_FALSE(m.dlg.IsCommandEnabled(res::ID_GAME_STATS));
    // The command is sent although its item is greyed, so the handler itself must refuse the
    // totals record and not rely on the menu.
    m.dlg.OnCommand(res::ID_GAME_STATS);
    EXPECT_TRUE(m.host.m_modalTemplates.empty()) << "the totals record is nobody's statistics";
    m.dlg.m_nPlayer = 1;
    EXPECT_TRUE(m.dlg.IsCommandEnabled(res::ID_GAME_STATS));
    m.dlg.OnCommand(res::ID_GAME_STATS);
    EXPECT_EQ(m.host.m_modalTemplates, (std::vector<int>{res::IDD_STATS}));
}

}  // namespace

namespace {

TEST(MainMenu, TheCommonKeysSitOnTheirItems) {
    // An item has two text fields: the shortcut that the menu acts on and the key that it merely
    // displays. They are collected apart so that a key moved from one field to the other is
    // noticed.
    std::vector<std::pair<int, std::string>> keys, shown;
    const auto walk = [&](const auto& self, const std::vector<res::MenuItem>& items) -> void {
        for (const auto& item : items) {
            if (!item.shortcut.empty()) keys.emplace_back(item.id, item.shortcut);
            if (!item.key.empty()) shown.emplace_back(item.id, item.key);
            self(self, item.items);
        }
    };
    walk(walk, res::MainMenu());
    const std::vector<std::pair<int, std::string>> expected = {
        {res::ID_FILE_EXIT, "Ctrl+Q"}, {res::ID_GAME_NEW, "Ctrl+N"},        {res::ID_GAME_FREE, "Ctrl+Shift+N"},
        {res::ID_GAME_UNDO, "Ctrl+Z"}, {res::ID_GAME_REDO, "Ctrl+Shift+Z"}, {res::ID_OPTIONS_FULL_SCREEN, "F11"},
        {res::ID_HELP_RULES, "F1"}};
    EXPECT_EQ(keys, expected);
    // H is read by the window itself (on any layout), so the menu only shows it.
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{res::ID_GAME_HINT, "H"}}));
}

TEST(KeysWindow, OpensFromTheHelpMenuAndListsTheMouseAndEveryKeyInOneSizeInsideItsFrame) {
    Menu m;
    EXPECT_TRUE(m.dlg.OnCommand(res::ID_HELP_KEYS));
    EXPECT_EQ(m.host.m_modalTemplates, (std::vector<int>{res::IDD_KEYS}));
    const res::DialogTemplate* t = res::FindDialog(res::IDD_KEYS);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->caption, "Управление");
    ASSERT_EQ(t->controls.size(), 1u);
    EXPECT_EQ(t->controls[0].id, IDCANCEL);

    CKeysDlg dlg;
    // Dialog units turned into pixels for a character of 6 by 13: 329 * 6 / 4 = 493 wide and 250 *
    // 13 / 8 = 406 high, in integer division.
    CFakeHost host(&dlg, 329 * 6 / 4, 250 * 13 / 8);
    dlg.OnInitDialog();
    CRecordingDC dc;
    dlg.OnPaint(dc);
    std::string all;
    int height = -1;
    for (const auto& c : dc.Of(CRecordingDC::Op::Text)) {
        if (c.text.empty()) continue;
        all += c.text + "\n";
        // The first text that is not empty sets the height, and the later ones are compared with
        // it. The -1 means that none has been seen yet.
        if (height < 0) height = c.font.nHeight;
        EXPECT_EQ(c.font.nHeight, height) << c.text;
        EXPECT_LE(c.rc.bottom, dlg.m_rcText.bottom);
        EXPECT_GE(c.rc.top, dlg.m_rcText.top);
        EXPECT_LE(c.rc.right, dlg.m_rcText.right);
        int chars = 0;  // the recording context gives a character half the font's height
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // skipped. "Мышь" has 8 bytes but counts as 4.
        for (const char ch : c.text) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
        EXPECT_LE(chars * c.font.nHeight / 2, c.rc.Width()) << c.text;
        EXPECT_EQ(c.text.find("…"), std::string::npos) << "shortened: " << c.text;
    }
    // Keeps the text from being shrunk until it fits. It also fails when nothing was drawn,
    // because the height is then still -1.
    EXPECT_GE(height, 10);
    // A screen reader reads the same lines.
    const auto items = dlg.AccItems();
    EXPECT_EQ(items.size(), static_cast<size_t>(CKeysDlg::kLineCount - 1));
    EXPECT_EQ(items[0].text, "Мышь");
    for (const char* word : {"Левая кнопка",
                             "Правая кнопка",
                             "Стрелки",
                             "Home",
                             "End",
                             "PgUp",
                             "PgDn",
                             "Пробел",
                             "Enter",
                             "Tab",
                             "H —",
                             "Ctrl+N",
                             "Ctrl+Q",
                             "F1",
                             "F10",
                             "F11",
                             "Alt",
                             "Escape",
                             "Отвечать сразу",
                             "Ctrl+Shift+N",
                             "Ctrl+Z",
                             "Ctrl+Shift+Z"})
        EXPECT_NE(all.find(word), std::string::npos) << word;
}

}  // namespace
