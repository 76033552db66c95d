// Players.journal: the list of renames and removals that completes an interrupted change.
#include "players/Journal.h"
#include "FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<players::CJournalStep> steps;
    std::string note;
    if (!players::ParseJournal(std::vector<uint8_t>(data, data + size), steps, note)) return 0;
    // Only plain names inside the folder get through, and a whole journal reads back the same.
    for (const auto& s : steps) fuzz::Require(s.from.find('/') == std::string::npos && s.from != "..");
    std::vector<players::CJournalStep> back;
    std::string noteBack;
    fuzz::Require(players::ParseJournal(players::EncodeJournal(steps, note), back, noteBack) && back == steps &&
                  noteBack == note);
    return 0;
}
