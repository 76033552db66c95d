// The main window: owner of the game on the board and of the player registry, view and
// controller at once. Written against platform/'s dialog interfaces, so tests drive it
// with a fake host and no display.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/EngineJob.h"
#include "app/ReviewJob.h"
#include "model/Game.h"
#include "platform/Accessible.h"
#include "platform/Dialog.h"
#include "platform/File.h"
#include "platform/Tr.h"
#include "players/FreeGame.h"
#include "players/History.h"
#include "players/Journal.h"
#include "players/Password.h"
#include "players/PlayerResults.h"
#include "players/Registry.h"
#include "search/Review.h"

class CBoardDlg : public CDialog, public platform::CAccessibleView {
public:
    CBoardDlg();

    // ---- Registry of players (loaded at start, written back at every change).
    std::vector<std::string> m_aNames;
    std::vector<std::string> m_aCodes;
    std::vector<std::string> m_aPlayers;
    std::vector<uint32_t> m_aRatings;
    std::vector<CPlayerResults> m_aResults;
    std::string m_strName;
    int m_nPlayer = 0;
    int m_nTableTop = 0;
    int m_bFollowPlayer = 0;
    // The cost of the password forms this window makes (tests choose the cheapest).
    players::CPasswordCost m_passwordCost = players::InteractiveCost();
    // A registration or a login is under way (its hash or its writing): another one waits its turn.
    bool m_bIntroducing = false;
    // Held from start to the end: no second copy works on the same data folder.
    platform::CFolderLock m_dataLock;
    // Another copy held the folder at start: this one ends without touching it.
    bool m_bOtherCopy = false;
    // A failed save of the running game has been reported (once per game).
    bool m_bSaveFailShown = false;
    // The running game's last save failed: the status box says so, the close asks.
    bool m_bSaveFailed = false;
    std::string m_strSaveReason;
    // Games won or lost whose booking could not be written, oldest first. A saved game stays
    // until its booking is, which the next new game, that player's next login and the close
    // try again.
    struct CPendingBooking {
        int nPlayer = 0;
        int32_t nLevel = 0;
        bool bWon = false;
        // The player's saved game is still this game's, and goes with the booking; a later
        // save of a new game makes it that game's.
        bool bRemovesGame = true;
        // The game for the player's history, added by the same change as the booking.
        std::optional<players::CKeptGame> kept;
    };
    std::vector<CPendingBooking> m_bookings;
    std::string m_strBookingReason;
    // Whether a booking of the player waits whose game is the player's saved game.
    bool BookingHoldsGame(int nPlayer) const;

    // ---- The game on the board.
    CGame m_game;
    int m_nSize = 17;
    int m_nMoveX = 0, m_nMoveY = 0;
    int m_nLastX = -1, m_nLastY = -1;
    int m_nPrevX = -1, m_nPrevY = -1;
    int m_anFiveX[4] = {-1, -1, -1, -1};
    int m_anFiveY[4] = {-1, -1, -1, -1};

    // ---- Layout, computed by painting.
    CRect m_rcUp, m_rcDown, m_rcGamePanel, m_rcTablePanel, m_rcTable, m_rcStatus, m_rcPlayerLine, m_rcGreeting,
        m_rcScoreLine, m_rcScore;
    CRect m_arcRowName[15], m_arcRowPoints[15];
    CRect m_rcNewbie, m_rcVeteran, m_rcPoints, m_rcGame;
    int m_abButtonHot[4] = {0, 0, 0, 0};
    int m_abButtonPressed[4] = {0, 0, 0, 0};
    int m_bUpPressed = 0, m_bDownPressed = 0;
    CRect m_rcBoard;
    CRect m_rcCredits;
    int m_bGreeting = 1;
    int m_bShowTable = 0;
    int m_bWon = 0, m_bLost = 0, m_bDraw = 0;
    int m_hIcon = 0;

    // ---- Keyboard play and the immediate answer.
    int m_bAnswerAtOnce = 0;  // the program replies right after the player's ball
    int m_bCursor = 0;        // the keyboard cursor is shown
    int m_nCursorX = 0, m_nCursorY = 0;
    int m_bCursorAtClick = 0;  // the mouse chose the cursor's cell since it was last shown
    bool m_bKeyClick = false;  // a click made by a key, not by the mouse
    // What a screen reader was last told: the news are what changed since.
    struct CAccSeen {
        int game = 0, player = 0, hintX = -1, hintY = -1;
        size_t balls = 0;
        bool ended = false;
        bool free = false;
    };
    CAccSeen m_accSeen;
    int m_nAccGame = 0;  // counts the games started or taken up
    std::string m_sAccRefused;

