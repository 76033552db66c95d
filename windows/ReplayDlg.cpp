#include "windows/ReplayDlg.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <utility>

#include "app/BoardPaint.h"
#include "platform/Dc.h"
#include "platform/File.h"
#include "platform/FileChooser.h"
#include "platform/FitText.h"
#include "platform/Tr.h"
#include "players/Export.h"
#include "players/FreeGame.h"
#include "players/Psq.h"
#include "players/Registry.h"
#include "players/RuleName.h"
#include "resources/Resources.h"

namespace {

constexpr const char* kFace = "Arial";
constexpr const char* kCaption = "Kelmora";
constexpr unsigned kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr unsigned kLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr int kRowHeight = 18;
constexpr const char* kButtonTexts[CReplayDlg::kButtons] = {
    "|<", "<", ">", ">|", TR_NOOP("Номера"), TR_NOOP("Разбор"), TR_NOOP("Сохранить..."), TR_NOOP("Закрыть")};

// What a screen reader calls the buttons.
constexpr const char* kButtonNames[CReplayDlg::kButtons] = {
    TR_NOOP("В начало"), TR_NOOP("Назад"),  TR_NOOP("Вперед"),       TR_NOOP("В конец"),
    TR_NOOP("Номера"),   TR_NOOP("Разбор"), TR_NOOP("Сохранить..."), TR_NOOP("Закрыть")};

std::string Moves(size_t n) {
    return platform::TrPluralFormat("%d ход", "%d хода", "%d ходов", n, static_cast<int>(n));
}

bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec1, ec2;
    const auto ca = std::filesystem::weakly_canonical(a, ec1), cb = std::filesystem::weakly_canonical(b, ec2);
    return !ec1 && !ec2 && ca == cb;
}

}  // namespace

CReplayDlg::CReplayDlg(const std::vector<players::CKeptGame>& games, std::string name, std::string title)
    : CDialog(res::IDD_REPLAY),
      m_games(games.rbegin(), games.rend()),
      m_strName(std::move(name)),
      m_strTitle(std::move(title)) {}

bool CReplayDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_games.empty()) Open(0);
    return true;
}

const players::CKeptGame* CReplayDlg::Current() const {
    return m_nSelected >= 0 && m_nSelected < static_cast<int>(m_games.size()) ? &m_games[m_nSelected] : nullptr;
}

std::string CReplayDlg::ResultText(players::EGameResult result) {
    switch (result) {
        case players::EGameResult::Won: return platform::Tr("победа");
        case players::EGameResult::Lost: return platform::Tr("поражение");
        case players::EGameResult::Draw: return platform::Tr("ничья");
        case players::EGameResult::Unknown: break;
    }
    return "—";
}

std::string CReplayDlg::RowText(const players::CKeptGame& g) {
    std::string date = "—";
    if (g.nDate > 0) {
        const std::time_t t = static_cast<std::time_t>(g.nDate);
        std::tm tm{};
        localtime_r(&t, &tm);
        char buf[32] = {};
        // TRANSLATORS: the date and time a game ended, in strftime's form (day.month.year).
        // xgettext:no-c-format
        std::strftime(buf, sizeof buf, platform::Tr("%d.%m.%Y %H:%M"), &tm);
        date = buf;
    }
    // A free game says what it was played as where a rated one says its level.
    std::string level = g.free          ? players::FreeMarkText(g)
                        : g.nLevel >= 0 ? std::string(platform::Tr("ур. ")) + std::to_string(g.nLevel)
                                        : std::string("—");
    // A rule other than five or more is named after the size; a free-style game's row is as ever.
    if (g.nRule != 0) level = players::RuleName(g.nRule) + "   " + level;
    // A game from elsewhere says who played it.
    const std::string sides =
        g.strFirst.empty() && g.strSecond.empty() ? std::string() : "   " + g.strFirst + " – " + g.strSecond;
    return date + sides + "   " + std::to_string(g.nWidth) + "×" + std::to_string(g.nHeight) + "   " + level + "   " +
           ResultText(g.result) + "   " + Moves(g.balls.size());
}

