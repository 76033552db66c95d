#include "players/RuleName.h"

#include "platform/Tr.h"

namespace players {

std::string RuleName(int32_t nRule) {
    switch (nRule) {
        case 0: return platform::Tr("пять и более");
        case 1: return platform::Tr("ровно пять");
        case 4: return platform::Tr("рэндзю");
        default: break;
    }
    // TRANSLATORS: a rule's number that this version does not know, as a record may carry it.
    return platform::TrFormat("правило %d", static_cast<int>(nRule));
}

std::string RuleLine(int32_t nRule) {
    if (nRule == 0) return {};
    return platform::TrFormat("Правило: %s", RuleName(nRule));
}

}  // namespace players
