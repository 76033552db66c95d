// Play without the mouse and the immediate answer: whole games driven by keys only, or by left
// clicks with the answer coming at once, end in the same states and write the same files as
// the same games driven by left and right clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PlayersFixture.h"
#include "TurnFlowHarness.h"
#include "platform/Keys.h"
#include "players/Unfinished.h"
#include "resources/Resources.h"
#include "support/RecordingDc.h"

namespace {

using players_test::Bytes;
using players_test::FileBytes;

enum class Drive { Clicks, Keys, ClicksAnswerAtOnce, KeysAnswerAtOnce };

struct Outcome {
    std::vector<Bytes> saves;  // the unfinished-game file after each full move
    CGame game;
    std::vector<CPlayerResults> results;
    std::vector<uint32_t> ratings;
    int won = 0, lost = 0, draw = 0;
    std::vector<std::pair<std::string, Bytes>> files;  // the data folder at the end
    int moves = 0;
};

class KeyPlay : public players_test::BoardFixture {
protected:
    void Key(unsigned vk) { EXPECT_TRUE(Dlg().OnKeyDown(vk)); }

    // The cursor walked to the cell, by the edge keys where they are shorter.
    void WalkTo(CPoint target) {
        CBoardDlg& d = Dlg();
        const int n = d.m_nSize;
        if (!d.m_bCursor) Key(VK_DOWN);  // the first key only shows the cursor, at the centre
        ASSERT_TRUE(d.m_bCursor);
        if (target.x == 0) Key(VK_HOME);
        if (target.x == n - 1) Key(VK_END);
        if (target.y == 0) Key(VK_PRIOR);
        if (target.y == n - 1) Key(VK_NEXT);
        while (d.m_nCursorX < target.x) Key(VK_RIGHT);
        while (d.m_nCursorX > target.x) Key(VK_LEFT);
        while (d.m_nCursorY < target.y) Key(VK_DOWN);
        while (d.m_nCursorY > target.y) Key(VK_UP);
        ASSERT_EQ(CPoint(d.m_nCursorX, d.m_nCursorY), target);
    }

    Outcome Play(Drive drive, int size, int level, uint32_t seed) {
        std::error_code ec;
        std::filesystem::remove_all("GamesFiles", ec);
        Start();
        Register("anna", "a");
        EndGame();
        const bool keys = drive == Drive::Keys || drive == Drive::KeysAnswerAtOnce;
        const bool atOnce = drive == Drive::ClicksAnswerAtOnce || drive == Drive::KeysAnswerAtOnce;
        if (atOnce) Dlg().OnCommand(res::ID_OPTIONS_ANSWER);
        EXPECT_EQ(Dlg().m_bAnswerAtOnce, atOnce ? 1 : 0);

        platform::Srand(seed);
        Dlg().m_nSize = Dlg().m_game.m_nSize = size;
        Dlg().m_game.m_nLevel = level;
        Dlg().StartNewGame();
        CRecordingDC dc;
        Dlg().OnPaint(dc);

        turns::CScriptedPlayer player(seed * 31u + static_cast<uint32_t>(size));
        Outcome out;
        CGame& g = Dlg().m_game;
        for (int guard = 0; guard < size * size && g.m_bRunning; ++guard) {
            const CPoint p = player.Move(g);
            if (p.x < 0) break;
            const size_t before = g.m_aPlayerMoves.size() + g.m_aProgramMoves.size();
            if (keys) {
                WalkTo(p);
                Key(guard % 2 == 0 ? VK_SPACE : VK_RETURN);
            } else {
                const CPoint c = g.Cell(p.x, p.y).m_rect.CenterPoint();
                Dlg().OnLButtonDown(0, c);
                Dlg().OnLButtonUp(0, c);
            }
            // At once, the answer follows unless the player's ball ended the game.
            const bool endedByPlayer = Dlg().m_bWon || Dlg().m_bDraw;
            EXPECT_EQ(g.m_aPlayerMoves.size() + g.m_aProgramMoves.size(), before + (atOnce && !endedByPlayer ? 2 : 1));
            if (g.m_bRunning && !atOnce) {
                if (keys)
                    Key(VK_TAB);
                else
                    Dlg().OnRButtonDown(0, CPoint(1, 1));
            }
            out.saves.push_back(FileBytes("GamesFiles/Unfinished 1"));
            ++out.moves;
        }
        out.game = g;
        out.results = Dlg().m_aResults;
        out.ratings = Dlg().m_aRatings;
        out.won = Dlg().m_bWon;
        out.lost = Dlg().m_bLost;
        out.draw = Dlg().m_bDraw;
        // The codes file holds salted password hashes, new with every registration.
        for (const std::string& name : players_test::FolderNames())
            out.files.emplace_back(name, name == "ListCodes.RES" ? Bytes() : FileBytes("GamesFiles/" + name));
        return out;
    }
};

TEST_F(KeyPlay, KeysAndTheImmediateAnswerPlayTheGamesTheMousePlays) {
    struct Case {
        int size, level;
        uint32_t seed;
    };
    for (const Case c : {Case{13, 0, 5}, Case{17, 2, 7}, Case{21, 3, 3}, Case{17, 5, 11}}) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " level " + std::to_string(c.level));
        const Outcome mouse = Play(Drive::Clicks, c.size, c.level, c.seed);
        EXPECT_GT(mouse.moves, 3);
        EXPECT_FALSE(mouse.game.m_bRunning) << "a whole game";
        for (const Drive d : {Drive::Keys, Drive::ClicksAnswerAtOnce, Drive::KeysAnswerAtOnce}) {
            SCOPED_TRACE("drive " + std::to_string(static_cast<int>(d)));
            const Outcome other = Play(d, c.size, c.level, c.seed);
            EXPECT_EQ(other.moves, mouse.moves);
            EXPECT_TRUE(other.saves == mouse.saves) << "the same saves after every move";
            EXPECT_TRUE(other.game == mouse.game);
            EXPECT_TRUE(other.results == mouse.results);
            EXPECT_EQ(other.ratings, mouse.ratings);
            EXPECT_EQ(other.won, mouse.won);
            EXPECT_EQ(other.lost, mouse.lost);
            EXPECT_EQ(other.draw, mouse.draw);
            EXPECT_TRUE(other.files == mouse.files) << "the same data folder, byte for byte";
        }
    }
}

