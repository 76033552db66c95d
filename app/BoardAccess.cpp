// The main window as a screen reader reads it: the board's points named as a player would name
// them (columns by letters from the left, rows by numbers from the bottom), the panels' texts,
// the four buttons and the rows of the ratings table.
#include <algorithm>
#include <string>

#include "app/BoardDlg.h"
#include "platform/Tr.h"

using platform::CAccItem;
using platform::Tr;

namespace {

constexpr int kTexts = 4;
constexpr const char* kTextNames[kTexts] = {TR_NOOP("Состояние"), TR_NOOP("Счет серии"), TR_NOOP("Игрок"),
                                            TR_NOOP("Общий счет")};
// In a free game the same places say whose turn it is, what is played and how.
constexpr const char* kFreeTextNames[kTexts] = {TR_NOOP("Состояние"), TR_NOOP("Чей ход"), TR_NOOP("Партия"),
                                                TR_NOOP("Правила и поле")};
constexpr int kButtons = 6;
// The four panel buttons, then the ratings table's two scroll buttons.
constexpr const char* kButtonNames[kButtons] = {
    TR_NOOP("Новичок"), TR_NOOP("Ветеран"),          TR_NOOP("Очки"),
    TR_NOOP("Игра"),    TR_NOOP("Прокрутить вверх"), TR_NOOP("Прокрутить вниз")};

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

int CBoardDlg::AccBoardCells() const { return m_bGreeting ? 0 : BoardCells(); }

std::string CBoardDlg::AccPointName(int x, int y) const {
    std::string name(1, static_cast<char>('A' + x));
    return name + std::to_string(BoardCells() - y);
}

std::string CBoardDlg::AccCellName(int x, int y) const {
    const int n = BoardCells();
    if (x < 0 || y < 0 || x >= n || y >= n) return {};
    std::string name = AccPointName(x, y);
    const CCell& c = m_game.Cell(x, y);
    name += ", ";
    if (c.m_bPlayerBall)
        name += Tr("зеленый шар");
    else if (c.m_bProgramBall)
        name += Tr("синий шар");
    else
        name += Tr("свободно");
    if (IsForbiddenShown(x, y)) {
        name += ", ";
        name += Tr("запрещённый ход");
    }
    if (x == m_nLastX && y == m_nLastY && c.HasBall()) {
        name += ", ";
        name += Tr("последний ход");
    }
    if (x == m_nHintX && y == m_nHintY && !c.HasBall()) {
        name += ", ";
        name += Tr("подсказка");
    }
    if (m_bReviewed) {
        const std::vector<search::Ball> balls = PlayedBalls();
        for (const search::ReviewMark& m : m_aReview)
            if (m.nBall >= 0 && m.nBall < static_cast<int>(balls.size()) && balls[m.nBall].x == x &&
                balls[m.nBall].y == y) {
                name += ", ";
                name += m.kind == search::EMark::MissedWin  ? Tr("упущен выигрыш")
                        : m.kind == search::EMark::WinGiven ? Tr("выигрыш отдан программе")
                                                            : Tr("не удалось проверить");
            }
    }
    return name;
}

CRect CBoardDlg::AccCellRect(int x, int y) const {
    const int n = BoardCells();
    if (x < 0 || y < 0 || x >= n || y >= n) return {};
    return m_game.Cell(x, y).m_rect;
}

bool CBoardDlg::AccCursor(int& x, int& y) const {
    const int n = AccBoardCells();
    if (!m_bCursor || m_nCursorX < 0 || m_nCursorY < 0 || m_nCursorX >= n || m_nCursorY >= n) return false;
    x = m_nCursorX;
    y = m_nCursorY;
    return true;
}

std::vector<CAccItem> CBoardDlg::AccItems() const {
    const CPanelTexts t = WithNotice(PanelTexts());
    const bool ended = m_bWon || m_bLost || m_bDraw;
    const std::string* texts[kTexts] = {&t.status, &t.score, &t.player, &t.totals};
    const CRect rects[kTexts] = {m_bGreeting ? m_rcGreeting : m_rcStatus, m_rcScore, m_rcPlayerLine, m_rcScoreLine};
    std::vector<CAccItem> items;
    for (int i = 0; i < kTexts; ++i) {
        // The player line is not painted once a game has ended.
        const std::string text = i == 2 && ended ? std::string() : Trim(*texts[i]);
        const char* name = m_bFree && !m_bGreeting ? kFreeTextNames[i] : kTextNames[i];
        items.push_back({CAccItem::Kind::Text, Tr(name), text, text.empty() ? CRect() : rects[i]});
    }
    // The totals' line says a refusal while it holds one.
    if (t.bNotice) items[3].name = Tr("Сообщение");
    const CRect buttons[kButtons] = {m_rcNewbie, m_rcVeteran, m_rcPoints, m_rcGame, m_rcUp, m_rcDown};
    for (int k = 0; k < kButtons; ++k) {
        // The scroll buttons show with the table only.
        const CRect rc = k >= 4 && !m_bShowTable ? CRect() : buttons[k];
        items.push_back({CAccItem::Kind::Button, Tr(kButtonNames[k]), {}, rc});
    }
    // The review's result and the legend of the line shown, beside the board.
    if ((m_bWon || m_bLost || m_bDraw) && !ReviewLines().empty()) {
        std::string text = ReviewText();
        std::string legend = ReviewLegend();
        std::replace(legend.begin(), legend.end(), '\n', ' ');
        if (!legend.empty()) text += " " + legend;
        items.push_back({CAccItem::Kind::Text, Tr("Разбор партии"), text, m_rcReview});
    }
    if (m_bShowTable) {
        const std::vector<CTableRow> rows = TableRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            CRect rc = m_arcRowName[i];
            rc.UnionRect(m_arcRowName[i], m_arcRowPoints[i]);
            items.push_back({CAccItem::Kind::Row, {}, Trim(rows[i].name) + "  " + rows[i].points, rc});
        }
    }
    return items;
}

