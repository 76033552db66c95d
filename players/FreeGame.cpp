#include "players/FreeGame.h"

#include "platform/Tr.h"

namespace players {
namespace {
constexpr uint8_t kMagic[6] = {'K', 'M', 'F', 'R', 'E', 'E'};
constexpr uint8_t kVersion = 1;
constexpr size_t kMaxFreeGameBytes = 64u << 10;
}  // namespace

std::string OpponentName(int n) {
    switch (n) {
        case kOpponentStrong: return platform::Tr("Сильный");
        case kOpponentMaster: return platform::Tr("Мастер");
        case kOpponentGrandmaster: return platform::Tr("Гроссмейстер");
        case kOpponentHuman: return platform::Tr("Человек");
        default: return platform::TrFormat("Уровень %d", IsLevelOpponent(n) ? n : 0);
    }
}

std::string OpponentRecordName(int n) {
    switch (n) {
        case kOpponentStrong: return "Kelmora Strong";
        case kOpponentMaster: return "Kelmora Master";
        case kOpponentGrandmaster: return "Kelmora Grandmaster";
        case kOpponentHuman: return "Human";
        default: return "Kelmora level " + std::to_string(IsLevelOpponent(n) ? n : 0);
    }
}

const std::vector<int32_t>& FreeRules() {
    // The other rules come with the rules of the engine; the dialog and the records have room.
    static const std::vector<int32_t> rules = {0};
    return rules;
}

std::string FreeMarkText(const CKeptGame& g) {
    if (!g.free) return {};
    // Short, as it stands in a list beside the rated games: the opponent, and who began where it
    // was not the player.
    const int n = g.free->nOpponent;
    std::string text =
        platform::TrFormat("своб. %s", IsLevelOpponent(n) ? platform::TrFormat("ур. %d", n) : OpponentName(n));
    if (g.free->bOtherFirst)
        text += n == kOpponentHuman ? platform::Tr(", синие первыми") : platform::Tr(", вы вторым");
    return text;
}

void RecordSideNames(const CKeptGame& g, const std::string& login, std::string& first, std::string& second) {
    const std::string other = g.free ? OpponentRecordName(g.free->nOpponent) : OpponentRecordName(g.nLevel);
    const std::string player = login.empty() ? std::string("Player") : login;
    first = g.PlayerFirst() ? player : other;
    second = g.PlayerFirst() ? other : player;
}

std::vector<uint8_t> EncodeFreeGame(const CKeptGame& game) {
    std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
    out.push_back(kVersion);
    const std::vector<uint8_t> record = EncodeHistoryRecord(game);
    out.insert(out.end(), record.begin(), record.end());
    return out;
}

bool ParseFreeGame(const std::vector<uint8_t>& bytes, CKeptGame& out) {
    const size_t head = sizeof kMagic + 1;
    if (bytes.size() < head || bytes.size() > kMaxFreeGameBytes) return false;
    for (size_t k = 0; k < sizeof kMagic; ++k)
        if (bytes[k] != kMagic[k]) return false;
    if (bytes[sizeof kMagic] != kVersion) return false;
    CKeptGame g;
    if (!ParseHistoryRecord(std::vector<uint8_t>(bytes.begin() + head, bytes.end()), g) || !g.free) return false;
    if (g.free->nOpponent >= kOpponents || g.nWidth != g.nHeight) return false;
    bool bSize = false;
    for (int s : kFreeSizes) bSize = bSize || s == g.nWidth;
    if (!bSize) return false;
    out = std::move(g);
    return true;
}

}  // namespace players