CPoint CReplayDlg::LastShown() const {
    const players::CKeptGame* g = Current();
    if (g == nullptr || m_nShown <= 0) return CPoint(-1, -1);
    const players::CKeptBall& b = g->balls[static_cast<size_t>(m_nShown - 1)];
    return CPoint(b.x, b.y);
}

void CReplayDlg::Open(int index) {
    if (index < 0 || index >= static_cast<int>(m_games.size())) return;
    m_nSelected = index;
    m_nShown = static_cast<int>(m_games[index].balls.size());
    m_aMoveMarks.clear();
    m_review.Cancel();
    m_bReviewed = false;
    m_aReview.clear();
    m_nReviewLine = -1;
    const int rows = std::max(1, static_cast<int>(m_arcRows.size()));
    if (m_nSelected < m_nListTop) m_nListTop = m_nSelected;
    if (m_nSelected >= m_nListTop + rows) m_nListTop = m_nSelected - rows + 1;
    Invalidate(true);
}

void CReplayDlg::StepTo(int nShown) {
    const players::CKeptGame* g = Current();
    if (g == nullptr) return;
    const int n = std::clamp(nShown, 0, static_cast<int>(g->balls.size()));
    if (n == m_nShown) return;
    m_nShown = n;
    Invalidate(true);
}

void CReplayDlg::Press(EButton button) {
    switch (button) {
        case kFirst: StepTo(0); break;
        case kBack: StepTo(m_nShown - 1); break;
        case kForward: StepTo(m_nShown + 1); break;
        case kLast: StepTo(INT32_MAX); break;
        case kNumbers:
            m_bNumbers = !m_bNumbers;
            Invalidate(true);
            break;
        case kReview: Review(); break;
        case kSave: SaveShown(); break;
        case kClose: EndDialog(IDCANCEL); break;
        case kButtons: break;
    }
}

bool CReplayDlg::OnKeyDown(unsigned nChar) {
    switch (nChar) {
        case VK_LEFT: Press(kBack); return true;
        case VK_RIGHT: Press(kForward); return true;
        case VK_HOME: Press(kFirst); return true;
        case VK_END: Press(kLast); return true;
        case VK_UP: Open(m_nSelected - 1); return true;
        case VK_DOWN: Open(m_nSelected + 1); return true;
        // A page of the list, or to its first or last game.
        case VK_PRIOR: Open(std::max(0, m_nSelected - std::max(1, static_cast<int>(m_arcRows.size())))); return true;
        case VK_NEXT:
            Open(std::min(static_cast<int>(m_games.size()) - 1,
                          m_nSelected + std::max(1, static_cast<int>(m_arcRows.size()))));
            return true;
        case VK_SPACE: Press(kNumbers); return true;
        case VK_R: Press(kReview); return true;
        default: return false;
    }
}

void CReplayDlg::OnMouseWheel(int delta, CPoint point) {
    if (!m_rcList.PtInRect(point)) return;
    constexpr int kPerRow = 40;  // 120 a notch: three rows
    m_nWheelRest += delta;
    const int rows = m_nWheelRest / kPerRow;
    m_nWheelRest -= rows * kPerRow;
    const int capacity = std::max(1, (m_rcList.Height() - 4) / kRowHeight);
    const int top = std::clamp(m_nListTop - rows, 0, std::max(0, static_cast<int>(m_games.size()) - capacity));
    if (top == m_nListTop) return;
    m_nListTop = top;
    Invalidate(true);
}