    // ---- The player's finished games: nothing of it is written without a logged-in player.
    std::vector<int32_t> m_anBallTimes;  // ms since the game's start, one per ball placed
    int64_t m_nGameStartMs = 0;
    std::function<int64_t()> m_clockMs;    // a steady clock in ms; tests set their own
    std::function<int64_t()> m_clockDate;  // seconds since 1970
    bool m_bHistoryFailShown = false;
    // The bytes this window last wrote to a player's "Unfinished N" (nPlayer -1: none known), so
    // that the booking that removes it need not read it back.
    struct CSavedBytes {
        int nPlayer = -1;
        std::vector<uint8_t> bytes;
    } m_saved;
    void NoteBallTime();
    // The game on the board as its history keeps it; none for a game with no ball.
    std::optional<players::CKeptGame> FinishedGame(players::EGameResult result, int32_t nLevelPlayed) const;
    void KeepFinishedGame(players::EGameResult result, int32_t nLevelPlayed);
    void KeepGameInHistory(const players::CKeptGame& game);
    // Tells once what a history append had to keep aside, or that the game was not added.
    void TellHistory(const players::CHistoryAppend& append, int nPlayer);
    void TellHistoryFailed(int error);
    void OnGameHistory();
    void OnOpenGame();

    // ---- The hint on the player's turn and the review of a finished game; neither touches
    // the game, its files or its points.
    static constexpr int kHintTimer = 1;
    static constexpr int kHintShownMs = 1500;
    static constexpr int64_t kHintThinkUs = 350000;  // the answer comes within half a second
    int m_nHintX = -1, m_nHintY = -1;
    static constexpr int kReviewTimer = 2;
    bool m_bReviewed = false;  // the finished game's review is shown
    std::vector<search::ReviewMark> m_aReview;
    int m_nReviewLine = -1;  // the mark whose winning line is shown
    CReviewJob m_review;     // the review being made, off the window's thread
    CRect m_rcReview;        // beside the board, in the status box: the review's result
    void OnHint();
    void OnTimer(int id) override;
    // What the status box says of the review, and the legend of the line shown; empty when
    // there is nothing to say.
    std::string ReviewText() const;
    std::string ReviewLegend() const;
    // As painted beside the board, a line each: the legend while a line is shown, else the text.
    std::vector<std::string> ReviewLines() const;
    // Blocks until the review being made is done and shows it (tests: their host has no timer).
    void WaitForReview();
    // The position on the board for the search, the player to move.
    search::CBoard SearchBoard() const;
    // The game's balls in the order played, the player's first.
    std::vector<search::Ball> PlayedBalls() const;
    void ClearHintAndReview();

