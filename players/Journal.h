// Changes of several files in the data folder made as one unit, with a redo journal.
//
// A change first writes every new file as a flushed temporary file (a failure here changes
// nothing), then writes the journal, the list of renames and removals still to be done, and
// flushes it with the folder: from that moment the change counts as made. The renames follow,
// each followed by a flush of the folder, then the journal is removed. A start that finds a
// journal completes what it lists (each step can be redone or skipped safely); one that finds
// none removes the temporary files an interruption left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace players {

inline const std::string kJournalFile = "GamesFiles/Players.journal";

struct CFileChange {
    struct Write {
        std::string path;
        std::vector<uint8_t> bytes;
    };
    // Done in this order: keep-asides, writes, removals.
    std::vector<std::pair<std::string, std::string>> keepAside;  // (file, new name), a free name
    std::vector<Write> writes;
    std::vector<std::string> removals;  // files removed if they exist
    // What the change has to say. A change with a note keeps its journal until FinishChange,
    // so that a start after an interruption says it again.
    std::string strNote;
};

struct CChangeResult {
    bool bSaved = false;    // the change is on disk (or will be completed by the next start)
    bool bPending = false;  // saved in the journal, but the files could not all be replaced yet
    int nError = 0;         // the system's error number of the failure
};

CChangeResult CommitChange(const CFileChange& change);
// Ends a change whose note has been shown: its journal goes.
void FinishChange();

struct CRecovery {
    bool bCompleted = false;  // a journal was found and its change completed
    bool bFailed = false;     // a journal was found but could not be completed
    std::string strNote;
};

// Completes or discards an interrupted change, then removes the temporary files left in the
// data folder. Run at start, before the files are read. With bKeepNoted, a completed change
// that has a note keeps its journal until FinishChange.
CRecovery RecoverChanges(bool bKeepNoted = false);

// One step of a journal; names are file names inside the data folder.
struct CJournalStep {
    enum Kind : uint8_t { Keep = 1, Replace = 2, Remove = 3 };
    Kind kind = Replace;
    std::string from, to;
    bool operator==(const CJournalStep&) const = default;
};

// The journal's bytes (for tests and the fuzz target). Parsing refuses anything that is not a
// whole journal with its checksum, and any name that is not a plain name inside the folder.
std::vector<uint8_t> EncodeJournal(const std::vector<CJournalStep>& steps, const std::string& note);
bool ParseJournal(const std::vector<uint8_t>& bytes, std::vector<CJournalStep>& steps, std::string& note);
constexpr size_t kMaxJournalBytes = 16u << 20;

}  // namespace players
