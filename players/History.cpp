#include "players/History.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/File.h"
#include "search/Board.h"
#include "search/Rules.h"

namespace players {
namespace {

const std::string kHistoryPrefix = "History ";
constexpr uint8_t kMagic[6] = {'K', 'M', 'H', 'I', 'S', 'T'};
constexpr uint16_t kVersion = 1;
constexpr size_t kMaxLoginBytes = 64;
constexpr size_t kBallBytes = 7;
constexpr size_t kFixedRecordBytes = 4 * 4 + 8 + 2;
// A free game's marks follow its balls: 'F', the opponent, the side that began (1 the player,
// 2 the other), the rule. The rated game's records have none and keep their bytes.
constexpr size_t kFreeBytes = 4;
constexpr uint8_t kFreeTag = 'F';
constexpr size_t kMaxRecordBytes = kFixedRecordBytes + 25 * 25 * kBallBytes + kFreeBytes;
constexpr int32_t kMaxOpponent = 63, kMaxRule = 15;
constexpr int kMinSide = 5, kMaxSide = 25;

uint32_t Crc32(const uint8_t* p, size_t n) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void Put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

// A bounds-checked little-endian reader; a read past the end sets the failure and yields 0.
struct CReader {
    const std::vector<uint8_t>& data;
    size_t pos;
    size_t end;
    bool bFailed = false;
    uint64_t Get(int bytes) {
        if (end - pos < static_cast<size_t>(bytes)) {
            bFailed = true;
            pos = end;
            return 0;
        }
        uint64_t v = 0;
        for (int k = 0; k < bytes; ++k) v |= static_cast<uint64_t>(data[pos + k]) << (8 * k);
        pos += bytes;
        return v;
    }
    int32_t Int() { return static_cast<int32_t>(static_cast<uint32_t>(Get(4))); }
};

bool ParseRecord(const std::vector<uint8_t>& data, size_t at, size_t n, CKeptGame& out) {
    CReader r{data, at, at + n};
    CKeptGame g;
    g.nWidth = r.Int();
    g.nHeight = r.Int();
    g.nLevel = r.Int();
    const int32_t result = r.Int();
    g.nDate = static_cast<int64_t>(r.Get(8));
    const uint32_t count = static_cast<uint32_t>(r.Get(2));
    if (r.bFailed || result < 0 || result > 3 || g.nLevel < -1 || g.nLevel > 5) return false;
    if (g.nWidth < kMinSide || g.nWidth > kMaxSide || g.nHeight < kMinSide || g.nHeight > kMaxSide) return false;
    if (count > static_cast<uint32_t>(g.nWidth * g.nHeight)) return false;
    const size_t left = r.end - r.pos;
    if (left < count * kBallBytes) return false;
    const size_t tail = left - count * kBallBytes;
    if (tail != 0 && tail != kFreeBytes) return false;
    g.result = static_cast<EGameResult>(result);
    g.balls.resize(count);
    for (CKeptBall& b : g.balls) {
        b.x = static_cast<int32_t>(r.Get(1));
        b.y = static_cast<int32_t>(r.Get(1));
        const auto side = r.Get(1);
        if (side != 1 && side != 2) return false;
        b.bPlayer = side == 1 ? 1 : 0;
        b.nTimeMs = r.Int();
    }
    if (tail == kFreeBytes) {
        const auto tag = r.Get(1), opponent = r.Get(1), first = r.Get(1), rule = r.Get(1);
        if (tag != kFreeTag || opponent > kMaxOpponent || (first != 1 && first != 2) || rule > kMaxRule) return false;
        g.free = CKeptGame::CFreeMark{static_cast<int32_t>(opponent), first == 2};
        g.nRule = static_cast<int32_t>(rule);
    }
    if (r.bFailed || !CheckKeptGame(g)) return false;
    out = std::move(g);
    return true;
}

// Whether a whole record of this kind starts at pos: its length and first fields plausible
// (cheap, so that a scan past a damaged stretch tries every byte), then its checksum and game.
bool RecordAt(const std::vector<uint8_t>& data, size_t pos, CKeptGame& out, size_t& recordBytes) {
    if (data.size() - pos < 8 + kFixedRecordBytes) return false;
    CReader r{data, pos, data.size()};
    const auto n = static_cast<size_t>(r.Get(4));
    const auto sum = static_cast<uint32_t>(r.Get(4));
    const size_t rest = n < kFixedRecordBytes ? 1 : (n - kFixedRecordBytes) % kBallBytes;
    if (n < kFixedRecordBytes || n > kMaxRecordBytes || (rest != 0 && rest != kFreeBytes) || r.end - r.pos < n)
        return false;
    CReader head{data, r.pos, r.pos + 8};
    const int32_t w = head.Int(), h = head.Int();
    if (w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) return false;
    if (Crc32(data.data() + r.pos, n) != sum || !ParseRecord(data, r.pos, n, out)) return false;
    recordBytes = 8 + n;
    return true;
}

// Whether the unreadable bytes from pos to the end are too few for any record: an append cut
// short. Anything longer may be a record whose length was damaged, and is kept before it goes.
bool TornAt(const std::vector<uint8_t>& data, size_t pos) { return data.size() - pos < 8 + kFixedRecordBytes; }

std::vector<uint8_t> EncodeHistory(const std::string& login, const std::vector<CKeptGame>& games, size_t nFrom) {
    std::vector<uint8_t> all = EncodeHistoryHeader(login);
    for (size_t k = nFrom; k < games.size(); ++k) {
        const std::vector<uint8_t> r = EncodeHistoryRecord(games[k]);
        all.insert(all.end(), r.begin(), r.end());
    }
    return all;
}

// What the last append knew of a file, so that the next one need not read it.
struct CKnownTail {
    std::string path, login;
    platform::CFileInfo info;
    size_t nGames = 0;
};
CKnownTail g_known;

}  // namespace

void ForgetHistoryFiles() { g_known = {}; }

bool PlanHistoryAppend(const std::string& path, const std::string& login, const CKeptGame& game, CHistoryAppend& out) {
    const std::string name = login.substr(0, kMaxLoginBytes);
    out = CHistoryAppend{};
    out.strLogin = name;
    out.record = EncodeHistoryRecord(game);
    const auto info = platform::FileInfo(path);
    // Written by this program since it last looked, and by nobody else: its end is whole.
    if (info && g_known.path == path && g_known.login == name && g_known.info == *info && info->nLinks == 1 &&
        g_known.nGames + 1 <= kMaxKeptGames && info->nSize + out.record.size() <= kMaxHistoryBytes) {
        out.nAt = info->nSize;
        out.nGamesAfter = g_known.nGames + 1;
        return true;
    }
    g_known = {};
    std::vector<CKeptGame> games;
    size_t nFrom = 0;
    out.bWhole = !info;
    if (info) {
        CHistory h;
        if (info->bRegular) h = ReadHistory(path);
        const bool bOther = h.state == FileState::Loaded && h.strLogin != name;
        if (!info->bRegular || info->nLinks != 1 || h.state != FileState::Loaded || h.nDamaged > 0 ||
            (bOther && !h.games.empty())) {
            // Not this player's games, or not as they were written: kept as they are, never
            // written over or through; this player's readable games go on in a fresh file.
            const bool bObstacle = !info->bRegular || info->nLinks != 1;
            out.strKeepAs = FreeName(path, bOther && !bObstacle ? kReplacedSuffix : kDamagedSuffix);
            if (out.strKeepAs.empty()) {
                errno = EEXIST;
                return false;
            }
            if (!bOther) {
                out.kept = bObstacle                      ? CHistoryAppend::Kept::Obstacle
                           : h.state == FileState::Loaded ? CHistoryAppend::Kept::Damaged
                                                          : CHistoryAppend::Kept::DamagedWhole;
                if (h.state == FileState::Loaded) games = std::move(h.games);
            }
            out.bWhole = true;
        } else {
            games = std::move(h.games);
            size_t bytes = h.nWholeBytes + out.record.size();
            if (games.size() + 1 > kMaxKeptGames || bytes > kMaxHistoryBytes) {
                // At the bound a block of the oldest games goes, so that rewrites stay rare.
                nFrom = games.size() + 1 > kMaxKeptGames ? games.size() - (kMaxKeptGames - kDroppedGames) : 0;
                bytes = EncodeHistoryHeader(name).size() + out.record.size();
                for (size_t k = nFrom; k < games.size(); ++k) bytes += EncodeHistoryRecord(games[k]).size();
                for (; nFrom < games.size() && bytes > kMaxHistoryBytes - kMaxHistoryBytes / 10; ++nFrom)
                    bytes -= EncodeHistoryRecord(games[nFrom]).size();
                out.bWhole = true;
            }
            out.bWhole = out.bWhole || h.bTornEnd || h.nWholeBytes != h.nFileBytes || bOther;
        }
    }
    if (out.bWhole) {
        out.whole = EncodeHistory(name, games, nFrom);
        out.whole.insert(out.whole.end(), out.record.begin(), out.record.end());
        out.nGamesAfter = games.size() - nFrom + 1;
        return true;
    }
    out.nAt = info->nSize;
    out.nGamesAfter = games.size() + 1;
    return true;
}

void NoteHistoryWritten(const std::string& path, const CHistoryAppend& append) {
    const auto info = platform::FileInfo(path);
    const uint64_t size = append.bWhole ? append.whole.size() : append.nAt + append.record.size();
    if (!info || !info->bRegular || info->nSize != size) {
        g_known = {};
        return;
    }
    g_known = {path, append.strLogin, *info, append.nGamesAfter};
}

std::string HistoryPath(int nPlayer) { return kDataFolder + "/" + kHistoryPrefix + std::to_string(nPlayer); }

bool IsHistoryName(const std::string& fileName) {
    return fileName.size() > kHistoryPrefix.size() && fileName.compare(0, kHistoryPrefix.size(), kHistoryPrefix) == 0 &&
           fileName.find_first_not_of("0123456789", kHistoryPrefix.size()) == std::string::npos;
}

CKeptGame KeptGameOf(const CGame& game, const std::vector<int32_t>& times, EGameResult result, int64_t nDate) {
    CKeptGame g;
    g.nWidth = g.nHeight = game.m_nSize;
    g.nLevel = game.m_nLevel;
    g.result = result;
    g.nDate = nDate;
    const size_t np = game.m_aPlayerMoves.size(), nc = game.m_aProgramMoves.size();
    int32_t last = 0;
    // The player moves first and the sides take turns.
    for (size_t k = 0; k < np + nc; ++k) {
        const bool bPlayer = k % 2 == 0;
        const size_t i = k / 2;
        if (i >= (bPlayer ? np : nc)) break;
        const CCell& c = (bPlayer ? game.m_aPlayerMoves : game.m_aProgramMoves)[i];
        if (k < times.size()) last = std::max(last, times[k]);
        g.balls.push_back(CKeptBall{c.m_nX, c.m_nY, bPlayer ? 1 : 0, last});
    }
    return g;
}

namespace {

// Under exactly five and renju, on the search's board: the first side is black, and under
// renju a forbidden point of black's loses the game for black.
EGameResult RuleFiveOf(const CKeptGame& g) {
    if (g.nWidth != g.nHeight || g.nWidth > search::kMaxBoard) return EGameResult::Unknown;
    const search::Rule rule = search::RuleOf(g.nRule);
    // The result is the player's: black's when the player began, white's when the other side did.
    const EGameResult whenBlackWins = g.PlayerFirst() ? EGameResult::Won : EGameResult::Lost;
    const EGameResult whenBlackLoses = g.PlayerFirst() ? EGameResult::Lost : EGameResult::Won;
    search::CBoard board(g.nWidth);
    for (size_t k = 0; k < g.balls.size(); ++k) {
        const CKeptBall& b = g.balls[k];
        const int side = k % 2 == 0 ? search::kBlack : search::kWhite;
        const int cell = search::CBoard::Index(b.x, b.y);
        if (!board.OnBoard(b.x, b.y) || !board.Free(cell)) return EGameResult::Unknown;
        if (rule == search::Rule::Renju && side == search::kBlack && search::IsForbidden(board, cell))
            return whenBlackLoses;
        board.Play(cell, side);
        if (search::LastMadeWin(board, rule)) return side == search::kBlack ? whenBlackWins : whenBlackLoses;
    }
    return EGameResult::Unknown;
}

}  // namespace

bool CheckKeptGame(const CKeptGame& g) {
    if (!search::KnownRule(g.nRule)) return false;
    if (g.nWidth < kMinSide || g.nWidth > kMaxSide || g.nHeight < kMinSide || g.nHeight > kMaxSide) return false;
    if (g.balls.size() > static_cast<size_t>(g.nWidth * g.nHeight)) return false;
    std::vector<uint8_t> taken(static_cast<size_t>(g.nWidth * g.nHeight), 0);
    const bool bPlayerFirst = g.PlayerFirst();
    for (size_t k = 0; k < g.balls.size(); ++k) {
        const CKeptBall& b = g.balls[k];
        if (b.x < 0 || b.y < 0 || b.x >= g.nWidth || b.y >= g.nHeight || b.nTimeMs < 0) return false;
        if ((b.bPlayer != 0) != ((k % 2 == 0) == bPlayerFirst)) return false;
        uint8_t& cell = taken[static_cast<size_t>(b.y * g.nWidth + b.x)];
        if (cell) return false;
        cell = 1;
    }
    return true;
}

EGameResult FiveOf(const CKeptGame& g) {
    if (g.nRule != 0) return RuleFiveOf(g);
    std::vector<int> side(static_cast<size_t>(g.nWidth * g.nHeight), 0);
    const auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= g.nWidth || y >= g.nHeight ? 0 : side[static_cast<size_t>(y * g.nWidth + x)];
    };
    for (const CKeptBall& b : g.balls) {
        const int s = b.bPlayer ? 1 : 2;
        side[static_cast<size_t>(b.y * g.nWidth + b.x)] = s;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
            int run = 1;
            for (int k = 1; at(b.x + k * dx, b.y + k * dy) == s; ++k) ++run;
            for (int k = 1; at(b.x - k * dx, b.y - k * dy) == s; ++k) ++run;
            if (run >= 5) return s == 1 ? EGameResult::Won : EGameResult::Lost;
        }
    }
    return EGameResult::Unknown;
}

