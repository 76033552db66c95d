#include "players/History.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/File.h"

namespace players {
namespace {

const std::string kHistoryPrefix = "History ";
constexpr uint8_t kMagic[6] = {'K', 'M', 'H', 'I', 'S', 'T'};
constexpr uint16_t kVersion = 1;
constexpr size_t kMaxLoginBytes = 64;
constexpr size_t kBallBytes = 7;
constexpr size_t kFixedRecordBytes = 4 * 4 + 8 + 2;
constexpr size_t kMaxRecordBytes = kFixedRecordBytes + 25 * 25 * kBallBytes;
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
    if (count > static_cast<uint32_t>(g.nWidth * g.nHeight) || (r.end - r.pos) != count * kBallBytes) return false;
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
    if (r.bFailed || !CheckKeptGame(g)) return false;
    out = std::move(g);
    return true;
}

// Writes the whole history anew through the safe path: the newest games that the bounds let
// stay, then the new one.
bool RewriteHistory(const std::string& path, const std::string& login, std::vector<CKeptGame> games,
                    const CKeptGame& game) {
    const std::vector<uint8_t> added = EncodeHistoryRecord(game);
    std::vector<std::vector<uint8_t>> records;
    size_t bytes = EncodeHistoryHeader(login).size() + added.size();
    size_t keep = 0;
    for (auto it = games.rbegin(); it != games.rend() && keep + 1 < kMaxKeptGames; ++it) {
        std::vector<uint8_t> r = EncodeHistoryRecord(*it);
        if (bytes + r.size() > kMaxHistoryBytes) break;
        bytes += r.size();
        records.push_back(std::move(r));
        ++keep;
    }
    std::vector<uint8_t> all = EncodeHistoryHeader(login);
    all.reserve(bytes);
    for (auto it = records.rbegin(); it != records.rend(); ++it) all.insert(all.end(), it->begin(), it->end());
    all.insert(all.end(), added.begin(), added.end());
    return platform::WriteFileWhole(path, all);
}

}  // namespace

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

bool CheckKeptGame(const CKeptGame& g) {
    if (g.nWidth < kMinSide || g.nWidth > kMaxSide || g.nHeight < kMinSide || g.nHeight > kMaxSide) return false;
    if (g.balls.size() > static_cast<size_t>(g.nWidth * g.nHeight)) return false;
    std::vector<uint8_t> taken(static_cast<size_t>(g.nWidth * g.nHeight), 0);
    for (size_t k = 0; k < g.balls.size(); ++k) {
        const CKeptBall& b = g.balls[k];
        if (b.x < 0 || b.y < 0 || b.x >= g.nWidth || b.y >= g.nHeight || b.nTimeMs < 0) return false;
        if ((b.bPlayer != 0) != (k % 2 == 0)) return false;
        uint8_t& cell = taken[static_cast<size_t>(b.y * g.nWidth + b.x)];
        if (cell) return false;
        cell = 1;
    }
    return true;
}

EGameResult FiveOf(const CKeptGame& g) {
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
    std::vector<uint8_t> out;
    out.reserve(payload.size() + 8);
    Put(out, payload.size(), 4);
    Put(out, Crc32(payload.data(), payload.size()), 4);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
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
    // Records up to the first one that is not whole: a torn end is ignored.
    while (h.games.size() < kMaxKeptGames) {
        const auto n = static_cast<size_t>(r.Get(4));
        const auto sum = static_cast<uint32_t>(r.Get(4));
        if (r.bFailed || n < kFixedRecordBytes || n > kMaxRecordBytes || r.end - r.pos < n) break;
        if (Crc32(bytes.data() + r.pos, n) != sum) break;
        CKeptGame g;
        if (!ParseRecord(bytes, r.pos, n, g)) break;
        h.games.push_back(std::move(g));
        r.pos += n;
        h.nWholeBytes = r.pos;
    }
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

bool AppendToHistory(const std::string& path, const std::string& login, const CKeptGame& game) {
    CHistory h = ReadHistory(path);
    if (h.state == FileState::Missing) return RewriteHistory(path, login, {}, game);
    if (h.state == FileState::Damaged || h.strLogin != login.substr(0, kMaxLoginBytes)) {
        // Not this player's games, or not readable: kept for whoever wants them, never written over.
        if (KeepAside(path, h.state == FileState::Damaged ? kDamagedSuffix : kReplacedSuffix).empty()) {
            if (platform::LastFileError() == 0) errno = EEXIST;
            return false;
        }
        return RewriteHistory(path, login, {}, game);
    }
    const std::vector<uint8_t> record = EncodeHistoryRecord(game);
    const bool bTorn = h.nWholeBytes != h.nFileBytes;
    if (bTorn || h.games.size() + 1 > kMaxKeptGames || h.nFileBytes + record.size() > kMaxHistoryBytes)
        return RewriteHistory(path, login, std::move(h.games), game);
    return platform::AppendToFile(path, record);
}

}  // namespace players
