#include "windows/FreeGameDlg.h"

#include <string>
#include <vector>

#include "platform/Tr.h"
#include "players/FreeGame.h"
#include "resources/Resources.h"

namespace {

std::vector<std::string> Opponents() {
    std::vector<std::string> items;
    for (int k = 0; k < players::kOpponents; ++k) {
        std::string name = players::OpponentName(k);
        // The search's strengths say how long each move takes.
        if (k == players::kOpponentStrong) name += platform::Tr(" (0,3 с на ход)");
        if (k == players::kOpponentMaster) name += platform::Tr(" (2 с на ход)");
        if (k == players::kOpponentGrandmaster) name += platform::Tr(" (10 с на ход)");
        if (k == players::kOpponentHuman) name += platform::Tr(" (двое за одним компьютером)");
        items.push_back(name);
    }
    return items;
}

int IndexOf(const std::vector<int>& values, int v) {
    for (size_t k = 0; k < values.size(); ++k)
        if (values[k] == v) return static_cast<int>(k);
    return 0;
}

}  // namespace

CFreeGameDlg::CFreeGameDlg() : CDialog(res::IDD_FREE_GAME) {}

bool CFreeGameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CWndHost* host = Host();
    if (host == nullptr) return true;
    host->SetDlgItemList(res::IDC_FREE_OPPONENT, Opponents(), m_nOpponent);
    std::vector<std::string> sizes;
    for (int s : players::kFreeSizes) sizes.push_back(std::to_string(s) + " x " + std::to_string(s));
    host->SetDlgItemList(res::IDC_FREE_SIZE, sizes, IndexOf(players::kFreeSizes, m_nSize));
    host->SetDlgItemList(res::IDC_FREE_FIRST,
                         {platform::Tr("Вы"), platform::Tr("Соперник"), platform::Tr("По очереди")}, m_nFirst);
    std::vector<std::string> rules;
    std::vector<int> numbers;
    for (int32_t r : players::FreeRules()) {
        // Exactly five is the standard rule, not a free-style one.
        rules.push_back(r == 4   ? platform::Tr("Рэндзю")
                        : r == 1 ? platform::Tr("Стандартные: ровно пять")
                                 : platform::Tr("Свободные: ") + players::RuleName(r));
        numbers.push_back(r);
    }
    host->SetDlgItemList(res::IDC_FREE_RULE, rules, IndexOf(numbers, m_nRule));
    host->SetDlgItemList(res::IDC_FREE_OPENING, {platform::Tr("Обычное"), platform::Tr("Свап2 (не для рэндзю)")},
                         m_nOpening == static_cast<int32_t>(players::EOpening::Swap2) ? 1 : 0);
    host->GotoDlgCtrl(res::IDC_FREE_OPPONENT);
    return true;
}

void CFreeGameDlg::OnOK() {
    if (CWndHost* host = Host()) {
        const int opponent = host->GetDlgItemSelection(res::IDC_FREE_OPPONENT);
        if (opponent >= 0 && opponent < players::kOpponents) m_nOpponent = opponent;
        const int size = host->GetDlgItemSelection(res::IDC_FREE_SIZE);
        if (size >= 0 && size < static_cast<int>(players::kFreeSizes.size())) m_nSize = players::kFreeSizes[size];
        const int first = host->GetDlgItemSelection(res::IDC_FREE_FIRST);
        if (first >= 0 && first <= 2) m_nFirst = first;
        const int rule = host->GetDlgItemSelection(res::IDC_FREE_RULE);
        if (rule >= 0 && rule < static_cast<int>(players::FreeRules().size())) m_nRule = players::FreeRules()[rule];
        const int opening = host->GetDlgItemSelection(res::IDC_FREE_OPENING);
        if (opening == 0 || opening == 1) m_nOpening = opening;
        // Renju has openings of its own; swap2 is the free-style and exactly-five leagues' one.
        if (m_nOpening == static_cast<int32_t>(players::EOpening::Swap2) && !players::Swap2Rule(m_nRule)) {
            MessageBox(platform::Tr("Свап2 играется по правилам «пять и более» и «ровно пять». Выберите другие "
                                    "правила или обычное начало."),
                       platform::Tr("Свободная партия"), MB_OK | MB_ICONINFORMATION);
            host->GotoDlgCtrl(res::IDC_FREE_OPENING);
            return;
        }
    }
    CDialog::OnOK();
}