TEST_F(KeyPlay, TheCursorStartsAtTheCentreWithTheFirstKeyAndStaysOnTheBoard) {
    Register("anna", "a");
    CRecordingDC dc;
    Dlg().OnPaint(dc);
    EXPECT_TRUE(dc.Of(CRecordingDC::Op::Frame).size() > 0);
    const size_t framesBefore = dc.Of(CRecordingDC::Op::Frame).size();
    EXPECT_FALSE(Dlg().m_bCursor);
    struct Step {
        unsigned key;
        int x, y;
    };
    // 17 x 17: the centre is (8, 8).
    const Step steps[] = {{VK_LEFT, 8, 8},   {VK_LEFT, 7, 8},   {VK_HOME, 0, 8}, {VK_LEFT, 0, 8},
                          {VK_PRIOR, 0, 0},  {VK_UP, 0, 0},     {VK_END, 16, 0}, {VK_RIGHT, 16, 0},
                          {VK_NEXT, 16, 16}, {VK_DOWN, 16, 16}, {VK_UP, 16, 15}};
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(CPoint(Dlg().m_nCursorX, Dlg().m_nCursorY), CPoint(s.x, s.y)) << s.key;
    }
    // The cursor: a frame two pixels wide just inside its cell, the ball drawn over it.
    Dlg().m_game.Cell(16, 15).m_bPlayerBall = 1;
    dc.Clear();
    Dlg().OnPaint(dc);
    const auto frames = dc.Of(CRecordingDC::Op::Frame);
    ASSERT_EQ(frames.size(), framesBefore + 2);
    CRect cell = Dlg().m_game.Cell(16, 15).m_rect;
    for (int k = 1; k <= 2; ++k) {
        CRect ring = cell;
        ring.DeflateRect(k);
        bool found = false;
        for (const auto& f : frames) found |= f.rc == ring && f.color == f.color2 && f.color == RGB(220, 0, 0);
        EXPECT_TRUE(found) << k;
    }
    cell.DeflateRect(1);
    for (const auto& e : dc.Of(CRecordingDC::Op::Ellipse)) {
        EXPECT_GT(e.rc.left, cell.left);
        EXPECT_LT(e.rc.right, cell.right);
    }
    // After the last frame the ball of the cursor's cell comes again, so no frame hides it.
    size_t lastFrame = 0, lastBall = 0;
    for (size_t i = 0; i < dc.m_calls.size(); ++i) {
        if (dc.m_calls[i].op == CRecordingDC::Op::Frame) lastFrame = i;
        if (dc.m_calls[i].op == CRecordingDC::Op::Ellipse) lastBall = i;
    }
    EXPECT_GT(lastBall, lastFrame);
    // Keys the board does not take are the window's; on the greeting screen it takes none.
    EXPECT_FALSE(Dlg().OnKeyDown('A'));
    Dlg().m_bGreeting = 1;
    EXPECT_FALSE(Dlg().OnKeyDown(VK_LEFT));
}