std::vector<uint8_t> EncodeHistoryHeader(const std::string& login) {
    std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
    Put(out, kVersion, 2);
    const std::string name = login.substr(0, kMaxLoginBytes);
    Put(out, name.size(), 2);
    out.insert(out.end(), name.begin(), name.end());
    Put(out, Crc32(out.data(), out.size()), 4);
    return out;
}

std::vector<uint8_t> EncodeHistoryRecord(const CKeptGame& g) {
    std::vector<uint8_t> payload;
    Put(payload, static_cast<uint32_t>(g.nWidth), 4);
    Put(payload, static_cast<uint32_t>(g.nHeight), 4);
    Put(payload, static_cast<uint32_t>(g.nLevel), 4);
    Put(payload, static_cast<uint32_t>(g.result), 4);
    Put(payload, static_cast<uint64_t>(g.nDate), 8);
    Put(payload, g.balls.size(), 2);
    for (const CKeptBall& b : g.balls) {
        Put(payload, static_cast<uint8_t>(b.x), 1);
        Put(payload, static_cast<uint8_t>(b.y), 1);
        Put(payload, b.bPlayer ? 1 : 2, 1);
        Put(payload, static_cast<uint32_t>(b.nTimeMs), 4);
    }
    if (g.free) {
        Put(payload, kFreeTag, 1);
        Put(payload, static_cast<uint8_t>(std::clamp(g.free->nOpponent, 0, kMaxOpponent)), 1);
        Put(payload, g.free->bOtherFirst ? 2 : 1, 1);
        Put(payload, static_cast<uint8_t>(std::clamp(g.nRule, 0, kMaxRule)), 1);
    }
    std::vector<uint8_t> out;
    out.reserve(payload.size() + 8);
    Put(out, payload.size(), 4);
    Put(out, Crc32(payload.data(), payload.size()), 4);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

bool ParseHistoryRecord(const std::vector<uint8_t>& bytes, CKeptGame& out) {
    size_t n = 0;
    return RecordAt(bytes, 0, out, n) && n == bytes.size();
}

CHistory ParseHistory(const std::vector<uint8_t>& bytes) {
    CHistory h;
    h.nFileBytes = bytes.size();
    h.state = FileState::Damaged;
    CReader r{bytes, 0, bytes.size()};
    for (uint8_t m : kMagic)
        if (r.Get(1) != m) return h;
    if (r.Get(2) != kVersion) return h;
    const size_t nameBytes = static_cast<size_t>(r.Get(2));
    if (r.bFailed || nameBytes > kMaxLoginBytes || r.end - r.pos < nameBytes + 4) return h;
    h.strLogin.assign(bytes.begin() + static_cast<long>(r.pos), bytes.begin() + static_cast<long>(r.pos + nameBytes));
    r.pos += nameBytes;
    const uint32_t crc = Crc32(bytes.data(), r.pos);
    if (static_cast<uint32_t>(r.Get(4)) != crc) return h;
    h.state = FileState::Loaded;
    h.nWholeBytes = r.pos;
    // Whole records in turn; a stretch that is not one is skipped up to the next whole record,
    // and only what no record follows is a torn end.
    size_t pos = r.pos;
    while (pos < bytes.size()) {
        CKeptGame g;
        size_t n = 0;
        if (RecordAt(bytes, pos, g, n)) {
            h.games.push_back(std::move(g));
            pos += n;
            h.nWholeBytes = pos;
            continue;
        }
        size_t next = pos + 1;
        while (next < bytes.size() && !RecordAt(bytes, next, g, n)) ++next;
        if (next >= bytes.size()) {
            if (TornAt(bytes, pos))
                h.bTornEnd = true;
            else
                ++h.nDamaged;
            break;
        }
        ++h.nDamaged;
        pos = next;
    }
    if (h.games.size() > kMaxKeptGames)
        h.games.erase(h.games.begin(), h.games.end() - static_cast<long>(kMaxKeptGames));
    return h;
}

CHistory ReadHistory(const std::string& path) {
    if (!platform::FileExists(path)) return CHistory{};
    const auto bytes = platform::ReadFileWhole(path, kMaxHistoryBytes);
    if (!bytes) {
        CHistory h;
        h.state = FileState::Damaged;
        return h;
    }
    return ParseHistory(*bytes);
}

bool AppendToHistory(const std::string& path, const std::string& login, const CKeptGame& game, CHistoryAppend* pDone) {
    CHistoryAppend plan;
    if (pDone != nullptr) *pDone = {};
    if (!PlanHistoryAppend(path, login, game, plan)) return false;
    if (!plan.strKeepAs.empty()) {
        if (!platform::RenameFile(path, plan.strKeepAs)) return false;
        platform::SyncFolder(platform::FolderOf(path));
    }
    if (pDone != nullptr) *pDone = plan;
    const bool bDone = plan.bWhole ? platform::WriteFileWhole(path, plan.whole)
                                   : platform::AppendToFileAt(path, plan.record, plan.nAt);
    if (bDone)
        NoteHistoryWritten(path, plan);
    else
        g_known = {};
    return bDone;
}

}  // namespace players
