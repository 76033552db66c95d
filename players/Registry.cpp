#include "players/Registry.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/SysError.h"
#include "platform/Tr.h"
#include "players/History.h"
#include "players/Journal.h"
#include "players/Ratings.h"
#include "players/Unfinished.h"

namespace players {
namespace {

using Translate = const char* (*)(const char*);
const char* Untranslated(const char* text) { return text; }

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
    // A link, a folder or an oversized file in place of a player file is a damaged file.
    const auto bytes = platform::ReadFileWhole(path, MaxFileBytes(path));
    if (!bytes) return FileState::Damaged;  // there but unreadable
    T loaded;
    if (!parse(*bytes, loaded)) return FileState::Damaged;
    out = std::move(loaded);
    return FileState::Loaded;
}

}  // namespace

bool ParseResults(const std::vector<uint8_t>& bytes, std::vector<CPlayerResults>& out) {
    return Parse(bytes, [&](CArchive& ar) { ar.RecordArray(out, kMaxPlayers); });
}
bool ParseStrings(const std::vector<uint8_t>& bytes, std::vector<std::string>& out) {
    return Parse(bytes, [&](CArchive& ar) { ar.StringArray(out, kMaxRows); });
}
bool ParseRatings(const std::vector<uint8_t>& bytes, std::vector<uint32_t>& out) {
    return Parse(bytes, [&](CArchive& ar) { ar.DWordArray(out, kMaxRows); });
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

size_t MaxFileBytes(const std::string& path) {
    if (path == kResultsFile) return kMaxResultsBytes;
    if (path == kCodesFile) return kMaxCodesBytes;
    if (path == kRatingsFile) return kMaxRatingsBytes;
    return kMaxNamesBytes;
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

namespace {
constexpr int32_t kMaxCount = 1000000000;

const std::string* const kPaths[5] = {&kResultsFile, &kNamesFile, &kCodesFile, &kPlayersFile, &kRatingsFile};

// "A", "A и B", "A, B и C".
std::string JoinNames(const std::vector<std::string>& names, Translate tr) {
    std::string out;
    for (size_t k = 0; k < names.size(); ++k) {
        // TRANSLATORS: between the last two names of a list of files.
        if (k != 0) out += k + 1 == names.size() ? tr(TR_NOOP(" и ")) : ", ";
        out += names[k];
    }
    return out;
}
}  // namespace

namespace {

// The blame of CheckRegistry; with bTable false the ratings table is left out.
std::vector<std::string> Blame(const CPlayerRegistry& reg, bool bTable) {
    bool bResults = false, bNames = false, bCodes = false, bPlayers = false, bRatings = false;
    // The totals entry is always there; every login has a password form and a record. When
    // the lengths differ, no file is more to blame than another.
    if (reg.names.empty()) bNames = true;
    if (reg.codes.size() != reg.names.size() || reg.results.size() != reg.names.size())
        bResults = bNames = bCodes = true;
    if (bTable && reg.ratings.size() != reg.players.size()) bPlayers = bRatings = true;
    const auto rows = static_cast<int64_t>(reg.players.size());
    for (size_t i = 0; i < reg.results.size(); ++i) {
        const CPlayerResults& r = reg.results[i];
        // Points and counts are never negative, and far below what booking more games could
        // overflow.
        const auto count = [](int32_t v) { return v >= 0 && v <= kMaxCount; };
        bool ok = r.m_nGrade >= -1 && r.m_nGrade <= 4 && count(r.m_nSeriesWins) && count(r.m_nSeriesLosses) &&
                  count(r.m_nTotalPoints) && r.m_nRatingRow >= 0;
        for (int level = 0; level < 6; ++level)
            ok = ok && count(r.m_aLevelPoints[level]) && count(r.m_aGames[level][0]) && count(r.m_aGames[level][1]) &&
                 count(r.m_aSeries[level][0]) && count(r.m_aSeries[level][1]) && count(r.m_aSeries[level][2]);
        if (!ok) bResults = true;
        // A player's row is an index into the table; the totals record's row is only compared.
        if (bTable && ok && i != 0 && r.m_nRatingRow >= rows) bResults = bPlayers = true;
    }
    std::vector<std::string> out;
    const bool blamed[5] = {bResults, bNames, bCodes, bPlayers, bRatings};  // in the order of kPaths
    for (int k = 0; k < 5; ++k)
        if (blamed[k]) out.push_back(*kPaths[k]);
    return out;
}

}  // namespace

std::vector<std::string> CheckRegistry(const CPlayerRegistry& reg) { return Blame(reg, true); }

std::vector<std::string> CheckLoginFiles(const CPlayerRegistry& reg) { return Blame(reg, false); }

bool TableIsWhole(const CPlayerRegistry& reg) {
    return TableMatchesRecords(reg.names, reg.results, reg.players, reg.ratings, FirstRunRegistry().players.size());
}

bool RebuildTable(CPlayerRegistry& reg) {
    const CPlayerRegistry first = FirstRunRegistry();
    return RebuildRatingTable(reg.names, reg.results, first.players, first.ratings, reg.players, reg.ratings);
}

bool HasDuplicateLogins(const CPlayerRegistry& reg) {
    std::vector<std::string> logins(reg.names.begin() + (reg.names.empty() ? 0 : 1), reg.names.end());
    std::sort(logins.begin(), logins.end());
    return std::adjacent_find(logins.begin(), logins.end()) != logins.end();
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

std::string FreeName(const std::string& path, const std::string& suffix, const std::vector<std::string>& taken) {
    const auto used = [&](const std::string& name) {
        return platform::FileExists(name) || std::find(taken.begin(), taken.end(), name) != taken.end();
    };
    std::string target = path + suffix;
    for (int n = 1; used(target); ++n) {
        if (n > 9999) return {};
        target = path + suffix + "." + std::to_string(n);
    }
    return target;
}

std::string KeepAside(const std::string& path, const std::string& suffix) {
    const std::string target = FreeName(path, suffix);
    if (target.empty() || !platform::RenameFile(path, target)) return {};
    platform::SyncFolder(kDataFolder);
    return target;
}

namespace {

// The journal keeps the Russian text (data files hold no translation); the player reads it in
// the language shown.
std::string ResetMessage(const CRegistryLoad& load, const std::vector<std::pair<std::string, std::string>>& keep,
                         Translate tr) {
    using platform::FormatText;
    const auto keptAs = [&](const std::string& path) {
        for (const auto& [from, to] : keep)
            if (from == path) return to;
        return std::string();
    };
    if (!load.damaged.empty() || !load.disagree.empty()) {
        const bool bDamaged = !load.damaged.empty();
        const auto& files = bDamaged ? load.damaged : load.disagree;
        if (files.size() == 1) {
            const std::string as = keptAs(files[0]);
            return as.empty()
                       ? FormatText(tr(TR_NOOP("Файл %s повреждён; список игроков начат заново.")), files[0].c_str())
                       : FormatText(tr(TR_NOOP("Файл %s повреждён и сохранён как %s; список игроков начат заново.")),
                                    files[0].c_str(), as.c_str());
        }
        const std::string names = JoinNames(files, tr);
        return FormatText(
            bDamaged ? tr(TR_NOOP("Файлы %s повреждены и сохранены с окончанием %s; список игроков начат заново."))
                     : tr(TR_NOOP("Файлы %s не согласуются друг с другом и сохранены с окончанием %s; список "
                                  "игроков начат заново.")),
            names.c_str(), kDamagedSuffix.c_str());
    }
    if (!keep.empty())
        return FormatText(
            tr(TR_NOOP("Нет файла %s; список игроков начат заново, прежние файлы сохранены с окончанием %s.")),
            load.strMissing.c_str(), kReplacedSuffix.c_str());
    return {};
}

// Writes a change that the start makes, and records how it went.
void CommitStartChange(CRegistryLoad& load, const CFileChange& change) {
    const CChangeResult result = CommitChange(change);
    if (!result.bSaved) {
        load.nWriteError = result.nError != 0 ? result.nError : EIO;
    } else if (result.bPending) {
        load.nPendingError = result.nError != 0 ? result.nError : EIO;
        load.bFinish = false;
    } else {
        load.bFinish = !change.strNote.empty();
    }
}

// "%1" in a text replaced.
std::string Fill(const char* text, const std::string& arg) {
    std::string out = text;
    const size_t at = out.find("%1");
    if (at != std::string::npos) out.replace(at, 2, arg);
    return out;
}

// Like the reset's, the journal keeps the Russian text and the player reads it translated.
std::string RebuildMessage(const std::vector<std::string>& damaged, const std::vector<std::string>& missing,
                           const std::vector<std::pair<std::string, std::string>>& keep, Translate tr) {
    std::string out;
    if (!damaged.empty())
        out = Fill(damaged.size() == 1 ? tr(TR_NOOP("Файл %1 повреждён")) : tr(TR_NOOP("Файлы %1 повреждены")),
                   JoinNames(damaged, tr));
    else if (!missing.empty())
        out = Fill(missing.size() == 1 ? tr(TR_NOOP("Нет файла %1")) : tr(TR_NOOP("Нет файлов %1")),
                   JoinNames(missing, tr));
    else
        out = Fill(tr(TR_NOOP("Таблица рейтингов в файлах %1 не согласуется с результатами игроков")),
                   JoinNames({kPlayersFile, kRatingsFile}, tr));
    out +=
        tr(TR_NOOP("; таблица рейтингов построена заново по результатам игроков, их логины, пароли и очки сохранены"));
    std::vector<std::string> kept;
    for (const auto& [from, to] : keep) kept.push_back(to);
    if (!kept.empty())
        out += Fill(kept.size() == 1 ? tr(TR_NOOP(", прежний файл сохранён как %1"))
                                     : tr(TR_NOOP(", прежние файлы сохранены как %1")),
                    JoinNames(kept, tr));
    return out + ".";
}

// The table files built again from the three others, as one change; the table files that are
// there are kept aside first.
void RebuildRatingsFiles(CRegistryLoad& load, const FileState states[5], CPlayerRegistry&& loaded,
                         CPlayerRegistry& reg) {
    load.bRebuilt = true;
    std::vector<std::string> damaged, missing;
    for (int k = 3; k < 5; ++k)
        if (states[k] == FileState::Damaged)
            damaged.push_back(*kPaths[k]);
        else if (states[k] == FileState::Missing)
            missing.push_back(*kPaths[k]);
    const std::vector<CPlayerResults> before = loaded.results;
    RebuildTable(loaded);
    CFileChange change;
    std::vector<std::string> taken;
    bool bKeptAll = true;
    const bool bDisagree = damaged.empty() && missing.empty();
    for (int k = 3; k < 5; ++k) {
        if (!platform::FileExists(*kPaths[k])) continue;
        const bool bBad = bDisagree || states[k] == FileState::Damaged;
        const std::string to = FreeName(*kPaths[k], bBad ? kDamagedSuffix : kReplacedSuffix, taken);
        if (to.empty()) {
            bKeptAll = false;
            continue;
        }
        taken.push_back(to);
        change.keepAside.emplace_back(*kPaths[k], to);
    }
    change.writes = {{kPlayersFile, EncodeStrings(loaded.players)}, {kRatingsFile, EncodeRatings(loaded.ratings)}};
    // The records' rows follow the table; the file as it was is kept first.
    if (loaded.results != before) {
        const std::string to = FreeName(kResultsFile, kDamagedSuffix, taken);
        if (to.empty()) bKeptAll = false;
        if (!to.empty()) change.keepAside.emplace_back(kResultsFile, to);
        change.writes.push_back({kResultsFile, EncodeResults(loaded.results)});
    }
    change.strNote = RebuildMessage(damaged, missing, change.keepAside, Untranslated);
    load.strResetText = RebuildMessage(damaged, missing, change.keepAside, platform::Tr);
    load.bDuplicates = HasDuplicateLogins(loaded);
    reg = std::move(loaded);
    // The game goes on with the table built; never written over a file that could not be kept.
    if (!bKeptAll) {
        load.nWriteError = EEXIST;
        return;
    }
    CommitStartChange(load, change);
}

}  // namespace

CRegistryLoad LoadOrCreateRegistry(CPlayerRegistry& reg) {
    CRegistryLoad load;
    HoldChanges(false);
    const CRecovery rec = RecoverChanges(true);
    load.strRecovered = rec.strNote;
    load.bRecoveryFailed = rec.bFailed;
    load.nRecoveryError = rec.nError;
    load.movedAside = rec.movedAside;
    load.strDamagedJournal = rec.strDamagedJournal;
    load.strDropped = rec.strDropped;
    load.bFinish = rec.bCompleted && !rec.strNote.empty();
    // A committed journal is the truth: while it cannot be completed, the files disagree only
    // because of it. Nothing is checked, reset or written this session; what the change will
    // leave is read from its staged files, or, if that is not whole, nobody is loaded.
    if (rec.bFailed) {
        HoldChanges(true, rec.pendingWrites);
        const auto view = CurrentPath;
        CPlayerRegistry loaded;
        const bool bWhole = ReadResultsFile(view(kResultsFile), loaded.results) == FileState::Loaded &&
                            ReadStringsFile(view(kNamesFile), loaded.names) == FileState::Loaded &&
                            ReadStringsFile(view(kCodesFile), loaded.codes) == FileState::Loaded &&
                            ReadStringsFile(view(kPlayersFile), loaded.players) == FileState::Loaded &&
                            ReadRatingsFile(view(kRatingsFile), loaded.ratings) == FileState::Loaded;
        reg = bWhole && CheckRegistry(loaded).empty() ? std::move(loaded) : FirstRunRegistry();
        return load;
    }

    CPlayerRegistry loaded;
    const FileState states[5] = {
        ReadResultsFile(kResultsFile, loaded.results), ReadStringsFile(kNamesFile, loaded.names),
        ReadStringsFile(kCodesFile, loaded.codes),     ReadStringsFile(kPlayersFile, loaded.players),
        ReadRatingsFile(kRatingsFile, loaded.ratings),
    };
    for (int k = 0; k < 5; ++k)
        if (states[k] == FileState::Damaged)
            load.damaged.push_back(*kPaths[k]);
        else if (states[k] == FileState::Missing && load.strMissing.empty())
            load.strMissing = *kPaths[k];
    // The ratings table follows from the logins and their records: when only it is wrong, it is
    // built again and nobody loses an account.
    const bool bLoginsRead = states[0] == FileState::Loaded && states[1] == FileState::Loaded &&
                             states[2] == FileState::Loaded && CheckLoginFiles(loaded).empty();
    if (bLoginsRead && !TableIsWhole(loaded)) {
        RebuildRatingsFiles(load, states, std::move(loaded), reg);
        return load;
    }
    if (load.damaged.empty() && load.strMissing.empty()) load.disagree = CheckRegistry(loaded);
    if (load.damaged.empty() && load.strMissing.empty() && load.disagree.empty()) {
        load.bDuplicates = HasDuplicateLogins(loaded);
        reg = std::move(loaded);
        return load;
    }

    // A reset, made as one change: whatever is there is kept aside first, so nothing is lost.
    load.bReset = true;
    CFileChange change;
    std::vector<std::string> taken;
    const auto keep = [&](const std::string& path, const std::string& suffix) {
        const std::string to = FreeName(path, suffix, taken);
        if (to.empty()) return false;
        taken.push_back(to);
        change.keepAside.emplace_back(path, to);
        return true;
    };
    bool bKeptAll = true;
    for (const auto* path : kPaths) {
        if (!platform::FileExists(*path)) continue;
        const bool bDamaged = std::find(load.damaged.begin(), load.damaged.end(), *path) != load.damaged.end() ||
                              std::find(load.disagree.begin(), load.disagree.end(), *path) != load.disagree.end();
        bKeptAll = keep(*path, bDamaged ? kDamagedSuffix : kReplacedSuffix) && bKeptAll;
    }
    // Unfinished games and histories belong to the logins of the old files: a new player under
    // the same number must not take one up, inherit its games or save over it.
    std::error_code ec;
    std::vector<std::string> games;
    for (const auto& entry : std::filesystem::directory_iterator(kDataFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (IsUnfinishedName(name) || IsHistoryName(name)) games.push_back(kDataFolder + "/" + name);
    }
    std::sort(games.begin(), games.end());
    for (const auto& path : games) bKeptAll = keep(path, kReplacedSuffix) && bKeptAll;

    reg = FirstRunRegistry();
    change.writes = {{kResultsFile, EncodeResults(reg.results)},
                     {kNamesFile, EncodeStrings(reg.names)},
                     {kCodesFile, EncodeStrings(reg.codes)},
                     {kPlayersFile, EncodeStrings(reg.players)},
                     {kRatingsFile, EncodeRatings(reg.ratings)}};
    change.strNote = ResetMessage(load, change.keepAside, Untranslated);
    load.strResetText = ResetMessage(load, change.keepAside, platform::Tr);
    if (!bKeptAll) {
        // Never write over a file that could not be kept.
        load.nWriteError = EEXIST;
        return load;
    }
    CommitStartChange(load, change);
    return load;
}

std::vector<std::string> RegistryLoadMessages(const CRegistryLoad& load) {
    std::vector<std::string> out;
    if (!load.strRecovered.empty()) out.push_back(load.strRecovered);
    for (const auto& kept : load.movedAside) out.push_back(MovedAsideMessage(kept));
    if (!load.strDamagedJournal.empty()) out.push_back(load.strDamagedJournal);
    if (!load.strDropped.empty()) out.push_back(load.strDropped);
    if (load.bRecoveryFailed)
        out.push_back(
            platform::TrFormat("Не удалось завершить прерванную запись файлов игроков в папке %s (%s). Файлы "
                               "не изменены; до перезапуска игра идёт без записи.",
                               kDataFolder, platform::SystemErrorReason(load.nRecoveryError)));
    if (load.bReset || load.bRebuilt) {
        if (load.nWriteError != 0) {
            out.push_back(ChangeFailedMessage(load.bRebuilt
                                                  ? platform::Tr("Таблица рейтингов построена заново, но не сохранена")
                                                  : platform::Tr("Список игроков не сохранён"),
                                              load.nWriteError));
        } else if (!load.strResetText.empty()) {
            out.push_back(load.strResetText);
        }
        if (load.nPendingError != 0) out.push_back(ChangePendingMessage(load.nPendingError));
    }
    if (load.bDuplicates)
        out.push_back(
            platform::TrFormat("В файле %s есть повторяющиеся логины; вход выполняется по первой записи.", kNamesFile));
    return out;
}

std::string WriteErrorReason(int error) { return platform::SystemErrorReason(error); }

std::string ChangeFailedMessage(const std::string& what, int error) {
    // TRANSLATORS: what was not saved, then why.
    return platform::TrFormat("%s: %s.", what, WriteErrorReason(error));
}

std::string ChangePendingMessage(int error) {
    // Completed before anything else is written: by the next change or save, or the next start.
    return platform::TrFormat(
        "Файлы игроков записаны не до конца (%s); запись будет завершена перед следующей записью "
        "или при следующем запуске.",
        WriteErrorReason(error));
}

}  // namespace players
