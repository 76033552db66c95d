#include "brain/review/ReviewCommand.h"

#include <charconv>
#include <ostream>

#include "platform/File.h"
#include "players/Psq.h"
#include "search/Review.h"

namespace review {

namespace {

// The review's budget in positions for the time it may take: the rate the threat solver
// keeps here on refereed games, so that a record gives the same marks on any machine.
constexpr uint64_t kNodesPerMs = 400;

const char* KindName(search::EMark kind) {
    switch (kind) {
        case search::EMark::MissedWin: return "missed-win";
        case search::EMark::WinGiven: return "win-given";
        case search::EMark::Unknown: break;
    }
    return "unknown";
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string path;
    long long ms = 0;  // 0: the review's own budget
    bool bSecond = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--ms" && i + 1 < args.size()) {
            const std::string& v = args[++i];
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), ms);
            if (ec != std::errc() || end != v.data() + v.size() || ms < 1 || ms > 600000) {
                err << "kelmora-brain: --ms needs a number of milliseconds from 1 to 600000, got '" << v << "'\n";
                return 2;
            }
        } else if (a == "--second") {
            bSecond = true;
        } else if (path.empty() && !a.empty() && a[0] != '-') {
            path = a;
        } else {
            err << "kelmora-brain: review: unexpected argument '" << a << "'\n";
            return 2;
        }
    }
    if (path.empty()) {
        err << "kelmora-brain: review needs a .psq file\n";
        return 2;
    }
    const auto bytes = platform::ReadFileWhole(path, players::kMaxPsqBytes + 1);
    if (!bytes) {
        err << "kelmora-brain: cannot read " << path << "\n";
        return 1;
    }
    players::CKeptGame game;
    std::string why;
    if (!players::ReadPsq(*bytes, game, why)) {
        err << "kelmora-brain: " << path << ": " << why << "\n";
        return 1;
    }
    if (game.nWidth != game.nHeight) {
        err << "kelmora-brain: " << path << ": only square boards are reviewed\n";
        return 1;
    }
    // The first side of the record is the player, unless told the second.
    std::vector<search::Ball> balls;
    for (size_t i = 0; i < game.balls.size(); ++i)
        balls.push_back({game.balls[i].x, game.balls[i].y, (i % 2 == 0) != bSecond});
    // The record's own rule: its fives, and under renju black's forbidden points.
    const auto marks =
        search::ReviewGame(game.nWidth, balls, ms ? static_cast<uint64_t>(ms) * kNodesPerMs : search::kReviewNodes,
                           nullptr, search::RuleOf(game.nRule));
    // Coordinates as the record counts them, from 1.
    for (const search::ReviewMark& m : marks) {
        out << m.nBall + 1 << ' ' << KindName(m.kind);
        for (const search::Move& mv : m.line) out << ' ' << mv.x + 1 << ',' << mv.y + 1;
        out << '\n';
    }
    return 0;
}

}  // namespace review
