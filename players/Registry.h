// The five player files: reading with checks, writing whole, the first-run contents, and
// keeping aside whatever a reset would otherwise replace.
#pragma once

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

bool WriteResultsFile(const std::string& path, const std::vector<CPlayerResults>& a);
bool WriteStringsFile(const std::string& path, const std::vector<std::string>& a);
bool WriteRatingsFile(const std::string& path, const std::vector<uint32_t>& a);

// The arrays agree with each other and every index they hold is in range. Returns the path
// of the file that disagrees, or an empty string.
std::string CheckRegistry(const CPlayerRegistry& reg);

// The first-run contents: the totals record and the twelve default ratings rows.
CPlayerRegistry FirstRunRegistry();

// Moves a file aside under path + suffix (with ".1", ".2" ... when that name is taken), never
// over another file. Returns the new path, or an empty string when it could not be moved.
std::string KeepAside(const std::string& path, const std::string& suffix);

inline const std::string kDamagedSuffix = ".damaged";
inline const std::string kReplacedSuffix = ".old";

// What the start-up step found and did.
struct CRegistryLoad {
    bool bReset = false;              // the first-run contents were built
    std::string strDamaged;           // the damaged file that caused the reset, if any
    std::string strDamagedKeptAs;     // where it now is
    std::string strMissing;           // the first missing file, if one caused the reset
    std::vector<std::string> kept;    // every file moved aside (new paths)
    std::vector<std::string> failed;  // files that could not be written or moved aside
};

// Loads the five files, or, when one is missing or any is damaged, keeps the existing ones
// aside and writes the first-run contents. The data folder must exist already.
CRegistryLoad LoadOrCreateRegistry(CPlayerRegistry& reg);

// The Russian line the main window shows for what LoadOrCreateRegistry did; empty for a
// clean load or a first start in an empty folder.
std::string RegistryLoadMessage(const CRegistryLoad& load);
std::string WriteFailedMessage(const std::string& path);

}  // namespace players