    // ---- The free game beside the rated one (BoardFree.cpp): any board, any opponent, take-backs;
    // nothing of the rated game (points, series, the five player files, "Unfinished N") changes.
    struct CFreeSetup {
        int32_t nOpponent = players::kOpponentLevel0;
        int nSize = 15;
        int32_t nFirst = static_cast<int32_t>(players::EFirst::Player);
        int32_t nRule = 0;
    };
    CFreeSetup m_freeSetup;  // the dialog's choice, kept in the user's settings
    bool m_bFree = false;    // the board holds a free game, running or ended
    int32_t m_nFreeOpponent = 0, m_nFreeRule = 0;
    bool m_bFreeOtherFirst = false;  // this free game's first ball is the other side's
    struct CFreeBall {
        int x = 0, y = 0;
        bool bPlayer = true;  // the window player's side (green); against "Человек" the first person's
        int32_t nTimeMs = 0;
    };
    std::vector<CFreeBall> m_aFreeBalls;  // in the order played
    std::vector<CFreeBall> m_aFreeRedo;   // taken back, the last taken back at the end
    CGame m_freeStart;                    // the free game's empty board, as its balls are played on
    bool m_bFreeSaveFailShown = false;
    bool m_bFreeReplaying = false;  // a repeat plays the program's balls itself
    CEngineJob m_engine;            // the engine's move being thought, off the window's thread
    static constexpr int kEngineTimer = 3;
    // How long each strength thinks a move ("Сильный", "Мастер", "Гроссмейстер"); tests and the
    // window scripts (KELMORA_THINK_MS) make it shorter.
    int64_t m_anEngineThinkUs[3] = {300000, 2000000, 10000000};
    // The rated game as it was when the free game began; it comes back when the free game is left.
    struct CRatedAside {
        CGame game;
        int nSize = 17;
        int bGreeting = 1, bWon = 0, bLost = 0, bDraw = 0;
        int nMoveX = 0, nMoveY = 0, nLastX = -1, nLastY = -1, nPrevX = -1, nPrevY = -1;
        int anFiveX[4] = {-1, -1, -1, -1}, anFiveY[4] = {-1, -1, -1, -1};
        std::vector<int32_t> anBallTimes;
        int64_t nGameStartMs = 0;
    };
    std::optional<CRatedAside> m_ratedAside;
    void LoadFreeSetup();
    void OnFreeGame();
    // A new free game as m_freeSetup says; false when the rated game could not be kept first.
    bool StartFreeGame();
    // Takes the free game off the board: the rated game as it was (or a new one, or the greeting).
    void LeaveFreeGame();
    // Whether a free game is on the board and asks for the program's move now.
    bool FreeProgramTurn() const;
    void RequestProgramMove();
    void PlayFreeBall(int x, int y, bool bPlayer);
    // A left click on the board of a free game: the ball of the side to move, where a person is.
    void OnFreeClick(CPoint point);
    // "Новая" and the panel's "Игра" in a free game: asked first while it runs.
    void OnNewFromFreeGame();
    // Whether a free game under way may go: asked when the player has played in it.
    bool ConfirmLeavingFreeGame();
    void FreeGameEnded(players::EGameResult result);
    void OnTakeBack();
    void OnRedo();
    bool CanTakeBack() const;
    bool CanRedo() const;
    // Plays the kept balls again on an empty board, as after a take-back.
    void RebuildFreeGame();
    players::CKeptGame FreeKeptGame(players::EGameResult result) const;
    void SaveFreeGame();
    bool WriteFreeGame();  // false with m_strFreeSaveReason when the file was not written
    std::string m_strFreeSaveReason;
    // The close's part for a running free game: false to go back to it.
    bool CloseKeepsFreeGame();
    void RemoveFreeGameFile();
    // At start: a free game left running by the last close comes back.
    void ResumeFreeGame();
    bool ResumeFreeGame(const players::CKeptGame& kept);
    // The ended free game of nobody logged in, as a record file, if the player wants it.
    void OfferFreeRecord(const players::CKeptGame& game);
    // Blocks until the engine's move is there and plays it (tests: their host has no timer).
    void WaitForEngine();

    // ---- Start and lifecycle.
    bool OnInitDialog() override;
    void OnSize(int type, int cx, int cy) override;
    void OnSysCommand(unsigned id) override;
    bool OnCommand(int id) override;
    bool IsCommandEnabled(int id) const override;
    int IsCommandChecked(int id) const override;
    void OnClose() override;

    // ---- Painting: board and side panels.
    void OnPaint(CDC& dc) override;
    // The cells across the board shown: the chosen size, within the storage.
    int BoardCells() const;
    // Panel rectangles from the client size and the board side; then their painting, with the
    // base length of the fonts.
    void LayoutPanels(int nWidth, int nHeight, int nBoard, bool bPortrait);
    void PaintPanels(CDC& dc, int nBase);
    // A window near square: the board made smaller, the panels filling the room around it. With
    // `bWide` (the greeting with no table to show) the game panel and the greeting take the
    // table's column as well.
    void LayoutNearSquare(int nWidth, int nHeight, int nBoard, bool bWide = false);
    // The greeting screen in its rectangle, its lines placed from the rectangle's own centre
    // where `bOwnCentre` is set, else from the client's (as the usual layouts place them).
    void PaintGreeting(CDC& dc, const CRect& rc, int nBase, bool bOwnCentre);
    // The greeting took the table's column in the last paint; a change repaints the whole window.
    bool m_bWideGreeting = false;
    // The table shown or hidden: its rectangle repainted, or the whole window where the
    // greeting has taken the table's place.
    void InvalidateTable();
    // Where the board or the greeting screen was painted last: the board's rectangle, or more
    // where the greeting took the table's column.
    CRect m_rcBoardScreen;
    // The fifteen table rows, laid out in the given rectangle.
    void LayoutRows(const CRect& rows);
    // The panels' texts as painted; empty where nothing shows.
    struct CPanelTexts {
        std::string status, score, player, totals;
        bool bUnsaved = false;  // totals says the running game is not saved
        bool bNotice = false;   // totals holds the notice (m_strNotice) instead
    };
    CPanelTexts PanelTexts() const;
    // The panel texts of a free game.
    void FreePanelTexts(CPanelTexts& t) const;
    // The fifteen rows of the ratings table from the top one shown; entry is the player's place.
    struct CTableRow {
        std::string name, points;
        int entry = 0;
    };
    std::vector<CTableRow> TableRows() const;