void CReplayDlg::OnLButtonDown(unsigned /*flags*/, CPoint point) {
    for (int k = 0; k < kButtons; ++k)
        if (m_arcButtons[k].PtInRect(point)) {
            Press(static_cast<EButton>(k));
            return;
        }
    for (size_t r = 0; r < m_arcRows.size(); ++r)
        if (m_arcRows[r].PtInRect(point)) {
            Open(m_nListTop + static_cast<int>(r));
            return;
        }
}

void CReplayDlg::Review() {
    const players::CKeptGame* g = Current();
    if (g == nullptr || m_review.Running()) return;
    if (!m_bReviewed) {
        // The review reads square boards only, as the game plays them; it runs off the
        // window's thread, and its result is told under the board.
        std::vector<search::Ball> balls;
        if (g->nWidth == g->nHeight && players::CheckKeptGame(*g))
            for (const players::CKeptBall& b : g->balls) balls.push_back({b.x, b.y, b.bPlayer != 0});
        m_review.Start(g->nWidth, std::move(balls));
        Invalidate(true);
        if (Host() != nullptr) Host()->SetTimer(kReviewTimer, CReviewJob::kPollMs);
        return;
    }
    const int n = static_cast<int>(m_aReview.size());
    for (int k = 1; k <= n; ++k) {
        // The marks that have a line, in turn; a ball not checked has none.
        const int next = (std::max(m_nReviewLine, -1) + k) % n;
        if (m_aReview[static_cast<size_t>(next)].kind == search::EMark::Unknown) continue;
        m_nReviewLine = next;
        m_nShown = std::clamp(m_aReview[static_cast<size_t>(next)].nBall + 1, 0, static_cast<int>(g->balls.size()));
        Invalidate(true);
        return;
    }
}

void CReplayDlg::OnTimer(int id) {
    const players::CKeptGame* g = Current();
    if (id != kReviewTimer || !m_review.Running() || g == nullptr) return;
    if (!m_review.Take(m_aReview)) {
        if (Host() != nullptr) Host()->SetTimer(kReviewTimer, CReviewJob::kPollMs);
        return;
    }
    m_bReviewed = true;
    m_nReviewLine = -1;
    m_aMoveMarks.assign(g->balls.size(), std::string());
    for (const search::ReviewMark& m : m_aReview) {
        if (m.nBall < 0 || m.nBall >= static_cast<int>(m_aMoveMarks.size())) continue;
        std::string& text = m_aMoveMarks[static_cast<size_t>(m.nBall)];
        if (!text.empty()) text += ", ";
        text += m.kind == search::EMark::MissedWin  ? platform::Tr("упущен выигрыш")
                : m.kind == search::EMark::WinGiven ? platform::Tr("выигрыш отдан программе")
                                                    : platform::Tr("не удалось проверить");
    }
    Invalidate(true);
}

void CReplayDlg::WaitForReview() {
    m_review.Wait();
    OnTimer(kReviewTimer);
}

std::string CReplayDlg::ReviewText() const {
    if (m_review.Running()) return platform::Tr("Идёт разбор партии...");
    if (!m_bReviewed) return {};
    return ReviewSummary(m_aReview, "R");
}

std::string CReplayDlg::ReviewLegend() const {
    const search::ReviewMark* m = LineShown();
    if (m == nullptr) return {};
    return ReviewLegendOf(m->kind);
}

std::vector<std::string> CReplayDlg::ReviewLines() const {
    std::vector<std::string> lines = SplitLines(ReviewText(), ". ");
    for (std::string& line : SplitLines(ReviewLegend(), "\n")) lines.push_back(std::move(line));
    return lines;
}

const search::ReviewMark* CReplayDlg::LineShown() const {
    const players::CKeptGame* g = Current();
    if (g == nullptr || m_nReviewLine < 0 || m_nReviewLine >= static_cast<int>(m_aReview.size())) return nullptr;
    const search::ReviewMark& m = m_aReview[static_cast<size_t>(m_nReviewLine)];
    return m.nBall + 1 == m_nShown ? &m : nullptr;
}