TEST_F(KeyPlay, AMouseClickHidesTheCursorUntilTheNextArrowWhichShowsItWhereTheMousePlayed) {
    Register("anna", "a");
    CRecordingDC dc;
    Dlg().OnPaint(dc);
    Key(VK_LEFT);
    Key(VK_LEFT);
    ASSERT_TRUE(Dlg().m_bCursor);
    // Keys that click keep it: Space places the ball under it.
    Key(VK_SPACE);
    EXPECT_TRUE(Dlg().m_bCursor);
    Key(VK_TAB);
    EXPECT_TRUE(Dlg().m_bCursor);
    // A click of the mouse on a cell hides it and invalidates its cell.
    Host().ClearRecords();
    const CRect old = Dlg().m_game.Cell(7, 8).m_rect;
    const CPoint at = Dlg().m_game.Cell(3, 12).m_rect.CenterPoint();
    Dlg().OnLButtonDown(0, at);
    Dlg().OnLButtonUp(0, at);
    EXPECT_FALSE(Dlg().m_bCursor);
    EXPECT_NE(std::find(Host().m_invalidated.begin(), Host().m_invalidated.end(), old), Host().m_invalidated.end());
    dc.Clear();
    Dlg().OnPaint(dc);
    for (const auto& f : dc.Of(CRecordingDC::Op::Frame)) EXPECT_NE(f.color, RGB(220, 0, 0)) << "no cursor drawn";
    // The next arrow brings it back on the cell the mouse chose, the one after moves it.
    Key(VK_UP);
    EXPECT_TRUE(Dlg().m_bCursor);
    EXPECT_EQ(CPoint(Dlg().m_nCursorX, Dlg().m_nCursorY), CPoint(3, 12));
    Key(VK_UP);
    EXPECT_EQ(CPoint(Dlg().m_nCursorX, Dlg().m_nCursorY), CPoint(3, 11));
    // A right click hides it too.
    Dlg().OnRButtonDown(0, Dlg().m_game.Cell(0, 0).m_rect.CenterPoint());
    EXPECT_FALSE(Dlg().m_bCursor);
}

TEST_F(KeyPlay, TheImmediateAnswerIsOffAtFirstAndKeptInTheUsersSettingsNotInTheDataFolder) {
    CMemoryProfile profile;
    Host().m_pProfile = &profile;
    Dlg().OnInitDialog();
    EXPECT_EQ(Dlg().IsCommandChecked(res::ID_OPTIONS_ANSWER), 0);
    const auto filesBefore = players_test::FolderNames();
    Dlg().OnCommand(res::ID_OPTIONS_ANSWER);
    EXPECT_EQ(Dlg().IsCommandChecked(res::ID_OPTIONS_ANSWER), 1);
    EXPECT_EQ(players_test::FolderNames(), filesBefore);
    // The next run reads it back.
    m_host.reset();
    m_dlg = std::make_unique<CBoardDlg>();
    m_host = std::make_unique<CFakeHost>(m_dlg.get());
    m_host->m_pProfile = &profile;
    m_dlg->OnInitDialog();
    EXPECT_EQ(Dlg().m_bAnswerAtOnce, 1);
    Dlg().OnCommand(res::ID_OPTIONS_ANSWER);
    EXPECT_EQ(profile.GetProfileInt("AnswerAtOnce", -1), 0);
}

}  // namespace

// Keys as the player means them: the letter keys on the Russian layout and by the key itself,
// and a key held down on a dialog that closes, whose repeats must not play on the board.

