// The replay window: a list of finished games, newest first, and the chosen one on a board
// painted like the main one, stepped ball by ball. It reads what it is given and writes nothing
// into the data folder; "Сохранить..." writes the game shown as a record file elsewhere.
#pragma once

#include <string>
#include <vector>

#include "app/ReviewJob.h"
#include "platform/Accessible.h"
#include "platform/Dialog.h"
#include "players/History.h"
#include "search/Review.h"

class CReplayDlg : public CDialog, public platform::CAccessibleView {
public:
    // games oldest first, as a history holds them; name is the player's login (empty for a
    // game read from a file, whose sides' names it carries).
    CReplayDlg(const std::vector<players::CKeptGame>& games, std::string name, std::string title = {});

    // The buttons, in the order they are painted.
    enum EButton { kFirst, kBack, kForward, kLast, kNumbers, kReview, kSave, kClose, kButtons };

    // The games newest first; the list shows them in this order.
    std::vector<players::CKeptGame> m_games;
    std::string m_strName;
    std::string m_strTitle;
    int m_nSelected = -1;  // index into m_games, -1 when none is open
    int m_nShown = 0;      // balls of the open game on the board
    bool m_bNumbers = false;
    int m_nListTop = 0;
    int m_nWheelRest = 0;  // wheel turns short of a row, as a touchpad gives them
    // Marks a review may put on moves: one text per ball of the open game (index = ball - 1),
    // shown under the board while that ball is the last one shown. Cleared when a game opens.
    std::vector<std::string> m_aMoveMarks;
    // The open game's review, made on request: the marked balls and the mark whose winning
    // line is numbered on the board (while its ball is the last one shown).
    bool m_bReviewed = false;
    std::vector<search::ReviewMark> m_aReview;
    int m_nReviewLine = -1;
    static constexpr int kReviewTimer = 1;
    CReviewJob m_review;  // the review being made, off the window's thread

    // ---- Layout, computed by painting.
    CRect m_rcList, m_rcBoard, m_rcInfo, m_rcReview;
    std::vector<CRect> m_arcRows;  // visible rows, from m_nListTop on
    CRect m_arcButtons[kButtons];
    int m_nCell = 0;

    bool OnInitDialog() override;
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(unsigned flags, CPoint point) override;
    bool OnKeyDown(unsigned nChar) override;
    // Over the list the wheel scrolls it, three rows a notch, and leaves the open game as it is.
    void OnMouseWheel(int delta, CPoint point) override;

    void Open(int index);
    void StepTo(int nShown);
    void Press(EButton button);
    void SaveShown();
    // The first request reviews the open game; each next one steps to the next marked ball and
    // numbers its winning line.
    void Review();
    void OnTimer(int id) override;
    // Blocks until the review being made is done and shows it (tests: their host has no timer).
    void WaitForReview();
    // Under the board: the review's result, and the legend of the line shown; empty when none.
    std::string ReviewText() const;
    std::string ReviewLegend() const;
    // Both as painted under the list, a sentence or a legend's line each.
    std::vector<std::string> ReviewLines() const;

    // A screen reader reads the board's points (with each ball's number), the list's rows, the
    // line under the board and the buttons; a row pressed opens its game.
    platform::CAccessibleView* AccessibleView() override { return this; }
    int AccBoardCells() const override;
    std::string AccCellName(int x, int y) const override;
    CRect AccCellRect(int x, int y) const override;
    bool AccCursor(int& x, int& y) const override;
    std::vector<platform::CAccItem> AccItems() const override;
    void AccPress(int i) override;
    // The cell of the last ball shown, or (-1, -1).
    CPoint LastShown() const;
    const players::CKeptGame* Current() const;
    // One row of the list: date and time, size, level, result, number of balls.
    static std::string RowText(const players::CKeptGame& game);
    static std::string ResultText(players::EGameResult result);

private:
    void Layout();
    // The mark whose line is numbered now, or null.
    const search::ReviewMark* LineShown() const;
    // ", выигрышная линия, ход N" for a cell of the line shown.
    std::string LineStep(int x, int y) const;
    std::string Title() const;
    std::string InfoLine() const;
};