void CReplayDlg::SaveShown() {
    const players::CKeptGame* g = Current();
    if (g == nullptr || Host() == nullptr || Host()->FileChooser() == nullptr) return;
    const std::string suggested = players::ExportName(*g, m_strName.empty() ? "game" : m_strName, 0);
    std::string path = Host()->FileChooser()->GetSaveFileName(platform::Tr("Сохранить партию"),
                                                              platform::Tr("Записи партий (*.psq)"), suggested);
    if (path.empty()) return;
    if (std::filesystem::path(path).extension().empty()) path += ".psq";
    // The data folder holds the program's own files only.
    if (SameFolder(platform::FolderOf(path), players::kDataFolder)) {
        MessageBox(platform::Tr("В папку GamesFiles запись партии не сохраняется: выберите другую папку."), kCaption,
                   MB_OK | MB_ICONWARNING);
        return;
    }
    std::string first = m_strName.empty() ? g->strFirst : m_strName;
    std::string second = m_strName.empty() ? g->strSecond : players::ProgramName(g->nLevel);
    // A free game names its opponent, on the side that began first when it did.
    if (g->free) players::RecordSideNames(*g, m_strName, first, second);
    const std::string text = players::WritePsq(*g, first, second);
    if (!platform::WriteFileWhole(path, std::vector<uint8_t>(text.begin(), text.end())))
        MessageBox(std::string(platform::Tr("Партия не сохранена в файл ")) + path + ": " +
                       players::WriteErrorReason(platform::LastFileError()) + ".",
                   kCaption, MB_OK | MB_ICONWARNING);
}

std::string CReplayDlg::Title() const {
    if (!m_strTitle.empty()) return m_strTitle;
    return m_strName.empty() ? std::string(platform::Tr("Партии"))
                             : std::string(platform::Tr("Партии игрока ")) + m_strName;
}

std::string CReplayDlg::InfoLine() const {
    const players::CKeptGame* g = Current();
    if (g == nullptr) return {};
    std::string info = std::string(platform::Tr("Ход ")) + std::to_string(m_nShown) + platform::Tr(" из ") +
                       std::to_string(g->balls.size());
    // The rule first, where it is not five or more: the position shown is read by it.
    if (g->nRule != 0) info = players::RuleLine(g->nRule) + "   " + info;
    if (m_nShown > 0) {
        const auto& b = g->balls[static_cast<size_t>(m_nShown - 1)];
        info += "   " + std::to_string(b.x + 1) + ":" + std::to_string(b.y + 1);
        // How long the ball took, in tenths of a second.
        const int32_t before = m_nShown > 1 ? g->balls[static_cast<size_t>(m_nShown - 2)].nTimeMs : 0;
        const int tenths = std::max(0, b.nTimeMs - before) / 100;
        // TRANSLATORS: seconds with one decimal, as the language writes them.
        info += "   " + platform::TrFormat("%d,%d с", tenths / 10, tenths % 10);
        if (static_cast<size_t>(m_nShown) <= m_aMoveMarks.size() && !m_aMoveMarks[m_nShown - 1].empty())
            info += "   " + m_aMoveMarks[static_cast<size_t>(m_nShown - 1)];
    }
    return info;
}

int CReplayDlg::AccBoardCells() const {
    const players::CKeptGame* g = Current();
    return g == nullptr || m_nCell <= 0 ? 0 : std::max(g->nWidth, g->nHeight);
}