namespace {

using platform::CKeyGate;
using platform::LatinKeyOfCyrillic;
using platform::LatinKeyOfKeyCode;

TEST(Layout, EveryRussianLetterLiesOnItsLatinKey) {
    struct Case {
        char32_t letter;
        unsigned key;
    };
    const std::vector<Case> cases = {{U'Р', 'H'},
                                     {U'р', 'H'},
                                     {U'К', 'R'},
                                     {U'к', 'R'},
                                     {U'Й', 'Q'},
                                     {U'ф', 'A'},
                                     {U'Я', 'Z'},
                                     {U'я', 'Z'},
                                     {U'Т', 'N'},
                                     {U'т', 'N'},
                                     {U'Ь', 'M'},
                                     {U'Ы', 'S'},
                                     {U'Ш', 'I'},
                                     {U'Щ', 'O'},
                                     {U'З', 'P'},
                                     {U'Ц', 'W'},
                                     // On punctuation keys, or none of a letter: no letter key.
                                     {U'Х', 0},
                                     {U'ъ', 0},
                                     {U'Ж', 0},
                                     {U'э', 0},
                                     {U'Б', 0},
                                     {U'ю', 0},
                                     {U'Ё', 0},
                                     {U'ё', 0},
                                     // Not Russian letters at all.
                                     {U'H', 0},
                                     {U'h', 0},
                                     {U' ', 0},
                                     {U'Ѐ', 0},
                                     {U'ѐ', 0}};
    for (const Case& c : cases) EXPECT_EQ(LatinKeyOfCyrillic(c.letter), c.key) << static_cast<unsigned>(c.letter);
    // Each of the 26 Latin keys carries exactly one Russian letter.
    std::vector<int> seen(26, 0);
    for (char32_t l = U'А'; l <= U'Я'; ++l)
        if (const unsigned k = LatinKeyOfCyrillic(l)) ++seen[k - 'A'];
    EXPECT_EQ(seen, std::vector<int>(26, 1));
}

TEST(Layout, TheKeyCodesOfTheLetterRows) {
    const std::vector<std::pair<unsigned, unsigned>> cases = {{43, 'H'}, {27, 'R'}, {24, 'Q'}, {33, 'P'}, {38, 'A'},
                                                              {46, 'L'}, {52, 'Z'}, {58, 'M'}, {23, 0},   {34, 0},
                                                              {37, 0},   {47, 0},   {51, 0},   {59, 0},   {0, 0}};
    for (const auto& [code, key] : cases) EXPECT_EQ(LatinKeyOfKeyCode(code), key) << code;
}

TEST(KeyGate, ThePressActsTheRepeatsOfKeysThatActDoNot) {
    for (unsigned vk : {VK_RETURN, VK_SPACE, VK_TAB, VK_H, VK_R}) {
        CKeyGate gate;
        EXPECT_TRUE(gate.Press(vk, false)) << vk;
        EXPECT_FALSE(gate.Press(vk, true)) << vk;
        EXPECT_FALSE(gate.Press(vk, true)) << vk;
        gate.Release(vk);
        EXPECT_TRUE(gate.Press(vk, false)) << vk << ": a new press after the release acts";
    }
}

// A repeat read apart on a busy machine comes as a release and a press at one time: still a
// repeat, and a held arrow goes on moving.
TEST(KeyGate, AReleaseAndAPressAtOneTimeAreARepeat) {
    CKeyGate gate;
    EXPECT_FALSE(gate.Press(VK_RETURN, true, 100));
    gate.Release(VK_RETURN, 140);
    EXPECT_FALSE(gate.Press(VK_RETURN, false, 140));
    EXPECT_FALSE(gate.Press(VK_RETURN, true, 180));
    gate.Release(VK_RETURN, 300);
    EXPECT_TRUE(gate.Press(VK_RETURN, false, 900)) << "pressed again later";
    EXPECT_TRUE(gate.Press(VK_DOWN, false, 1000));
    gate.Release(VK_DOWN, 1040);
    EXPECT_TRUE(gate.Press(VK_DOWN, false, 1040));
    EXPECT_TRUE(gate.Press(VK_DOWN, true, 1080));
}

TEST(KeyGate, TheMovingKeysRepeatOnlyWhenPressedHere) {
    for (unsigned vk : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT}) {
        CKeyGate gate;
        EXPECT_FALSE(gate.Press(vk, true)) << vk << ": held since another window had the keys";
        EXPECT_TRUE(gate.Press(vk, false)) << vk;
        EXPECT_TRUE(gate.Press(vk, true)) << vk;
        gate.FocusLost();
        EXPECT_FALSE(gate.Press(vk, true)) << vk << ": the window lost the keys meanwhile";
    }
}

// A key held on "OK" of the registration or login dialog: the dialog ends on its press, the key
// repeats into the main window, and nothing lands on the board, neither a ball nor the
// program's answer; the next real presses play as before.
class HeldKey : public players_test::BoardFixture, public testing::WithParamInterface<unsigned> {};