void CBoardDlg::AccPress(int i) {
    CPoint p;
    if (!platform::AccButtonCentre(AccItems(), i, p)) return;
    OnLButtonDown(0, p);
    OnLButtonUp(0, p);
}

void CBoardDlg::AccRefuse(const std::string& why) {
    // The latest only: with no reader listening nothing takes the news, and nothing piles up.
    m_sAccRefused = why;
    // Nothing else changes: the cursor's cell is the change that brings the news out.
    InvalidateCell(m_nCursorX, m_nCursorY);
}

std::string CBoardDlg::AccTakeNews() {
    const CAccSeen before = m_accSeen;
    CAccSeen& now = m_accSeen;
    now.game = m_nAccGame;
    now.player = m_nPlayer;
    now.hintX = m_nHintX;
    now.hintY = m_nHintY;
    now.balls = m_bFree ? m_aFreeBalls.size() : m_game.m_aPlayerMoves.size() + m_game.m_aProgramMoves.size();
    now.free = m_bFree;
    now.ended = m_bWon || m_bLost || m_bDraw;
    std::string news;
    const auto say = [&news](const std::string& s) {
        if (s.empty()) return;
        if (!news.empty()) news += ' ';
        news += s;
    };
    say(m_sAccRefused);
    m_sAccRefused.clear();
    if (m_bGreeting) return news;
    const int n = BoardCells();
    bool moved = false;
    const bool bHuman = m_bFree && m_nFreeOpponent == players::kOpponentHuman;
    if (m_bFree && (now.game != before.game || now.free != before.free)) {
        const std::string opponent = players::OpponentName(m_nFreeOpponent);
        say(now.balls == 0
                ? platform::TrFormat("Свободная партия, поле %d x %d, соперник: %s.", n, n, opponent)
                : platform::TrFormat("Свободная партия продолжается, поле %d x %d, соперник: %s.", n, n, opponent));
        moved = true;
    } else if (now.game != before.game || now.player != before.player) {
        say(now.balls == 0 ? platform::TrFormat("Новая игра, поле %d x %d.", n, n)
                           : platform::TrFormat("Прерванная игра продолжается, поле %d x %d.", n, n));
        moved = true;
    } else if (m_bFree && now.balls != before.balls) {
        if (now.balls < before.balls) {
            const int back = static_cast<int>(before.balls - now.balls);
            say(platform::TrPluralFormat("Взят назад %d ход.", "Взято назад %d хода.", "Взято назад %d ходов.",
                                         static_cast<unsigned long>(back), back));
        }
        for (size_t k = std::min(before.balls, now.balls); k < now.balls; ++k) {
            const CFreeBall& b = m_aFreeBalls[k];
            const std::string point = AccPointName(b.x, b.y);
            say(bHuman
                    ? (b.bPlayer ? platform::TrFormat("Зелёные: %s.", point) : platform::TrFormat("Синие: %s.", point))
                : b.bPlayer ? platform::TrFormat("Вы: %s.", point)
                            : platform::TrFormat("Программа: %s.", point));
        }
        moved = true;
    } else if (now.balls > before.balls) {
        // The balls alternate, the player's first: ball k of the game is the player's when k is even.
        for (size_t k = before.balls; k < now.balls; ++k) {
            const std::vector<CCell>& moves = k % 2 == 0 ? m_game.m_aPlayerMoves : m_game.m_aProgramMoves;
            const size_t i = k / 2;
            if (i >= moves.size()) continue;
            const std::string point = AccPointName(moves[i].m_nX, moves[i].m_nY);
            say(k % 2 == 0 ? platform::TrFormat("Вы: %s.", point) : platform::TrFormat("Программа: %s.", point));
        }
        moved = true;
    }
    if (now.ended && !before.ended) {
        const CPanelTexts t = PanelTexts();
        // The result, then the level and points it leaves.
        say(Trim(t.status));
        say(platform::AccSpoken(Trim(t.totals)));
    } else if (moved && m_game.m_bRunning && bHuman) {
        say(m_game.m_field.m_bPlayerToMove ? platform::Tr("Ход зелёных.") : platform::Tr("Ход синих."));
    } else if (moved && m_game.m_bRunning) {
        say(m_game.m_field.m_bPlayerToMove ? platform::Tr("Ваш ход.") : platform::Tr("Ход программы."));
    }
    if (now.hintX >= 0 && now.hintY >= 0 && (now.hintX != before.hintX || now.hintY != before.hintY))
        say(platform::TrFormat("Подсказка: %s.", AccPointName(now.hintX, now.hintY)));
    return news;
}