    // ---- The screen reader's view (BoardAccess.cpp).
    platform::CAccessibleView* AccessibleView() override { return this; }
    int AccBoardCells() const override;
    std::string AccCellName(int x, int y) const override;
    CRect AccCellRect(int x, int y) const override;
    bool AccCursor(int& x, int& y) const override;
    std::vector<platform::CAccItem> AccItems() const override;
    void AccPress(int i) override;
    std::string AccTakeNews() override;
    // The point's name as a player says it: the column's letter from the left, the row's number
    // from the bottom ("I9").
    std::string AccPointName(int x, int y) const;
    // A move the keys asked for and the game refused, said with the next news.
    void AccRefuse(const std::string& why);

    // ---- Menu commands and panel controls.
    void OnExit();
    void OnNewGame();
    void OnSize13();
    void OnSize17();
    void OnSize21();
    void OnMouseMove(unsigned flags, CPoint point) override;
    void StartNewGame();
    void OnRules();
    void OnAbout();
    void OnAnswerAtOnce();
    // The language menu: applied at once (menus again, a repaint) and kept in the settings.
    void OnLanguage(platform::Language choice);
    void OnStatistics();
    void OnKeys();

    // ---- Keyboard: the cursor cell, its ball, the program's answer.
    bool OnKeyDown(unsigned nChar) override;
    // A click of the mouse hides the cursor until the next arrow key.
    void HideCursorForMouse(CPoint point);

    // ---- Players: registry files, registration and login, results, unfinished games.
    void LoadPlayerFiles();
    // The five player arrays as one registry, and back.
    players::CPlayerRegistry Registry() const;
    void SetRegistry(players::CPlayerRegistry&& reg);
    void OnLButtonUp(unsigned flags, CPoint point) override;
    void OnVeteran();
    void OnNewbie();
    void OnResults();
    void AddGame(bool bWon);
    void RecordGameResult(bool bWon);
    void UpdateRatings(bool bWon);
    void SaveUnfinishedGame();
    void DeleteUnfinishedGame();
    bool LoadUnfinishedGame();

    // ---- Moves and the program's replies.
    void OnLButtonDown(unsigned flags, CPoint point) override;
    void OnRButtonDown(unsigned flags, CPoint point) override;
    void PlayLowLevelReply();
    void PlayHighLevelReply();
    void PlaceProgramBall(int x, int y);

    // ---- The points the game's rule forbids the side to move (renju's for black), shown with
    // a cross, named so to a screen reader and refused with a message (BoardForbidden.cpp).
    // None in the rated game, which paints and reads as ever; the free game's flow sets them.
    std::vector<CPoint> m_aForbidden;  // cells as m_game.Cell takes them: x across, y down
    // Shows these cells as forbidden from now on, repainting each cell that changes; an empty
    // list shows none. A cell with a ball shows no cross whatever the list says.
    void SetForbidden(std::vector<CPoint> cells);
    bool IsForbiddenShown(int x, int y) const;
    // A move asked for on a point shown as forbidden is refused: said to a screen reader with
    // the next news and in the status box, and true; any other point: false, nothing said.
    // The left click and the keys ask it before they place a ball.
    bool RefuseForbidden(int x, int y);
    // A short message in the status box where the totals stand (in red, as a failed save is
    // said), until the next ball or game; empty: none.
    std::string m_strNotice;
    void ShowNotice(const std::string& text);
    void ClearNotice();
    // The refusal's texts: the status box's line, and what a screen reader hears.
    std::string ForbiddenNotice(int x, int y) const;
    std::string ForbiddenSpoken(int x, int y) const;
    // The panel texts with the notice, while a game runs, where the totals stand: as painted
    // and as read.
    CPanelTexts WithNotice(CPanelTexts texts) const;

private:
    // The booking of a game, to the given player at the level it was played at.
    void AddGameFor(int nPlayer, int nLevel, bool bWon);
    void UpdateRatingsFor(int nPlayer, bool bWon);
    // Tries the pending bookings in turn; false while one still fails. Quiet: the caller
    // reports it.
    bool BookPendingGames(bool bQuiet);
    // Writes the running game, keeping whether it failed for the status box, and why.
    players::CChangeResult WriteRunningGame();
    bool TrySaveGame() { return WriteRunningGame().bSaved; }
    // The close's part for the running game and a pending booking; false to go back to the game.
    bool CloseKeepsGame();
    bool CloseKeepsBooking();
    void InvalidateCell(int x, int y);
    // Turn flow: the marks of the last two balls, the end of a game by a five or a draw.
    void MarkLastBall(int x, int y);
    void FiveFound(bool bPlayer, int nAttack);
    void TestForDraw();
    void EndInDraw();
};