std::string CReplayDlg::AccCellName(int x, int y) const {
    const players::CKeptGame* g = Current();
    if (g == nullptr || x < 0 || y < 0 || x >= g->nWidth || y >= g->nHeight) return {};
    // Named as on the main board: the column's letter from the left, the row's number from the bottom.
    std::string name(1, static_cast<char>('A' + x));
    name += std::to_string(g->nHeight - y) + ", ";
    for (int k = 0; k < m_nShown; ++k) {
        const players::CKeptBall& b = g->balls[static_cast<size_t>(k)];
        if (b.x != x || b.y != y) continue;
        name += std::string(b.bPlayer ? platform::Tr("зеленый шар") : platform::Tr("синий шар")) + ", " +
                platform::Tr("ход ") + std::to_string(k + 1);
        if (k == m_nShown - 1) name += std::string(", ") + platform::Tr("последний ход");
        if (static_cast<size_t>(k) < m_aMoveMarks.size() && !m_aMoveMarks[static_cast<size_t>(k)].empty())
            name += ", " + m_aMoveMarks[static_cast<size_t>(k)];
        return name + LineStep(x, y);
    }
    return name + platform::Tr("свободно") + LineStep(x, y);
}

std::string CReplayDlg::LineStep(int x, int y) const {
    const search::ReviewMark* m = LineShown();
    if (m == nullptr) return {};
    for (size_t k = 0; k < m->line.size(); ++k)
        if (m->line[k].x == x && m->line[k].y == y)
            return platform::TrFormat(", выигрышная линия, ход %d", static_cast<int>(k + 1));
    return {};
}

CRect CReplayDlg::AccCellRect(int x, int y) const {
    const players::CKeptGame* g = Current();
    if (g == nullptr || x < 0 || y < 0 || x >= g->nWidth || y >= g->nHeight) return {};
    return CRect(m_rcBoard.left + x * m_nCell, m_rcBoard.top + y * m_nCell, m_rcBoard.left + (x + 1) * m_nCell,
                 m_rcBoard.top + (y + 1) * m_nCell);
}

bool CReplayDlg::AccCursor(int& /*x*/, int& /*y*/) const { return false; }

std::vector<platform::CAccItem> CReplayDlg::AccItems() const {
    using platform::CAccItem;
    std::vector<CAccItem> items;
    items.push_back(
        {CAccItem::Kind::Text, platform::Tr("Партии"), Title(), CRect(m_rcList.left, 4, m_rcList.right, 24)});
    items.push_back({CAccItem::Kind::Text, platform::Tr("Ход"), InfoLine(), m_rcInfo});
    std::string review;
    for (const std::string& line : ReviewLines()) review += (review.empty() ? "" : " ") + line;
    items.push_back(
        {CAccItem::Kind::Text, platform::Tr("Разбор партии"), review, review.empty() ? CRect() : m_rcReview});
    for (int k = 0; k < kButtons; ++k)
        items.push_back({CAccItem::Kind::Button, platform::Tr(kButtonNames[k]), {}, m_arcButtons[k]});
    for (size_t r = 0; r < m_arcRows.size(); ++r)
        items.push_back({CAccItem::Kind::Row, {}, RowText(m_games[static_cast<size_t>(m_nListTop) + r]), m_arcRows[r]});
    return items;
}

void CReplayDlg::AccPress(int i) {
    const int firstRow = 3 + kButtons;
    if (i >= 3 && i < firstRow)
        Press(static_cast<EButton>(i - 3));
    else if (i >= firstRow && i < firstRow + static_cast<int>(m_arcRows.size()))
        Open(m_nListTop + i - firstRow);
}

