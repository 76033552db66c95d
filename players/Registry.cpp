#include "players/Registry.h"

#include <filesystem>

#include "platform/Archive.h"
#include "platform/File.h"

namespace players {
namespace {

template <class Fn>
bool Parse(const std::vector<uint8_t>& bytes, Fn&& read) {
    // Bytes after the array are ignored, as the archive always did.
    try {
        CArchive ar(bytes, {});
        read(ar);
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

template <class T, class ParseFn>
FileState ReadFile(const std::string& path, T& out, ParseFn parse) {
    if (!platform::FileExists(path)) return FileState::Missing;
    const auto bytes = platform::ReadFileWhole(path);
    if (!bytes) return FileState::Damaged;  // there but unreadable
    T loaded;
    if (!parse(*bytes, loaded)) return FileState::Damaged;
    out = std::move(loaded);
    return FileState::Loaded;
}

}  // namespace

bool ParseResults(const std::vector<uint8_t>& bytes, std::vector<CPlayerResults>& out) {
    return Parse(bytes, [&](CArchive& ar) { ar.RecordArray(out); });
}
bool ParseStrings(const std::vector<uint8_t>& bytes, std::vector<std::string>& out) {
    return Parse(bytes, [&](CArchive& ar) { ar.StringArray(out); });
}
bool ParseRatings(const std::vector<uint8_t>& bytes, std::vector<uint32_t>& out) {
    return Parse(bytes, [&](CArchive& ar) { ar.DWordArray(out); });
}

std::vector<uint8_t> EncodeResults(const std::vector<CPlayerResults>& a) {
    CArchive ar;
    ar.RecordArray(const_cast<std::vector<CPlayerResults>&>(a));  // storing only reads it
    return ar.TakeBytes();
}
std::vector<uint8_t> EncodeStrings(const std::vector<std::string>& a) {
    CArchive ar;
    ar.StringArray(const_cast<std::vector<std::string>&>(a));
    return ar.TakeBytes();
}
std::vector<uint8_t> EncodeRatings(const std::vector<uint32_t>& a) {
    CArchive ar;
    ar.DWordArray(const_cast<std::vector<uint32_t>&>(a));
    return ar.TakeBytes();
}

FileState ReadResultsFile(const std::string& path, std::vector<CPlayerResults>& out) {
    return ReadFile(path, out, ParseResults);
}
FileState ReadStringsFile(const std::string& path, std::vector<std::string>& out) {
    return ReadFile(path, out, ParseStrings);
}
FileState ReadRatingsFile(const std::string& path, std::vector<uint32_t>& out) {
    return ReadFile(path, out, ParseRatings);
}

bool WriteResultsFile(const std::string& path, const std::vector<CPlayerResults>& a) {
    return platform::WriteFileWhole(path, EncodeResults(a));
}
bool WriteStringsFile(const std::string& path, const std::vector<std::string>& a) {
    return platform::WriteFileWhole(path, EncodeStrings(a));
}
bool WriteRatingsFile(const std::string& path, const std::vector<uint32_t>& a) {
    return platform::WriteFileWhole(path, EncodeRatings(a));
}

namespace {
constexpr int32_t kMaxCount = 1000000000;
}  // namespace

std::string CheckRegistry(const CPlayerRegistry& reg) {
    // The totals entry is always there; every login has a password form and a record.
    if (reg.names.empty()) return kNamesFile;
    if (reg.codes.size() != reg.names.size()) return kCodesFile;
    if (reg.results.size() != reg.names.size()) return kResultsFile;
    if (reg.ratings.size() != reg.players.size()) return kRatingsFile;
    const auto rows = static_cast<int64_t>(reg.players.size());
    for (size_t i = 0; i < reg.results.size(); ++i) {
        const CPlayerResults& r = reg.results[i];
        if (r.m_nGrade < -1 || r.m_nGrade > 4) return kResultsFile;
        // Points and counts are never negative, and far below what booking more games could
        // overflow.
        const auto count = [](int32_t v) { return v >= 0 && v <= kMaxCount; };
        bool ok = count(r.m_nSeriesWins) && count(r.m_nSeriesLosses) && count(r.m_nTotalPoints);
        for (int level = 0; level < 6; ++level)
            ok = ok && count(r.m_aLevelPoints[level]) && count(r.m_aGames[level][0]) && count(r.m_aGames[level][1]) &&
                 count(r.m_aSeries[level][0]) && count(r.m_aSeries[level][1]) && count(r.m_aSeries[level][2]);
        if (!ok) return kResultsFile;
        // A player's row is an index into the table; the totals record's row is only compared.
        if (r.m_nRatingRow < 0 || (i != 0 && r.m_nRatingRow >= rows)) return kResultsFile;
    }
    return {};
}

CPlayerRegistry FirstRunRegistry() {
    CPlayerRegistry reg;
    CPlayerResults totals;
    totals.m_aSeries[0][0] = 0;  // the totals record counts series, it has no running one
    reg.results.push_back(totals);
    reg.names.push_back(kTotalsName);
    reg.codes.emplace_back();
    static const struct {
        const char* name;
        uint32_t rating;
    } kDefaults[12] = {
        {"Dr. Ambrose Quillfeather", 6830},
        {"Otto Brannigan", 5740},
        {"Martin K. Hollis", 5130},
        {"Rosalind T. Carver", 4230},
        {"Barney Wexlerstein", 3650},
        {"Peter Lomax", 2330},
        {"Molly Lomax", 1740},
        {"Cassius the Gardener", 1030},
        {"Dr. Feldmann", 850},
        {"Dr. Ostrander", 530},
        {"Mr. Pennywhistle", 330},
        {"Mrs. Buckleby", 140},
    };
    for (const auto& d : kDefaults) {
        reg.players.emplace_back(d.name);
        reg.ratings.push_back(d.rating);
    }
    return reg;
}

std::string KeepAside(const std::string& path, const std::string& suffix) {
    std::string target = path + suffix;
    for (int n = 1; platform::FileExists(target); ++n) {
        if (n > 9999) return {};
        target = path + suffix + "." + std::to_string(n);
    }
    return platform::RenameFile(path, target) ? target : std::string();
}

CRegistryLoad LoadOrCreateRegistry(CPlayerRegistry& reg) {
    CRegistryLoad load;
    const std::string* paths[5] = {&kResultsFile, &kNamesFile, &kCodesFile, &kPlayersFile, &kRatingsFile};
    bool exists[5];
    for (int k = 0; k < 5; ++k) {
        exists[k] = platform::FileExists(*paths[k]);
        if (!exists[k] && load.strMissing.empty()) load.strMissing = *paths[k];
    }
    if (load.strMissing.empty()) {
        CPlayerRegistry loaded;
        const FileState states[5] = {
            ReadResultsFile(kResultsFile, loaded.results), ReadStringsFile(kNamesFile, loaded.names),
            ReadStringsFile(kCodesFile, loaded.codes),     ReadStringsFile(kPlayersFile, loaded.players),
            ReadRatingsFile(kRatingsFile, loaded.ratings),
        };
        for (int k = 0; k < 5 && load.strDamaged.empty(); ++k)
            if (states[k] == FileState::Damaged)
                load.strDamaged = *paths[k];
            else if (states[k] == FileState::Missing)
                load.strMissing = *paths[k];  // gone meanwhile
        if (load.strDamaged.empty() && load.strMissing.empty()) load.strDamaged = CheckRegistry(loaded);
        if (load.strDamaged.empty() && load.strMissing.empty()) {
            reg = std::move(loaded);
            return load;
        }
        for (int k = 0; k < 5; ++k) exists[k] = platform::FileExists(*paths[k]);
    }

    // A reset: whatever is there is kept aside first, so nothing is lost.
    load.bReset = true;
    bool writable[5];
    for (int k = 0; k < 5; ++k) {
        writable[k] = true;
        if (!exists[k]) continue;
        const bool damaged = *paths[k] == load.strDamaged;
        const std::string kept = KeepAside(*paths[k], damaged ? kDamagedSuffix : kReplacedSuffix);
        if (kept.empty()) {
            writable[k] = false;  // never write over a file that could not be kept
            load.failed.push_back(*paths[k]);
            continue;
        }
        load.kept.push_back(kept);
        if (damaged) load.strDamagedKeptAs = kept;
    }
    // Unfinished games belong to the logins of the old files: a new player under the same
    // number must not take one up or save over it.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kDataFolder, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string prefix = "Unfinished ";
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        const std::string path = kDataFolder + "/" + name;
        const std::string kept = KeepAside(path, kReplacedSuffix);
        if (kept.empty())
            load.failed.push_back(path);
        else
            load.kept.push_back(kept);
    }
    reg = FirstRunRegistry();
    const bool written[5] = {
        writable[0] && WriteResultsFile(kResultsFile, reg.results),
        writable[1] && WriteStringsFile(kNamesFile, reg.names),
        writable[2] && WriteStringsFile(kCodesFile, reg.codes),
        writable[3] && WriteStringsFile(kPlayersFile, reg.players),
        writable[4] && WriteRatingsFile(kRatingsFile, reg.ratings),
    };
    for (int k = 0; k < 5; ++k)
        if (writable[k] && !written[k]) load.failed.push_back(*paths[k]);
    return load;
}

std::string RegistryLoadMessage(const CRegistryLoad& load) {
    if (!load.bReset) return {};
    if (!load.strDamaged.empty()) {
        std::string text = "Файл " + load.strDamaged + " повреждён";
        if (!load.strDamagedKeptAs.empty()) text += " и сохранён как " + load.strDamagedKeptAs;
        return text + "; список игроков начат заново.";
    }
    if (!load.failed.empty()) return WriteFailedMessage(load.failed.front());
    if (!load.kept.empty())
        return "Нет файла " + load.strMissing + "; список игроков начат заново, прежние файлы сохранены с окончанием " +
               kReplacedSuffix + ".";
    return {};
}

std::string WriteFailedMessage(const std::string& path) {
    return "Не удалось записать файл " + path + ": изменения не сохранены.";
}

}  // namespace players
