#include "players/Journal.h"

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/File.h"
#include "platform/SysError.h"
#include "platform/Tr.h"
#include "players/Registry.h"

namespace players {
namespace {

// The first kind had no sizes, fingerprints or appends; both are read.
const char kMagic1[4] = {'K', 'J', '1', '\n'};
const char kMagic[4] = {'K', 'J', '2', '\n'};
constexpr size_t kMaxAppendBytes = 1u << 20;
constexpr size_t kHashBytes = crypto_generichash_BYTES;
// A removal checks bytes up to the size of the largest saved game.
constexpr size_t kMaxFingerprintedBytes = 16u << 20;

void Checksum(uint8_t* out, const uint8_t* data, size_t n) {
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    crypto_generichash(out, kHashBytes, data, n, nullptr, 0);
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InFolder(const std::string& name) { return kDataFolder + "/" + name; }

// A journal may only name files inside the data folder.
bool PlainName(const std::string& name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void PutText(std::vector<uint8_t>& out, const std::string& s) {
    PutU32(out, static_cast<uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t end;
    size_t at = 0;
    bool U32(uint32_t& v) {
        if (end - at < 4) return false;
        v = 0;
        for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(bytes[at + k]) << (8 * k);
        at += 4;
        return true;
    }
    bool Text(std::string& s) {
        uint32_t n = 0;
        if (!U32(n) || end - at < n) return false;
        s.assign(reinterpret_cast<const char*>(bytes.data() + at), n);
        at += n;
        return true;
    }
};

constexpr int kAttempts = 3;  // a transient fault of the disk gets this many tries
bool g_bHeld = false;

// An obstacle under a name the change uses goes aside; false when it could not be moved.
bool ClearObstacle(const std::string& path, std::vector<std::string>& movedAside) {
    if (!platform::FileExists(path) || platform::IsRegularFile(path)) return true;
    const std::string kept = KeepAside(path, kDamagedSuffix);
    if (kept.empty()) return false;
    movedAside.push_back(kept);
    return true;
}

enum class Match { Same, Other, Unread };
Match SameBytes(const std::string& path, const std::string& fingerprint) {
    if (fingerprint.empty()) return Match::Same;
    const auto bytes = platform::ReadFileWhole(path, kMaxFingerprintedBytes);
    if (!bytes) return platform::LastFileError() == EFBIG ? Match::Other : Match::Unread;
    return Fingerprint(*bytes) == fingerprint ? Match::Same : Match::Other;
}

// Does one step, or skips it when an earlier run already did it: a staged file that is gone
// has been renamed, a kept-aside name that exists has been taken, and a keep-aside before a
// rename already done was done (its name holds the change's new file now).
// bFresh: the change's own first run, which saw the files a moment ago under the folder's lock.
bool ApplyStep(const CJournalStep& step, bool bLaterDone, bool bFresh, std::vector<std::string>& movedAside) {
    const std::string from = InFolder(step.from);
    if (!platform::FileExists(from)) return true;
    switch (step.kind) {
        case CJournalStep::Keep: {
            const std::string to = InFolder(step.to);
            if (bLaterDone || platform::FileExists(to)) return true;
            return platform::RenameFile(from, to) && platform::SyncFolder(kDataFolder);
        }
        case CJournalStep::Replace: {
            // A staged name taken by something else: its bytes are gone, the rest goes ahead.
            if (!platform::IsRegularFile(from)) return ClearObstacle(from, movedAside);
            const std::string to = InFolder(step.to);
            if (!ClearObstacle(to, movedAside)) return false;
            return platform::RenameFile(from, to) && platform::SyncFolder(kDataFolder);
        }
        case CJournalStep::Append: {
            // Added once: a file of the size before gets the bytes, one of the size after has
            // them, any other is not the file the change saw.
            const auto info = platform::FileInfo(from);
            if (!info || !info->bRegular || info->nSize != step.nSize) return true;
            const std::vector<uint8_t> bytes(step.data.begin(), step.data.end());
            return platform::AppendToFileAt(from, bytes, step.nSize) || platform::LastFileError() == ESTALE;
        }
        case CJournalStep::Remove:
            if (!platform::IsRegularFile(from)) return ClearObstacle(from, movedAside);
            if (bFresh) return platform::RemoveFile(from) && platform::SyncFolder(kDataFolder);
            switch (SameBytes(from, step.to)) {
                case Match::Other: return true;  // a newer file: not the change's to remove
                case Match::Unread: return false;
                case Match::Same: break;
            }
            return platform::RemoveFile(from) && platform::SyncFolder(kDataFolder);
    }
    return false;
}

bool ApplySteps(const std::vector<CJournalStep>& steps, std::vector<std::string>& movedAside, bool bFresh = false) {
    // Whether a rename after step k is done already, for the keep-asides before it.
    std::vector<bool> laterDone(steps.size() + 1, false);
    for (size_t k = steps.size(); k-- > 0;)
        laterDone[k] = laterDone[k + 1] ||
                       (steps[k].kind == CJournalStep::Replace && !platform::FileExists(InFolder(steps[k].from)));
    for (size_t k = 0; k < steps.size(); ++k)
        if (!ApplyStep(steps[k], laterDone[k + 1], bFresh, movedAside)) return false;
    return true;
}

void RemoveQuietly(const std::vector<std::string>& temporaries) {
    // Our own fresh files, never data: their removal is no change to count.
    for (const auto& t : temporaries) std::remove(t.c_str());
}

int ErrorOr(int fallback) { return platform::LastFileError() != 0 ? platform::LastFileError() : fallback; }

std::vector<std::string> TemporariesInFolder() {
    std::error_code ec;
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(kDataFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (platform::IsTemporaryName(name)) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The journal's body read without its checksum, for naming what a damaged one held.
bool ReadBody(const std::vector<uint8_t>& bytes, size_t body, std::vector<CJournalStep>& steps, std::string& note);

}  // namespace

std::vector<uint8_t> EncodeJournal(const std::vector<CJournalStep>& steps, const std::string& note, int nVersion) {
    const char* magic = nVersion == 1 ? kMagic1 : kMagic;
    std::vector<uint8_t> out(magic, magic + sizeof kMagic);
    PutU32(out, static_cast<uint32_t>(steps.size()));
    for (const auto& s : steps) {
        out.push_back(static_cast<uint8_t>(s.kind));
        PutText(out, s.from);
        PutText(out, s.to);
        if (nVersion == 1) continue;
        PutU32(out, static_cast<uint32_t>(s.nSize));
        PutU32(out, static_cast<uint32_t>(s.nSize >> 32));
        PutText(out, s.data);
    }
    PutText(out, note);
    uint8_t hash[kHashBytes];
    Checksum(hash, out.data(), out.size());
    out.insert(out.end(), hash, hash + sizeof hash);
    return out;
}

namespace {
bool ReadBody(const std::vector<uint8_t>& bytes, size_t body, std::vector<CJournalStep>& steps, std::string& note) {
    Reader r{bytes, body, sizeof kMagic};
    const bool bFirstKind = std::memcmp(bytes.data(), kMagic1, sizeof kMagic1) == 0;
    const auto hex = [](const std::string& t) {
        return t.size() == kFingerprintChars && t.find_first_not_of("0123456789abcdef") == std::string::npos;
    };
    uint32_t n = 0;
    if (!r.U32(n) || n > (body - r.at) / 9) return false;  // a step takes at least 9 bytes
    std::vector<CJournalStep> loaded(n);
    for (auto& s : loaded) {
        if (r.at >= body) return false;
        const uint8_t kind = bytes[r.at++];
        if (kind < CJournalStep::Keep || kind > (bFirstKind ? CJournalStep::Remove : CJournalStep::Append))
            return false;
        s.kind = static_cast<CJournalStep::Kind>(kind);
        if (!r.Text(s.from) || !r.Text(s.to) || !PlainName(s.from)) return false;
        if (!bFirstKind) {
            uint32_t lo = 0, hi = 0;
            if (!r.U32(lo) || !r.U32(hi) || !r.Text(s.data)) return false;
            s.nSize = uint64_t{hi} << 32 | lo;
        }
        switch (s.kind) {
            case CJournalStep::Keep:
                if (!PlainName(s.to) || !s.data.empty()) return false;
                break;
            case CJournalStep::Replace:
                if (!PlainName(s.to) || (!s.data.empty() && !hex(s.data))) return false;
                break;
            case CJournalStep::Remove:
                if ((!s.to.empty() && !hex(s.to)) || !s.data.empty()) return false;
                break;
            case CJournalStep::Append:
                if (!s.to.empty() || s.data.size() > kMaxAppendBytes) return false;
                break;
        }
    }
    std::string text;
    if (!r.Text(text) || r.at != body) return false;
    steps = std::move(loaded);
    note = std::move(text);
    return true;
}
}  // namespace

std::vector<uint8_t> JournalChecksum(const uint8_t* body, size_t n) {
    std::vector<uint8_t> hash(kHashBytes);
    Checksum(hash.data(), body, n);
    return hash;
}

std::string Fingerprint(const std::vector<uint8_t>& bytes) {
    uint8_t hash[kFingerprintChars / 2];
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    crypto_generichash(hash, sizeof hash, bytes.data(), bytes.size(), nullptr, 0);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : hash) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

bool ParseJournal(const std::vector<uint8_t>& bytes, std::vector<CJournalStep>& steps, std::string& note) {
    if (bytes.size() < sizeof kMagic + 4 + 4 + kHashBytes || bytes.size() > kMaxJournalBytes) return false;
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 &&
        std::memcmp(bytes.data(), kMagic1, sizeof kMagic1) != 0)
        return false;
    const size_t body = bytes.size() - kHashBytes;
    uint8_t hash[kHashBytes];
    Checksum(hash, bytes.data(), body);
    if (sodium_memcmp(hash, bytes.data() + body, kHashBytes) != 0) return false;
    return ReadBody(bytes, body, steps, note);
}

namespace {

// Completes a journal left by an earlier change, retrying; false when it is still there.
bool CompletePending(CChangeResult& result) {
    if (!platform::FileExists(kJournalFile)) return true;
    CRecovery rec = RecoverChanges();
    result.movedAside.insert(result.movedAside.end(), rec.movedAside.begin(), rec.movedAside.end());
    result.strDropped = rec.strDropped;
    if (!rec.bFailed && !platform::FileExists(kJournalFile)) return true;
    result.bWaited = true;
    result.nError = rec.nError != 0 ? rec.nError : ErrorOr(EIO);
    return false;
}

}  // namespace

CChangeResult CommitChange(const CFileChange& change) {
    CChangeResult result;
    if (g_bHeld) {
        result.bHeld = true;
        return result;
    }
    // A change that an earlier failure left half done goes first; nothing new on top of it.
    if (!CompletePending(result)) return result;
    std::vector<CJournalStep> steps;
    for (const auto& [file, keptAs] : change.keepAside)
        steps.push_back({CJournalStep::Keep, BaseName(file), BaseName(keptAs)});
    std::vector<std::string> temporaries;
    // Until the journal is in place a failure leaves nothing behind: the change did not happen.
    const auto notMade = [&] {
        result.nError = ErrorOr(EIO);
        RemoveQuietly(temporaries);
        return result;
    };
    for (const auto& w : change.writes) {
        std::string tmp;
        if (!platform::WriteTemporaryFile(w.path, w.bytes, tmp)) return notMade();
        temporaries.push_back(tmp);
        steps.push_back({CJournalStep::Replace, BaseName(tmp), BaseName(w.path), w.bytes.size(), Fingerprint(w.bytes)});
    }
    for (const auto& a : change.appends)
        steps.push_back(
            {CJournalStep::Append, BaseName(a.path), {}, a.nAt, std::string(a.bytes.begin(), a.bytes.end())});
    for (const auto& file : change.removals) {
        if (!platform::FileExists(file)) continue;  // nothing to remove, and nothing newer may go
        std::string fingerprint;
        const auto known = std::find_if(change.knownPrints.begin(), change.knownPrints.end(),
                                        [&](const auto& p) { return p.first == file; });
        if (known != change.knownPrints.end() && platform::IsRegularFile(file)) {
            fingerprint = known->second;
        } else if (platform::IsRegularFile(file)) {
            const auto bytes = platform::ReadFileWhole(file, kMaxFingerprintedBytes);
            if (bytes) fingerprint = Fingerprint(*bytes);
        }
        steps.push_back({CJournalStep::Remove, BaseName(file), fingerprint});
    }
    if (steps.empty()) {
        result.bSaved = true;
        return result;
    }

    // One rename or one removal is a unit by itself.
    if (steps.size() == 1 && (steps[0].kind == CJournalStep::Replace || steps[0].kind == CJournalStep::Remove)) {
        const std::string from = InFolder(steps[0].from);
        const bool bReplace = steps[0].kind == CJournalStep::Replace;
        if (bReplace) {
            if (!ClearObstacle(InFolder(steps[0].to), result.movedAside)) return notMade();
            if (!platform::RenameFile(from, InFolder(steps[0].to))) return notMade();
        } else if (!platform::IsRegularFile(from)) {
            if (!ClearObstacle(from, result.movedAside)) return notMade();
            result.bSaved = true;
            return result;
        } else if (!platform::RemoveFile(from)) {
            return notMade();
        }
        result.bSaved = true;
        // The rename is done; a lost folder flush only risks the order on a power cut.
        if (!platform::SyncFolder(kDataFolder)) {
            result.bUnconfirmed = true;
            result.nError = ErrorOr(EIO);
        }
        return result;
    }
    std::string journalTmp;
    if (!platform::WriteTemporaryFile(kJournalFile, EncodeJournal(steps, change.strNote), journalTmp)) return notMade();
    if (!platform::RenameFile(journalTmp, kJournalFile)) {
        temporaries.push_back(journalTmp);
        return notMade();
    }
    // From here on the change is made: the journal is in place, and what fails now the next
    // change or start completes before anything else is written. Its temporary files are never
    // removed before that.
    result.bSaved = true;
    const auto pending = [&] {
        result.bPending = true;
        result.nError = ErrorOr(EIO);
        return result;
    };
    if (!platform::SyncFolder(kDataFolder) || !ApplySteps(steps, result.movedAside, true)) return pending();
    // A change with something to say keeps its journal until it has been said.
    if (!change.strNote.empty()) return result;
    if (!platform::RemoveFile(kJournalFile)) return pending();
    platform::SyncFolder(kDataFolder);
    return result;
}

void FinishChange() {
    if (platform::FileExists(kJournalFile) && platform::RemoveFile(kJournalFile)) platform::SyncFolder(kDataFolder);
}

namespace {
std::vector<std::pair<std::string, std::string>> g_heldWrites;
}

void HoldChanges(bool bHold, std::vector<std::pair<std::string, std::string>> pendingWrites) {
    g_bHeld = bHold;
    g_heldWrites = bHold ? std::move(pendingWrites) : decltype(g_heldWrites){};
}
bool ChangesHeld() { return g_bHeld; }

std::string CurrentPath(const std::string& path) {
    for (const auto& [file, staged] : g_heldWrites)
        if (file == path) return staged;
    return path;
}

namespace {

// A journal under its name that is not whole was damaged after its commit (it is written
// under a temporary name first): it and the staged files go aside, and what it held is said.
void KeepDamagedJournal(const std::vector<uint8_t>* bytes, CRecovery& rec) {
    const std::string kept = KeepAside(kJournalFile, kDamagedSuffix);
    if (kept.empty()) {
        rec.bFailed = true;
        rec.nError = ErrorOr(EIO);
        return;
    }
    std::vector<std::string> staged;
    for (const auto& name : TemporariesInFolder()) {
        const std::string path = InFolder(name);
        if (platform::IsRegularFile(path) && !KeepAside(path, kDamagedSuffix).empty()) staged.push_back(name);
    }
    std::string text = platform::TrFormat("Журнал записи %s повреждён и сохранён как %s", kJournalFile, kept);
    if (!staged.empty()) text += platform::TrFormat(" (с временными файлами, окончание %s)", kDamagedSuffix);
    std::vector<CJournalStep> steps;
    std::string note;
    std::vector<std::string> targets;
    if (bytes != nullptr && bytes->size() >= sizeof kMagic + kHashBytes &&
        (std::memcmp(bytes->data(), kMagic, sizeof kMagic) == 0 ||
         std::memcmp(bytes->data(), kMagic1, sizeof kMagic1) == 0) &&
        ReadBody(*bytes, bytes->size() - kHashBytes, steps, note))
        for (const auto& s : steps)
            if (s.kind == CJournalStep::Replace && !platform::IsTemporaryName(s.to)) targets.push_back(s.to);
    if (!targets.empty()) {
        std::string files;
        for (size_t k = 0; k < targets.size(); ++k) files += (k == 0 ? "" : ", ") + targets[k];
        text += platform::TrFormat("; не завершена запись файлов %s", files);
    }
    rec.strDamagedJournal = text + ".";
}

}  // namespace

namespace {

CRecovery& SweepTemporaries(const std::vector<std::string>& named, CRecovery& rec);

// Whether a committed change has replaced a file yet. Its renames go in order, so only the
// first one's staged file tells: there, none; gone, either renamed (the file holds its bytes)
// or lost. A journal of the earlier kind cannot tell the two apart and counts it as begun.
bool Begun(const std::vector<CJournalStep>& steps) {
    for (const auto& s : steps) {
        if (s.kind != CJournalStep::Replace) continue;
        if (platform::FileExists(InFolder(s.from))) return false;
        if (s.data.empty()) return true;
        const std::string to = InFolder(s.to);
        const auto info = platform::FileInfo(to);
        if (!info || !info->bRegular || info->nSize != s.nSize) return false;
        const auto bytes = platform::ReadFileWhole(to, s.nSize);
        return bytes && Fingerprint(*bytes) == s.data;
    }
    return true;  // no file to replace
}

// Whether every staged file is there, a plain file, with the size and bytes the journal
// recorded; missing names the first that is not.
bool StagedWhole(const std::vector<CJournalStep>& steps, std::string& missing) {
    for (const auto& s : steps) {
        if (s.kind != CJournalStep::Replace) continue;
        const std::string from = InFolder(s.from);
        bool bWhole = platform::IsRegularFile(from);
        if (bWhole && !s.data.empty()) {
            const auto info = platform::FileInfo(from);
            bWhole = info && info->nSize == s.nSize;
            if (bWhole) {
                const auto bytes = platform::ReadFileWhole(from, s.nSize);
                bWhole = bytes && Fingerprint(*bytes) == s.data;
            }
        }
        if (!bWhole) {
            missing = s.from;
            return false;
        }
    }
    return true;
}

// Puts back what the change kept aside (none of its files has been replaced), then removes its
// journal; the staged files go with the other temporaries. A failure leaves the journal for
// the next start, which does the same again.
void DropChange(const std::vector<CJournalStep>& steps, const std::string& missing, CRecovery& rec) {
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (it->kind != CJournalStep::Keep) continue;
        const std::string from = InFolder(it->from), to = InFolder(it->to);
        if (platform::FileExists(from) || !platform::FileExists(to)) continue;
        if (!platform::RenameFile(to, from) || !platform::SyncFolder(kDataFolder)) {
            rec.bFailed = true;
            rec.nError = ErrorOr(EIO);
            return;
        }
    }
    if (!platform::RemoveFile(kJournalFile) || !platform::SyncFolder(kDataFolder)) {
        rec.bFailed = true;
        rec.nError = ErrorOr(EIO);
        return;
    }
    std::string files;
    for (const auto& s : steps)
        if (s.kind == CJournalStep::Replace && !platform::IsTemporaryName(s.to))
            files += (files.empty() ? "" : ", ") + s.to;
    rec.strDropped = platform::TrFormat(
        "Прерванная запись файлов %s не завершена: её временный файл %s пропал или повреждён. Изменение "
        "отменено целиком, файлы остались такими, какими были до него.",
        files, missing);
}

}  // namespace

CRecovery RecoverChanges(bool bKeepNoted) {
    CRecovery rec;
    std::vector<std::string> named;  // staged files of a journal that stays
    if (platform::FileExists(kJournalFile) && !platform::IsRegularFile(kJournalFile)) {
        if (!ClearObstacle(kJournalFile, rec.movedAside)) {
            rec.bFailed = true;
            rec.nError = ErrorOr(EIO);
            return rec;
        }
    } else if (platform::FileExists(kJournalFile)) {
        std::vector<CJournalStep> steps;
        std::string note;
        const auto bytes = platform::ReadFileWhole(kJournalFile, kMaxJournalBytes);
        if (!bytes || !ParseJournal(*bytes, steps, note)) {
            KeepDamagedJournal(bytes ? &*bytes : nullptr, rec);
            return rec;
        }
        // None of its files replaced and one of them missing or wrong: dropped whole.
        std::string missing;
        if (!Begun(steps) && !StagedWhole(steps, missing)) {
            DropChange(steps, missing, rec);
            if (rec.bFailed) return rec;
            return SweepTemporaries({}, rec);
        }
        bool bDone = false;
        for (int attempt = 0; attempt < kAttempts && !bDone; ++attempt) bDone = ApplySteps(steps, rec.movedAside);
        if (!bDone) {
            rec.bFailed = true;
            rec.nError = ErrorOr(EIO);
            // Its staged files are still needed; they show what the files will hold.
            for (const auto& s : steps)
                if (s.kind == CJournalStep::Replace && platform::IsRegularFile(InFolder(s.from)))
                    rec.pendingWrites.emplace_back(InFolder(s.to), InFolder(s.from));
                else if (s.kind == CJournalStep::Remove && SameBytes(InFolder(s.from), s.to) == Match::Same)
                    rec.pendingWrites.emplace_back(InFolder(s.from), std::string());  // as good as gone
            return rec;
        }
        rec.bCompleted = true;
        rec.strNote = std::move(note);
        if (!(bKeepNoted && !rec.strNote.empty())) {
            bool bRemoved = false;
            for (int attempt = 0; attempt < kAttempts && !bRemoved; ++attempt)
                bRemoved = platform::RemoveFile(kJournalFile) && platform::SyncFolder(kDataFolder);
            if (!bRemoved && platform::FileExists(kJournalFile)) {
                rec.bFailed = true;
                rec.nError = ErrorOr(EIO);
                return rec;
            }
        }
        // A journal kept for its note (FinishChange) names only staged files already renamed.
        for (const auto& s : steps) named.push_back(s.from);
    }
    return SweepTemporaries(named, rec);
}

namespace {

CRecovery& SweepTemporaries(const std::vector<std::string>& named, CRecovery& rec) {
    std::vector<std::string> stale;
    for (const auto& name : TemporariesInFolder())
        if (std::find(named.begin(), named.end(), name) == named.end()) stale.push_back(InFolder(name));
    for (const auto& path : stale) {
        if (platform::IsRegularFile(path))
            platform::RemoveFile(path);
        else
            ClearObstacle(path, rec.movedAside);
    }
    if (!stale.empty()) platform::SyncFolder(kDataFolder);
    return rec;
}

}  // namespace

std::string ChangeFailedReason(const CChangeResult& result) {
    if (result.bHeld)
        return platform::Tr("запись отключена до перезапуска, пока не завершена прерванная запись файлов игроков");
    const std::string reason = platform::SystemErrorReason(result.nError);
    if (result.bWaited) return platform::TrFormat("не удалось завершить прерванную запись файлов игроков (%s)", reason);
    return reason;
}

std::string MovedAsideMessage(const std::string& keptAs) {
    const std::string name = keptAs.substr(0, keptAs.rfind(kDamagedSuffix));
    return platform::TrFormat(
        "На месте файла %s было не то, что ожидалось (папка, ссылка или устройство); оно сохранено как %s.", name,
        keptAs);
}

std::string UnconfirmedMessage(const std::string& written, int error) {
    return platform::TrFormat("%s, но диск не подтвердил запись (%s); при сбое питания она может пропасть.", written,
                              platform::SystemErrorReason(error));
}

std::vector<std::string> ChangeNotes(const CChangeResult& result, const std::string& written) {
    std::vector<std::string> out;
    if (!result.strDropped.empty()) out.push_back(result.strDropped);
    for (const auto& kept : result.movedAside) out.push_back(MovedAsideMessage(kept));
    if (result.bSaved && result.bUnconfirmed) out.push_back(UnconfirmedMessage(written, result.nError));
    return out;
}

}  // namespace players