void CReplayDlg::Layout() {
    const CRect client = GetClientRect();
    const int W = client.Width(), H = client.Height();
    const int listWidth = std::max(120, W * 2 / 5);
    // The review's lines, while there are any, under the list: beside the board, never over it,
    // and the board keeps its size.
    const int reviewLines = static_cast<int>(ReviewLines().size());
    const int reviewTop = H - 6 - reviewLines * kRowHeight;
    m_rcReview = reviewLines > 0 ? CRect(6, reviewTop, listWidth, H - 6) : CRect();
    m_rcList = CRect(6, 26, listWidth, reviewLines > 0 ? reviewTop - 4 : H - 6);
    const int rows = std::max(0, (m_rcList.Height() - 4) / kRowHeight);
    m_arcRows.clear();
    for (int r = 0; r < rows && m_nListTop + r < static_cast<int>(m_games.size()); ++r)
        m_arcRows.emplace_back(m_rcList.left + 2, m_rcList.top + 2 + r * kRowHeight, m_rcList.right - 2,
                               m_rcList.top + 2 + (r + 1) * kRowHeight);
    const players::CKeptGame* g = Current();
    const int cw = g ? g->nWidth : 17, ch = g ? g->nHeight : 17;
    const int left = listWidth + 8, buttonsHeight = 26, infoHeight = 20;
    const int roomW = W - left - 6, roomH = H - 6 - buttonsHeight - infoHeight - 6;
    m_nCell = std::max(0, std::min(roomW / cw, roomH / ch));
    m_rcBoard = CRect(left, 6, left + m_nCell * cw, 6 + m_nCell * ch);
    m_rcInfo = CRect(left, m_rcBoard.bottom + 2, W - 6, m_rcBoard.bottom + 2 + infoHeight);
    // The four step buttons take one share each, the four with words two.
    const int by = H - 6 - buttonsHeight + 3, share = std::max(12, (W - left - 6) / 12);
    int x = left;
    for (int k = 0; k < kButtons; ++k) {
        const int w = (k <= kLast ? 1 : 2) * share;
        m_arcButtons[k] = CRect(x, by, x + w - 3, by + buttonsHeight - 3);
        x += w;
    }
}

