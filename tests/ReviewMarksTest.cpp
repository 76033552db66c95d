// The review's marks say only what the threat solver proved: fixed games with a known answer,
// a game where a proof cannot finish within the budget, the same marks from
// `kelmora-brain review`, and the review's own thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ReviewJob.h"
#include "search/Review.h"
#include "search/Search.h"

namespace {

using search::EMark;

struct Point {
    int x, y;
};

// The sides' balls in turns, the player's first.
std::vector<search::Ball> Balls(const std::vector<Point>& points) {
    std::vector<search::Ball> r;
    for (size_t i = 0; i < points.size(); ++i) r.push_back({points[i].x, points[i].y, i % 2 == 0});
    return r;
}

struct MarkCase {
    const char* name;
    std::vector<Point> balls;
    std::vector<std::pair<int, EMark>> marks;  // ball (from 0) and kind, in order
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

// The program's balls keep to the top row, far from the player's column, threatening nothing.
const MarkCase kMarkCases[] = {
    // An open three made a four and then a five at once: the win taken, nothing marked.
    {"WinningLinePlayed", {{7, 7}, {0, 0}, {7, 8}, {2, 0}, {7, 9}, {4, 0}, {7, 10}, {6, 0}, {7, 11}}, {}},
    // The open three stands, the player plays elsewhere and the program does not block: the
    // win is still there after the program's answer, so it was not let go.
    {"WinKeptThroughADetour",
     {{7, 7}, {0, 0}, {7, 8}, {2, 0}, {7, 9}, {4, 0}, {12, 12}, {0, 14}, {7, 10}, {6, 0}, {7, 11}},
     {}},
    // Ball 6 lets the open three be blocked at both ends; ball 10 leaves the program's four
    // open, which it completes.
    {"WinLetGoAndWinGiven",
     {{7, 7}, {0, 0}, {7, 8}, {1, 0}, {7, 9}, {2, 0}, {14, 14}, {7, 10}, {14, 13}, {3, 0}, {13, 13}, {4, 0}},
     {{6, EMark::MissedWin}, {10, EMark::WinGiven}}},
    // The program's open three, left unanswered by ball 6: the win given on that very ball,
    // not on a later one.
    {"WinGivenOnTheBallThatGaveIt",
     {{0, 14}, {7, 7}, {2, 14}, {7, 8}, {4, 14}, {7, 9}, {14, 0}, {7, 10}, {12, 0}, {7, 11}},
     {{6, EMark::WinGiven}}},
    // Nothing of either side ever threatens.
    {"Quiet", {{0, 0}, {4, 7}, {8, 1}, {12, 8}, {3, 2}, {7, 9}, {11, 3}, {2, 10}}, {}},
    // Not a game: a ball on a taken point ends the review there.
    {"NotAGame", {{7, 7}, {7, 7}}, {}},
};

class ReviewMarks : public testing::TestWithParam<MarkCase> {};

TEST_P(ReviewMarks, OnlyWhatWasProved) {
    const MarkCase& c = GetParam();
    const auto marks = search::ReviewGame(15, Balls(c.balls));
    std::vector<std::pair<int, EMark>> got;
    for (const auto& m : marks) got.emplace_back(m.nBall, m.kind);
    EXPECT_EQ(got, c.marks);
    for (const auto& m : marks) EXPECT_FALSE(m.line.empty()) << m.nBall;
}

INSTANTIATE_TEST_SUITE_P(Fixed, ReviewMarks, testing::ValuesIn(kMarkCases),
                         [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST(ReviewMarks, TheWinGivenIsTheProgramsLineFromAfterTheBall) {
    const auto marks = search::ReviewGame(15, Balls(kMarkCases[3].balls));
    ASSERT_EQ(marks.size(), 1u);
    // The program's open three down the middle column: its line makes it a four first.
    const search::Move ends[] = {{7, 6}, {7, 10}, {7, 5}, {7, 11}};
    EXPECT_NE(std::find(std::begin(ends), std::end(ends), marks[0].line.front()), std::end(ends));
}

// A refereed game's opening, where the proofs of both sides are large: with a budget too
// small to finish them the balls are told as not checked, never marked.
const std::vector<Point> kHardOpening = {{7, 7},  {6, 7},  {5, 8}, {8, 8}, {7, 10}, {6, 9}, {6, 8},
                                         {5, 10}, {4, 11}, {7, 8}, {8, 7}, {9, 8},  {5, 9}, {4, 10}};

// A refereed game against a strong engine: ball 23 gives the program a win that needs more
// threats than a fixed depth held, and a tree cut at that depth once read as "no win", so the
// review marked that ball late or not at all. A win is proved absent only by a tree searched to
// its end; before ball 21's answer the program has none.
const std::vector<Point> kDeepWinGiven = {{7, 7}, {5, 7}, {5, 6}, {7, 6},  {6, 5}, {4, 7}, {3, 7}, {4, 8},
                                          {4, 9}, {5, 8}, {3, 6}, {6, 6},  {3, 9}, {3, 8}, {2, 8}, {4, 6},
                                          {3, 5}, {4, 5}, {4, 4}, {5, 11}, {3, 3}, {3, 4}, {2, 9}};

search::Proof ProofAfter(size_t nBalls) {
    search::CBoard b(15);
    int side = search::kBlack;
    for (size_t i = 0; i < nBalls; ++i) {
        b.Play(search::CBoard::Index(kDeepWinGiven[i].x, kDeepWinGiven[i].y), side);
        side = search::Other(side);
    }
    b.SetToMove(side);
    return search::ProveWin(b, true, 400000).proof;
}

TEST(ReviewMarks, ADeepWinIsProvedAndNoWinIsATreeSearchedToItsEnd) {
    EXPECT_EQ(ProofAfter(21), search::Proof::NoWin);
    EXPECT_EQ(ProofAfter(23), search::Proof::Win);
}

TEST(ReviewMarks, AProofThatRunsOutIsToldAsNotChecked) {
    const auto marks = search::ReviewGame(15, Balls(kHardOpening), 10000);
    ASSERT_FALSE(marks.empty());
    for (const auto& m : marks) {
        EXPECT_EQ(m.kind, EMark::Unknown) << m.nBall;
        EXPECT_TRUE(m.line.empty());
        EXPECT_EQ(m.nBall % 2, 0) << "the player's balls only";
    }
    EXPECT_EQ(marks.front().nBall, 8);
}

// `kelmora-brain review` on a record: its lines, the ball counted from 1, the line's points as
// the record counts them.
class ReviewCommand : public testing::Test {
protected:
    void SetUp() override {
        m_exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kelmora-brain";
        if (!std::filesystem::exists(m_exe)) GTEST_SKIP() << "kelmora-brain is not built next to the tests";
        m_dir = std::filesystem::temp_directory_path() / ("kelmora-review-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }
    std::string Record(const std::string& name, const std::vector<Point>& balls) {
        const auto path = m_dir / name;
        std::ofstream f(path);
        f << "Piskvorky 15x15, 11:11, 0\n";
        for (const Point& p : balls) f << p.x + 1 << "," << p.y + 1 << ",100\n";
        f << "first\nsecond\n-1\n";
        return path.string();
    }
    // Standard output and the exit status.
    std::pair<std::string, int> Run(const std::string& args) {
        const std::string cmd = m_exe.string() + " review " + args + " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        char buf[256];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        const int status = pclose(p);
        return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }
    std::filesystem::path m_exe, m_dir;
};

TEST_F(ReviewCommand, PrintsTheSameMarksOneLineEach) {
    const auto [won, wonStatus] = Run(Record("won.psq", kMarkCases[0].balls));
    EXPECT_EQ(won, "");
    EXPECT_EQ(wonStatus, 0);
    const auto [kept, keptStatus] = Run(Record("kept.psq", kMarkCases[1].balls));
    EXPECT_EQ(kept, "");
    const std::string lost = Record("lost.psq", kMarkCases[2].balls);
    const auto [out, status] = Run(lost);
    EXPECT_EQ(status, 0);
    // The player's line from before ball 7 (its first point one end of the open three), then
    // the program's one move that completes its five.
    const auto marks = search::ReviewGame(15, Balls(kMarkCases[2].balls));
    std::string line7 = "7 missed-win";
    for (const auto& m : marks[0].line) line7 += " " + std::to_string(m.x + 1) + "," + std::to_string(m.y + 1);
    EXPECT_EQ(out, line7 + "\n11 win-given 5,1\n");
    // Reviewed for the second side: its ball 6 left the first side's open three unblocked.
    const std::string second = Run(lost + " --second").first;
    EXPECT_EQ(second.rfind("6 win-given ", 0), 0u) << second;
    EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 1) << second;
    const auto [given, givenStatus] = Run(Record("given.psq", kMarkCases[3].balls));
    EXPECT_EQ(given.rfind("7 win-given ", 0), 0u) << given;
}

TEST_F(ReviewCommand, NotCheckedAndFaults) {
    const std::string hard = Record("hard.psq", kHardOpening);
    const auto [out, status] = Run(hard + " --ms 25");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "9 unknown\n11 unknown\n13 unknown\n");
    EXPECT_EQ(Run("").second, 2);
    EXPECT_EQ(Run(hard + " --ms 0").second, 2);
    EXPECT_EQ(Run(hard + " --ms x").second, 2);
    EXPECT_EQ(Run(hard + " --bogus").second, 2);
    EXPECT_EQ(Run((m_dir / "missing.psq").string()).second, 1);
    std::ofstream(m_dir / "bad.psq") << "not a record\n";
    EXPECT_EQ(Run((m_dir / "bad.psq").string()).second, 1);
}

TEST(ReviewJob, TheResultIsTakenOnceAndACancelledReviewIsNeverShown) {
    CReviewJob job;
    std::vector<search::ReviewMark> marks;
    EXPECT_FALSE(job.Take(marks));
    job.Start(15, Balls(kMarkCases[2].balls));
    EXPECT_TRUE(job.Running());
    job.Wait();
    ASSERT_TRUE(job.Take(marks));
    EXPECT_EQ(marks.size(), 2u);
    EXPECT_FALSE(job.Running());
    EXPECT_FALSE(job.Take(marks));
    // Cancelled at once: nothing comes, and a new review starts after it.
    job.Start(15, Balls(kHardOpening));
    job.Cancel();
    EXPECT_FALSE(job.Running());
    EXPECT_FALSE(job.Take(marks));
    job.Start(15, Balls(kMarkCases[3].balls));
    job.Wait();
    ASSERT_TRUE(job.Take(marks));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].kind, EMark::WinGiven);
}

}  // namespace
