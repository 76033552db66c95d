#include "players/Journal.h"

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/File.h"
#include "players/Registry.h"

namespace players {
namespace {

const char kMagic[4] = {'K', 'J', '1', '\n'};
constexpr size_t kHashBytes = crypto_generichash_BYTES;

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

// Does one step, or skips it when an earlier run already did it: a temporary file that is gone
// has been renamed, a kept-aside name that exists has been taken.
bool ApplyStep(const CJournalStep& step) {
    const std::string from = InFolder(step.from);
    if (!platform::FileExists(from)) return true;
    switch (step.kind) {
        case CJournalStep::Keep: {
            const std::string to = InFolder(step.to);
            if (platform::FileExists(to)) return true;
            return platform::RenameFile(from, to) && platform::SyncFolder(kDataFolder);
        }
        case CJournalStep::Replace:
            return platform::RenameFile(from, InFolder(step.to)) && platform::SyncFolder(kDataFolder);
        case CJournalStep::Remove: return platform::RemoveFile(from) && platform::SyncFolder(kDataFolder);
    }
    return false;
}

bool ApplySteps(const std::vector<CJournalStep>& steps) {
    for (const auto& step : steps)
        if (!ApplyStep(step)) return false;
    return true;
}

void RemoveQuietly(const std::vector<std::string>& temporaries) {
    // Our own fresh files, never data: their removal is no change to count.
    for (const auto& t : temporaries) std::remove(t.c_str());
}

}  // namespace

std::vector<uint8_t> EncodeJournal(const std::vector<CJournalStep>& steps, const std::string& note) {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    PutU32(out, static_cast<uint32_t>(steps.size()));
    for (const auto& s : steps) {
        out.push_back(static_cast<uint8_t>(s.kind));
        PutText(out, s.from);
        PutText(out, s.to);
    }
    PutText(out, note);
    uint8_t hash[kHashBytes];
    Checksum(hash, out.data(), out.size());
    out.insert(out.end(), hash, hash + sizeof hash);
    return out;
}

bool ParseJournal(const std::vector<uint8_t>& bytes, std::vector<CJournalStep>& steps, std::string& note) {
    if (bytes.size() < sizeof kMagic + 4 + 4 + kHashBytes || bytes.size() > kMaxJournalBytes) return false;
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
    const size_t body = bytes.size() - kHashBytes;
    uint8_t hash[kHashBytes];
    Checksum(hash, bytes.data(), body);
    if (sodium_memcmp(hash, bytes.data() + body, kHashBytes) != 0) return false;
    Reader r{bytes, body, sizeof kMagic};
    uint32_t n = 0;
    if (!r.U32(n) || n > (body - r.at) / 9) return false;  // a step takes at least 9 bytes
    std::vector<CJournalStep> loaded(n);
    for (auto& s : loaded) {
        if (r.at >= body) return false;
        const uint8_t kind = bytes[r.at++];
        if (kind < CJournalStep::Keep || kind > CJournalStep::Remove) return false;
        s.kind = static_cast<CJournalStep::Kind>(kind);
        if (!r.Text(s.from) || !r.Text(s.to) || !PlainName(s.from)) return false;
        if (s.kind != CJournalStep::Remove && !PlainName(s.to)) return false;
    }
    std::string text;
    if (!r.Text(text) || r.at != body) return false;
    steps = std::move(loaded);
    note = std::move(text);
    return true;
}

CChangeResult CommitChange(const CFileChange& change) {
    CChangeResult result;
    // A change that an earlier failure left half done goes first; nothing new on top of it.
    if (platform::FileExists(kJournalFile)) {
        const CRecovery rec = RecoverChanges();
        if (rec.bFailed || platform::FileExists(kJournalFile)) {
            result.nError = platform::LastFileError() != 0 ? platform::LastFileError() : EIO;
            return result;
        }
    }
    std::vector<CJournalStep> steps;
    for (const auto& [file, keptAs] : change.keepAside)
        steps.push_back({CJournalStep::Keep, BaseName(file), BaseName(keptAs)});
    std::vector<std::string> temporaries;
    // Until the journal is in place a failure leaves nothing behind: the change did not happen.
    const auto notMade = [&] {
        result.nError = platform::LastFileError();
        RemoveQuietly(temporaries);
        return result;
    };
    for (const auto& w : change.writes) {
        std::string tmp;
        if (!platform::WriteTemporaryFile(w.path, w.bytes, tmp)) return notMade();
        temporaries.push_back(tmp);
        steps.push_back({CJournalStep::Replace, BaseName(tmp), BaseName(w.path)});
    }
    for (const auto& file : change.removals) steps.push_back({CJournalStep::Remove, BaseName(file), {}});

    // One rename is a unit by itself.
    if (steps.size() == 1 && steps[0].kind == CJournalStep::Replace) {
        if (!platform::RenameFile(InFolder(steps[0].from), InFolder(steps[0].to))) return notMade();
        result.bSaved = true;
        // The rename is done; a lost folder flush only risks the order on a power cut.
        if (!platform::SyncFolder(kDataFolder)) result.nError = platform::LastFileError();
        return result;
    }
    std::string journalTmp;
    if (!platform::WriteTemporaryFile(kJournalFile, EncodeJournal(steps, change.strNote), journalTmp)) return notMade();
    if (!platform::RenameFile(journalTmp, kJournalFile)) {
        temporaries.push_back(journalTmp);
        return notMade();
    }
    // From here on the change is made: the journal is in place, and what fails now the next
    // start (or change) completes. Its temporary files are never removed before that.
    result.bSaved = true;
    const auto pending = [&] {
        result.bPending = true;
        result.nError = platform::LastFileError();
        return result;
    };
    if (!platform::SyncFolder(kDataFolder) || !ApplySteps(steps)) return pending();
    // A change with something to say keeps its journal until it has been said.
    if (!change.strNote.empty()) return result;
    if (!platform::RemoveFile(kJournalFile)) return pending();
    platform::SyncFolder(kDataFolder);
    return result;
}

void FinishChange() {
    if (platform::FileExists(kJournalFile) && platform::RemoveFile(kJournalFile)) platform::SyncFolder(kDataFolder);
}

CRecovery RecoverChanges(bool bKeepNoted) {
    CRecovery rec;
    if (platform::FileExists(kJournalFile)) {
        std::vector<CJournalStep> steps;
        std::string note;
        const auto bytes = platform::ReadFileWhole(kJournalFile, kMaxJournalBytes);
        if (bytes && ParseJournal(*bytes, steps, note)) {
            if (!ApplySteps(steps)) {
                rec.bFailed = true;
                return rec;  // its temporary files are still needed
            }
            rec.bCompleted = true;
            rec.strNote = std::move(note);
            if (bKeepNoted && !rec.strNote.empty()) return rec;  // FinishChange, once it has been shown
        }
        // A journal that is not whole was never committed: its change did not happen.
        if (!platform::RemoveFile(kJournalFile) || !platform::SyncFolder(kDataFolder)) {
            rec.bFailed = true;
            return rec;
        }
    }
    std::error_code ec;
    std::vector<std::string> stale;
    for (const auto& entry : std::filesystem::directory_iterator(kDataFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (platform::IsTemporaryName(name)) stale.push_back(InFolder(name));
    }
    for (const auto& path : stale) platform::RemoveFile(path);
    if (!stale.empty()) platform::SyncFolder(kDataFolder);
    return rec;
}

}  // namespace players
