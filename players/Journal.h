// Changes of several files in the data folder made as one unit, with a redo journal.
//
// A change first writes every new file as a flushed temporary file (a failure here changes
// nothing), then writes the journal, the list of renames and removals still to be done, and
// flushes it with the folder: from that moment the change counts as made. The renames follow,
// each followed by a flush of the folder, then the journal is removed. A start that finds a
// journal completes what it lists (each step can be redone or skipped safely); one that finds
// none removes the temporary files an interruption left.
//
// The invariant: no journal step ever removes or replaces a file newer than the change it
// belongs to. Two rules keep it. While a committed journal is not completed nothing else is
// written: every change (a game's save included) first completes it, and a change that cannot
// wait for it is not made. And a step that is redone checks what it finds: a staged file that
// is gone was renamed, a kept-aside step behind a rename already done was done, and a removal
// removes only the very bytes the change saw (a newer game under the name stays).
//
// Whatever is not a plain file under a name a change uses (a folder, FIFO, device or link) is
// an obstacle: it is kept aside under a ".damaged" name, reported once, and the change goes on.
//
// A committed change is completed whole or dropped whole. The journal records each staged
// file's size and fingerprint; a start that finds none of its files replaced yet checks every
// staged file first, and when one is missing, not a plain file or not the bytes recorded, puts
// back what the change kept aside and drops it: nothing replaced, the player told. Once a file
// has been replaced, the rest is completed from the staged files. A journal of the earlier kind
// (no fingerprints) is checked for its staged files being there as plain files.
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
    // Records added to the end of a file whose size is nAt (a history), after the writes.
    struct Append {
        std::string path;
        std::vector<uint8_t> bytes;
        uint64_t nAt = 0;
    };
    std::vector<Append> appends;
    std::vector<std::string> removals;  // files removed if they exist
    // The fingerprints (Fingerprint) of removals' bytes as the caller last wrote them, so that
    // the change need not read them back; a file missing here is read.
    std::vector<std::pair<std::string, std::string>> knownPrints;
    // What the change has to say. A change with a note keeps its journal until FinishChange,
    // so that a start after an interruption says it again.
    std::string strNote;
};

struct CChangeResult {
    bool bSaved = false;                  // the change is on disk (or will be completed by the next start)
    bool bPending = false;                // saved in the journal, but the files could not all be replaced yet
    bool bUnconfirmed = false;            // written, but the folder's flush failed: the disk did not confirm it
    bool bWaited = false;                 // not made: an earlier change could not be completed first
    bool bHeld = false;                   // not made: changes are held for this session
    int nError = 0;                       // the system's error number of the failure
    std::vector<std::string> movedAside;  // obstacles kept aside, as their new paths
    std::string strDropped;               // an earlier change dropped whole on the way, as a message
};

CChangeResult CommitChange(const CFileChange& change);
// Ends a change whose note has been shown: its journal goes.
void FinishChange();

// After a start that could not complete a journal: no change is made for the rest of the
// session, so nothing is written on top of the half-done one. Its files are read as the change
// will leave them, (data file, staged file) pairs.
void HoldChanges(bool bHold, std::vector<std::pair<std::string, std::string>> pendingWrites = {});
bool ChangesHeld();
// Where a data file's bytes are read from: the staged file of a held change (empty for a file
// it removes), or the file.
std::string CurrentPath(const std::string& path);

struct CRecovery {
    bool bCompleted = false;  // a journal was found and its change completed
    bool bFailed = false;     // a journal was found but could not be completed
    int nError = 0;           // why it could not
    std::string strNote;
    // Files as the pending change will leave them, (data file, staged file holding its new
    // bytes, or empty when it is removed), while the change could not be completed.
    std::vector<std::pair<std::string, std::string>> pendingWrites;
    std::vector<std::string> movedAside;  // obstacles kept aside
    std::string strDamagedJournal;        // what a damaged journal held, as a message
    std::string strDropped;               // a change dropped whole (a staged file missing or wrong)
};

// Completes (retrying) or keeps aside an interrupted change, then removes the temporary files
// left in the data folder. Run at every start, before the files are read. With bKeepNoted, a
// completed change that has a note keeps its journal until FinishChange.
CRecovery RecoverChanges(bool bKeepNoted = false);

// Russian texts: why a change was not made, and what a made change has to report.
std::string ChangeFailedReason(const CChangeResult& result);
// `written` says what was written ("Игра записана в файл X") for a flush that failed.
std::vector<std::string> ChangeNotes(const CChangeResult& result, const std::string& written);
std::string UnconfirmedMessage(const std::string& written, int error);
std::string MovedAsideMessage(const std::string& keptAs);

// One step of a journal; names are file names inside the data folder.
struct CJournalStep {
    enum Kind : uint8_t { Keep = 1, Replace = 2, Remove = 3, Append = 4 };
    Kind kind = Replace;
    std::string from, to;
    // Replace: the staged file's size and Fingerprint (empty: not recorded, an older journal).
    // Append: from is the file, nSize its size before, data the bytes added to it.
    uint64_t nSize = 0;
    std::string data;
    bool operator==(const CJournalStep&) const = default;
};

// A Remove step's `to` is empty (remove whatever is there) or the fingerprint of the bytes the
// change saw, kFingerprintChars hex digits.
constexpr size_t kFingerprintChars = 32;
std::string Fingerprint(const std::vector<uint8_t>& bytes);

// The journal's bytes (for tests and the fuzz target). Parsing refuses anything that is not a
// whole journal with its checksum, and any name that is not a plain name inside the folder.
// Version 1 is the earlier kind, without sizes, fingerprints and appends (for tests).
std::vector<uint8_t> EncodeJournal(const std::vector<CJournalStep>& steps, const std::string& note, int nVersion = 2);
bool ParseJournal(const std::vector<uint8_t>& bytes, std::vector<CJournalStep>& steps, std::string& note);
// The checksum a journal ends with, of the bytes before it.
std::vector<uint8_t> JournalChecksum(const uint8_t* body, size_t n);
constexpr size_t kMaxJournalBytes = 16u << 20;

}  // namespace players
