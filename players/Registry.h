// The five player files: reading with checks, their bytes (written as changes, see Journal.h),
// the first-run contents, and keeping aside whatever a reset would otherwise replace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "players/PlayerResults.h"

namespace players {

inline const std::string kDataFolder = "GamesFiles";
inline const std::string kResultsFile = "GamesFiles/ListResults.RES";
inline const std::string kNamesFile = "GamesFiles/ListNames.RES";
inline const std::string kCodesFile = "GamesFiles/ListCodes.RES";
inline const std::string kPlayersFile = "GamesFiles/ListPlayers.RES";
inline const std::string kRatingsFile = "GamesFiles/ListRatings.RES";
inline const std::string kTotalsName = "Total results.RES";

// The player registry as the main window holds it.
struct CPlayerRegistry {
    std::vector<CPlayerResults> results;
    std::vector<std::string> names;
    std::vector<std::string> codes;
    std::vector<std::string> players;
    std::vector<uint32_t> ratings;
    bool operator==(const CPlayerRegistry&) const = default;
};

enum class FileState { Missing, Loaded, Damaged };

// Parsers of one file's bytes; false when the bytes are not a whole array of the kind.
bool ParseResults(const std::vector<uint8_t>& bytes, std::vector<CPlayerResults>& out);
bool ParseStrings(const std::vector<uint8_t>& bytes, std::vector<std::string>& out);
bool ParseRatings(const std::vector<uint8_t>& bytes, std::vector<uint32_t>& out);

std::vector<uint8_t> EncodeResults(const std::vector<CPlayerResults>& a);
std::vector<uint8_t> EncodeStrings(const std::vector<std::string>& a);
std::vector<uint8_t> EncodeRatings(const std::vector<uint32_t>& a);

FileState ReadResultsFile(const std::string& path, std::vector<CPlayerResults>& out);
FileState ReadStringsFile(const std::string& path, std::vector<std::string>& out);
FileState ReadRatingsFile(const std::string& path, std::vector<uint32_t>& out);

// Bounds that no genuine file comes near: logins of at most 10 characters, password forms
// shorter than an Argon2id string buffer, and no more players than the short count form holds.
// A larger file is a damaged file, refused before it is read.
constexpr uint32_t kMaxPlayers = 0xFFFE;         // logins, the totals entry included
constexpr uint32_t kMaxRows = kMaxPlayers + 12;  // ratings rows
constexpr size_t kMaxNameItemBytes = 64;         // a name or login, even as wide text
constexpr size_t kMaxCodeItemBytes = 264;        // a stored password form, even as wide text
constexpr size_t kMaxResultsBytes = 6 + size_t{kMaxPlayers} * CPlayerResults::kImageSize;
constexpr size_t kMaxNamesBytes = 6 + size_t{kMaxRows} * kMaxNameItemBytes;
constexpr size_t kMaxCodesBytes = 6 + size_t{kMaxPlayers} * kMaxCodeItemBytes;
constexpr size_t kMaxRatingsBytes = 6 + size_t{kMaxRows} * 4;
size_t MaxFileBytes(const std::string& path);

// The files whose arrays disagree with each other or hold an index out of range; empty when
// the registry is whole.
std::vector<std::string> CheckRegistry(const CPlayerRegistry& reg);
// The same for the files that hold logins, passwords and results only.
std::vector<std::string> CheckLoginFiles(const CPlayerRegistry& reg);
// Whether the ratings table is the one that the logins and their records determine.
bool TableIsWhole(const CPlayerRegistry& reg);
// Builds the ratings table anew from the logins and their records (see RebuildRatingTable);
// returns whether every record kept its row.
bool RebuildTable(CPlayerRegistry& reg);
// Whether a login occurs more than once (only the first entry of a name is ever used).
bool HasDuplicateLogins(const CPlayerRegistry& reg);

// The first-run contents: the totals record and the twelve default ratings rows.
CPlayerRegistry FirstRunRegistry();

// A name path + suffix (with ".1", ".2" ... when that name is taken) that no file has and that
// is not in taken. Empty when there is none.
std::string FreeName(const std::string& path, const std::string& suffix, const std::vector<std::string>& taken = {});
// Moves a file aside under a free name, never over another file. Returns the new path, or an
// empty string when it could not be moved.
std::string KeepAside(const std::string& path, const std::string& suffix);

inline const std::string kDamagedSuffix = ".damaged";
inline const std::string kReplacedSuffix = ".old";

// What the start-up step found and did.
struct CRegistryLoad {
    bool bReset = false;                // the first-run contents were built
    bool bRebuilt = false;              // the ratings table was built from the other files
    std::vector<std::string> damaged;   // files that could not be read whole
    std::vector<std::string> disagree;  // files that read but disagree with each other
    std::string strMissing;             // the first missing file, if one caused the reset
    int nWriteError = 0;                // the reset could not be written (errno)
    std::string strRecovered;           // what a change completed at this start had to say
    bool bRecoveryFailed = false;       // an interrupted change could not be completed: nothing
                                        // was checked or reset, and changes are held (HoldChanges)
    int nRecoveryError = 0;
    std::vector<std::string> movedAside;  // obstacles the recovery kept aside
    std::string strDamagedJournal;        // what a damaged journal held
    std::string strDropped;               // a committed change dropped whole, as a message
    bool bDuplicates = false;             // ListNames.RES holds a login twice
    std::string strResetText;             // what the reset or the rebuilt table has to say
    int nPendingError = 0;                // the reset is in its journal but not yet all done
    bool bFinish = false;                 // FinishChange once the messages have been shown
};

// Completes or discards an interrupted change, then loads the five files. When only the ratings
// table (ListPlayers, ListRatings) is missing, damaged or disagrees with the records, it is
// built again from them; when a file of logins, passwords or results is missing or damaged,
// the existing files are kept aside and the first-run contents written, all as one change. The
// data folder must exist already. Call FinishChange once the messages have been shown.
CRegistryLoad LoadOrCreateRegistry(CPlayerRegistry& reg);

// The Russian lines the main window shows for what LoadOrCreateRegistry did, one box each;
// none for a clean load or a first start in an empty folder.
std::vector<std::string> RegistryLoadMessages(const CRegistryLoad& load);

// Why a write failed, in Russian where the reason is one a player can mend.
std::string WriteErrorReason(int error);
// "<what was not saved>: <reason>." for a change that did not happen.
std::string ChangeFailedMessage(const std::string& what, int error);
std::string ChangePendingMessage(int error);

}  // namespace players