TEST_P(HeldKey, AfterADialogClosesPlacesNothing) {
    const unsigned vk = GetParam();
    for (const bool login : {false, true}) {
        if (login) {
            EndGame();
            LogIn("anna", "a");
        } else {
            Register("anna", "a");
        }
        ASSERT_TRUE(Dlg().m_game.m_bRunning);
        CRecordingDC dc;
        Dlg().OnPaint(dc);  // the cells laid out, as the window shows them
        for (int i = 0; i < 30; ++i) EXPECT_FALSE(Host().Press(vk, true)) << i;
        for (unsigned other : {VK_RETURN, VK_SPACE, VK_TAB, VK_DOWN}) EXPECT_FALSE(Host().Press(other, true));
        Host().Release(vk);
        EXPECT_TRUE(Dlg().m_game.m_aPlayerMoves.empty());
        EXPECT_TRUE(Dlg().m_game.m_aProgramMoves.empty());
        EXPECT_FALSE(Dlg().m_bCursor) << "not even the cursor shows";
    }
    // Pressed afresh, the keys play: the first shows the cursor, the next places the ball.
    EXPECT_TRUE(Host().Press(VK_RETURN));
    Host().Release(VK_RETURN);
    EXPECT_TRUE(Host().Press(VK_SPACE));
    EXPECT_FALSE(Host().Press(VK_SPACE, true));
    Host().Release(VK_SPACE);
    EXPECT_EQ(Dlg().m_game.m_aPlayerMoves.size(), 1u);
    EXPECT_TRUE(Host().Press(VK_TAB));
    EXPECT_FALSE(Host().Press(VK_TAB, true));
    EXPECT_EQ(Dlg().m_game.m_aProgramMoves.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ReturnEnterSpace, HeldKey, testing::Values(VK_RETURN, VK_SPACE),
                         [](const testing::TestParamInfo<unsigned>& info) {
                             return std::string(info.param == VK_RETURN ? "ReturnOrEnter" : "Space");
                         });

}  // namespace

namespace {

// What a screen reader is told as the game goes: the start, each ball with whose turn it is,
// and the moves the game refuses, each once.
class News : public players_test::BoardFixture {};

TEST_F(News, TheStartEachBallAndEveryRefusedMoveAreSaidOnce) {
    CBoardDlg& d = Dlg();
    EXPECT_EQ(d.AccTakeNews(), "");
    Register("anna", "a");
    EXPECT_EQ(d.AccTakeNews(), "Новая игра, поле 17 x 17. Ваш ход.");
    EXPECT_EQ(d.AccTakeNews(), "") << "said once";
    CRecordingDC dc;
    d.OnPaint(dc);
    EXPECT_TRUE(Host().Press(VK_DOWN));
    EXPECT_EQ(d.AccTakeNews(), "") << "the cursor's cell is said by the focus";
    EXPECT_TRUE(Host().Press(VK_SPACE));
    EXPECT_EQ(d.AccTakeNews(), "Вы: I9. Ход программы.");
    EXPECT_TRUE(Host().Press(VK_RETURN));
    EXPECT_EQ(d.AccTakeNews(), "Сейчас ход программы.");
    EXPECT_TRUE(Host().Press(VK_TAB));
    ASSERT_EQ(d.m_game.m_aProgramMoves.size(), 1u);
    const CCell& answer = d.m_game.m_aProgramMoves[0];
    EXPECT_EQ(d.AccTakeNews(), "Программа: " + d.AccPointName(answer.m_nX, answer.m_nY) + ". Ваш ход.");
    EXPECT_TRUE(Host().Press(VK_TAB));
    EXPECT_EQ(d.AccTakeNews(), "Сейчас ваш ход.");
    EXPECT_TRUE(Host().Press(VK_SPACE));
    EXPECT_EQ(d.AccTakeNews(), "Клетка I9 занята.");
    // With the answer at once both balls come in one piece of news, the player's first.
    d.OnCommand(res::ID_OPTIONS_ANSWER);
    const int x = answer.m_nX == 9 && answer.m_nY == 7 ? 7 : 9;  // beside the centre, free
    while (d.m_nCursorX < x) EXPECT_TRUE(Host().Press(VK_RIGHT));
    while (d.m_nCursorX > x) EXPECT_TRUE(Host().Press(VK_LEFT));
    EXPECT_TRUE(Host().Press(VK_UP));
    (void)d.AccTakeNews();
    EXPECT_TRUE(Host().Press(VK_SPACE));
    ASSERT_EQ(d.m_game.m_aProgramMoves.size(), 2u);
    const CCell& second = d.m_game.m_aProgramMoves[1];
    EXPECT_EQ(d.AccTakeNews(), "Вы: " + d.AccPointName(x, 7) +
                                   ". Программа: " + d.AccPointName(second.m_nX, second.m_nY) + ". Ваш ход.");
}

}  // namespace