void CReplayDlg::OnPaint(CDC& dc) {
    Layout();
    const CRect client = GetClientRect();
    dc.FillSolidRect(client, RGB(240, 240, 240));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    const CFontSpec titleFont{15, 0, FW_SEMIBOLD, kFace};
    const CFontSpec textFont{13, 0, FW_NORMAL, kFace};

    // The list, newest first; the open game highlighted.
    dc.SelectFont(titleFont);
    platform::DrawFittedText(dc, Title(), CRect(m_rcList.left, 4, m_rcList.right, 24), kLeft, titleFont);
    dc.FillSolidRect(m_rcList, RGB(255, 255, 255));
    dc.Draw3dRect(m_rcList, RGB(120, 120, 120), RGB(235, 235, 235));
    dc.SelectFont(textFont);
    if (m_games.empty())
        platform::DrawFittedText(dc, platform::Tr("Законченных партий нет."), m_rcList, kCentred, textFont);
    // The rows read as one list: one height for all that are shown.
    std::vector<platform::CFitBox> rows;
    for (size_t r = 0; r < m_arcRows.size(); ++r) {
        CRect text = m_arcRows[r];
        text.left += 4;
        rows.push_back(platform::CFitBox{RowText(m_games[static_cast<size_t>(m_nListTop) + r]), text, 0, false});
    }
    const int rowHeight = platform::FittedHeight(dc, textFont, rows);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (m_nListTop + static_cast<int>(r) == m_nSelected) dc.FillSolidRect(m_arcRows[r], RGB(255, 255, 0));
        platform::DrawTextAtHeight(dc, rows[r].text, rows[r].rc, kLeft, textFont, rowHeight);
    }

    // The board as the main window paints it, with the balls up to the one shown last.
    const players::CKeptGame* g = Current();
    if (g != nullptr && m_nCell > 0) {
        const CPoint last = LastShown();
        std::vector<int> side(static_cast<size_t>(g->nWidth * g->nHeight), 0);
        std::vector<int> number(side.size(), 0);
        for (int k = 0; k < m_nShown; ++k) {
            const players::CKeptBall& b = g->balls[static_cast<size_t>(k)];
            side[static_cast<size_t>(b.y * g->nWidth + b.x)] = b.bPlayer ? 1 : 2;
            number[static_cast<size_t>(b.y * g->nWidth + b.x)] = k + 1;
        }
        const CFontSpec numberFont{std::max(6, m_nCell * 2 / 5), 0, FW_SEMIBOLD, kFace};
        dc.SelectFont(numberFont);
        for (int x = 0; x < g->nWidth; ++x)
            for (int y = 0; y < g->nHeight; ++y) {
                const CRect cell(m_rcBoard.left + x * m_nCell, m_rcBoard.top + y * m_nCell,
                                 m_rcBoard.left + (x + 1) * m_nCell, m_rcBoard.top + (y + 1) * m_nCell);
                board::PaintCell(dc, cell, x == last.x && y == last.y);
                const int s = side[static_cast<size_t>(y * g->nWidth + x)];
                if (s != 0) board::DrawBall(dc, cell, s == 1);
                if (s != 0 && m_bNumbers) {
                    dc.SetTextColor(s == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0));
                    dc.DrawText(std::to_string(number[static_cast<size_t>(y * g->nWidth + x)]), cell, kCentred);
                }
            }
        // The review: a red dot on each marked ball shown, and the chosen mark's winning line
        // numbered in the order of play.
        for (const search::ReviewMark& m : m_aReview) {
            if (m.nBall < 0 || m.nBall >= m_nShown) continue;
            const players::CKeptBall& b = g->balls[static_cast<size_t>(m.nBall)];
            CRect rc = AccCellRect(b.x, b.y);
            rc.DeflateRect(std::max(1, rc.Width() * 3 / 8));
            dc.Ellipse(rc, RGB(230, 0, 0));
        }
        if (const search::ReviewMark* m = LineShown()) {
            dc.SelectFont(CFontSpec{std::max(6, m_nCell / 2), 0, FW_SEMIBOLD, kFace});
            dc.SetTextColor(RGB(200, 0, 0));
            for (size_t k = 0; k < m->line.size(); ++k)
                if (m->line[k].x >= 0 && m->line[k].x < g->nWidth && m->line[k].y >= 0 && m->line[k].y < g->nHeight)
                    dc.DrawText(std::to_string(k + 1), AccCellRect(m->line[k].x, m->line[k].y), kCentred);
        }
        dc.SetTextColor(RGB(0, 0, 0));
        dc.SelectFont(textFont);
        platform::DrawFittedText(dc, InfoLine(), m_rcInfo, kLeft, textFont);
        // The review's result and the legend of the line shown, a line each, under the list.
        const std::vector<std::string> lines = ReviewLines();
        std::vector<platform::CFitBox> boxes;
        for (size_t i = 0; i < lines.size(); ++i) {
            const int top = m_rcReview.top + static_cast<int>(i) * kRowHeight;
            boxes.push_back({lines[i], CRect(m_rcReview.left, top, m_rcReview.right, top + kRowHeight), 0, false});
        }
        const int height = platform::FittedHeight(dc, textFont, boxes);
        dc.SetTextColor(RGB(150, 0, 0));
        for (const platform::CFitBox& b : boxes) platform::DrawTextAtHeight(dc, b.text, b.rc, kLeft, textFont, height);
        dc.SetTextColor(RGB(0, 0, 0));
    }

    // The buttons, a row read together: one height for their texts.
    std::vector<platform::CFitBox> buttons;
    for (int k = 0; k < kButtons; ++k)
        buttons.push_back(platform::CFitBox{platform::Tr(kButtonTexts[k]), m_arcButtons[k]});
    const int buttonHeight = platform::FittedHeight(dc, textFont, buttons);
    for (int k = 0; k < kButtons; ++k) {
        const CRect& rc = m_arcButtons[k];
        dc.FillSolidRect(rc, k == kNumbers && m_bNumbers ? RGB(210, 210, 240) : RGB(225, 225, 225));
        dc.Draw3dRect(rc, RGB(255, 255, 255), RGB(90, 90, 90));
        platform::DrawTextAtHeight(dc, buttons[static_cast<size_t>(k)].text, rc, kCentred, textFont, buttonHeight);
    }
}
