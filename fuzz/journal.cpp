// Players.journal: the list of renames and removals that completes an interrupted change. The
// fuzzed bytes are the journal's body; the target adds its checksum, so that they reach the
// parser and, once parsed, the steps, done in a scratch data folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "FuzzCommon.h"
#include "platform/File.h"
#include "players/Journal.h"

namespace {

const std::vector<uint8_t> kSentinel = {'k', 'e', 'e', 'p'};

// A scratch working folder with a file outside the data folder that no step may touch.
void EnterScratch() {
    static bool entered = false;
    if (entered) return;
    entered = true;
    char tmpl[] = "/tmp/kelmora-fuzz-journal-XXXXXX";
    fuzz::Require(::mkdtemp(tmpl) != nullptr);
    std::filesystem::current_path(tmpl);
    fuzz::Require(platform::WriteFileWhole("outside", kSentinel));
}

void FreshFolder() {
    std::error_code ec;
    std::filesystem::remove_all(players::kDataFolder, ec);
    platform::CreateDirectory(players::kDataFolder);
    for (const char* name : {"ListNames.RES", "Unfinished 1", "ListNames.RES.abc.tmp", "x.tmp"})
        platform::WriteFileWhole(players::kDataFolder + "/" + name, {1, 2, 3});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes = {'K', 'J', '1', '\n'};
    bytes.insert(bytes.end(), data, data + size);
    const auto sum = players::JournalChecksum(bytes.data(), bytes.size());
    bytes.insert(bytes.end(), sum.begin(), sum.end());

    std::vector<players::CJournalStep> steps;
    std::string note;
    if (!players::ParseJournal(bytes, steps, note)) return 0;
    // Only plain names inside the folder get through, and a whole journal reads back the same.
    for (const auto& s : steps) fuzz::Require(s.from.find('/') == std::string::npos && s.from != "..");
    std::vector<players::CJournalStep> back;
    std::string noteBack;
    fuzz::Require(players::ParseJournal(players::EncodeJournal(steps, note), back, noteBack) && back == steps &&
                  noteBack == note);

    // The steps done: whatever they name, nothing outside the folder changes, and a second
    // start finds no journal left.
    EnterScratch();
    FreshFolder();
    fuzz::Require(platform::WriteFileWhole(players::kJournalFile, bytes));
    players::RecoverChanges();
    fuzz::Require(platform::ReadFileWhole("outside") == kSentinel);
    fuzz::Require(!platform::FileExists(players::kJournalFile));
    return 0;
}
