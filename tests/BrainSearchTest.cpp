// The engine with its own search: the swap2 opening in its three forms, the clock the
// manager tells kept on every move, measured on a clock of the test's own, and whole games
// under exactly five and renju.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "brain/Brain.h"

namespace {

// Gathers the answers to all the lines in one vector, in order, so that a block from SWAP2BOARD to
// DONE can be compared as a whole. What Handle returns is not looked at.
std::vector<std::string> Send(CBrain& brain, std::initializer_list<std::string> lines) {
    std::vector<std::string> answers;
    for (const std::string& l : lines) brain.Handle(l, answers);
    return answers;
}

// Splits at blanks and keeps the words that begin as X,Y: "7,7 8,9" gives two points, "SWAP" none.
// Characters after the second number are ignored, so the exact form has to be tested apart, as
// Swap2 does with its regular expression.
std::vector<std::pair<int, int>> Points(const std::string& answer) {
    std::vector<std::pair<int, int>> points;
    std::istringstream in(answer);
    std::string word;
    while (in >> word) {
        int x = -1, y = -1;
        char comma = 0;
        std::istringstream w(word);
        if (w >> x >> comma >> y && comma == ',') points.push_back({x, y});
    }
    return points;
}

struct Swap2Case {
    const char* name;
    std::vector<std::pair<int, int>> stones;
    const char* answer;  // a regular expression
    size_t placed;       // stones the engine places when it does not swap
};
// GoogleTest finds this overload through the type's namespace and shows the name in its messages
// instead of raw bytes, so it must stay in the same namespace as the struct.
void PrintTo(const Swap2Case& c, std::ostream* os) { *os << c.name; }

// The names end up in the test names, so they must be unique and hold only letters, digits and
// underscores. In the last row the first, third and fifth stones, (7,7), (8,7) and (9,7), stand in
// a row.
const Swap2Case kSwap2[] = {
    {"NoStonesThreeMoves", {}, R"(\d+,\d+ \d+,\d+ \d+,\d+)", 3},
    {"ThreeStonesSwapOrTwoMoves", {{7, 7}, {8, 7}, {7, 9}}, R"(SWAP|\d+,\d+ \d+,\d+)", 2},
    {"ThreeStonesOfAStrongBlack", {{7, 7}, {0, 14}, {8, 8}}, R"(SWAP|\d+,\d+ \d+,\d+)", 2},
    {"FiveStonesSwapOrOneMove", {{7, 7}, {8, 7}, {7, 8}, {6, 8}, {8, 9}}, R"(SWAP|\d+,\d+)", 1},
    {"FiveStonesBlackThreatens", {{7, 7}, {0, 0}, {8, 7}, {0, 14}, {9, 7}}, R"(SWAP|\d+,\d+)", 1},
};

class Swap2 : public testing::TestWithParam<Swap2Case> {};

TEST_P(Swap2, AnswersInTheProtocolsFormWithFreePoints) {
    const Swap2Case& c = GetParam();
    CBrain brain;
    Send(brain, {"INFO timeout_turn 200", "START 15"});
    std::vector<std::string> answers = Send(brain, {"SWAP2BOARD"});
    for (const auto& [x, y] : c.stones) answers = Send(brain, {std::to_string(x) + "," + std::to_string(y)});
    ASSERT_TRUE(answers.empty()) << "nothing is answered before DONE";
    answers = Send(brain, {"DONE"});
    ASSERT_EQ(answers.size(), 1u);
    // regex_match must fit the whole answer, so a third point fails where two are allowed.
    ASSERT_TRUE(std::regex_match(answers[0], std::regex(c.answer))) << answers[0];
    const auto placed = Points(answers[0]);
    if (answers[0] != "SWAP") {
        ASSERT_EQ(placed.size(), c.placed);
        for (const auto& p : placed) {
            EXPECT_TRUE(brain.Game().OnBoard(p.first, p.second));
            EXPECT_EQ(std::count(c.stones.begin(), c.stones.end(), p), 0) << "on a given stone";
            // The point itself is one hit, so a count of 2 would mean the engine named it twice.
            EXPECT_EQ(std::count(placed.begin(), placed.end(), p), 1) << "twice";
        }
    }
    // One sum covers both outcomes: after SWAP placed is empty and only the given stones count,
    // while three given stones and two placed ones make 5.
    EXPECT_EQ(brain.History().size(), c.stones.size() + placed.size());
    // Play goes on from the opening's stones.
    answers = Send(brain, {"TURN 0,7"});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(Points(answers[0]).size(), 1u) << answers[0];
}

INSTANTIATE_TEST_SUITE_P(Brain, Swap2, testing::ValuesIn(kSwap2),
                         [](const testing::TestParamInfo<Swap2Case>& info) { return std::string(info.param.name); });

// One engine takes all the faulty blocks in turn, so a refused block must leave it ready for the
// next SWAP2BOARD. Each block may give one error line only, however many lines it has.
TEST(Swap2, FaultsOfTheBlock) {
    CBrain brain;
    Send(brain, {"START 15"});
    EXPECT_EQ(Send(brain, {"SWAP2BOARD", "7,7", "8,8", "DONE"}),
              std::vector<std::string>{"ERROR SWAP2BOARD needs 0, 3 or 5 stones, got 2"});
    // Three stone lines are sent, a permitted number, so that the repeated point is the only thing
    // wrong.
    EXPECT_EQ(Send(brain, {"SWAP2BOARD", "7,7", "7,7", "1,1", "DONE"}),
              std::vector<std::string>{"ERROR SWAP2BOARD line \"7,7\" names an occupied point"});
    // One stone would also be a wrong number, but the fault of the line is the one reported, here
    // and for the point off the board.
    EXPECT_EQ(Send(brain, {"SWAP2BOARD", "7,7,1", "DONE"}),
              std::vector<std::string>{"ERROR SWAP2BOARD line \"7,7,1\" is not X,Y"});
    EXPECT_EQ(Send(brain, {"SWAP2BOARD", "15,1", "DONE"}),
              std::vector<std::string>{"ERROR SWAP2BOARD line \"15,1\" is off the 15 x 15 board"});
    CBrain early;
    EXPECT_EQ(Send(early, {"SWAP2BOARD", "DONE"}), std::vector<std::string>{"ERROR no board: send START first"});
}

// The test's clock: it moves on a little each time it is read.
struct FakeClock {
    // In microseconds, as the comparison of took with limitMs * 1000 shows.
    int64_t now = 0;
    int64_t step;
    search::Clock Get() {
        // The function holds a pointer to this object, so the FakeClock must outlive the engine
        // that uses it and must not be moved. The step is added before the value is returned: the
        // first read gives step, not 0.
        return [this] { return now += step; };
    }
};

struct ClockCase {
    const char* name;
    std::vector<std::string> infos;
    int64_t limitMs;  // no move may take longer
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

// The limits are upper bounds, not the exact time the engine plans: with 2000 ms left a move may
// take up to 100 ms. The exact figures for such settings are in kLimits.
const ClockCase kClocks[] = {
    {"Turn200", {"INFO timeout_turn 200"}, 200},
    {"Turn1000", {"INFO timeout_turn 1000"}, 1000},
    {"Turn30", {"INFO timeout_turn 30"}, 30},
    {"AsFastAsPossible", {"INFO timeout_turn 0"}, 5},
    {"MatchTimeLeft", {"INFO timeout_turn 5000", "INFO timeout_match 100000", "INFO time_left 2000"}, 100},
    {"AlmostNoTimeLeft", {"INFO timeout_turn 5000", "INFO timeout_match 100000", "INFO time_left 40"}, 5},
    {"NoMatchLimit", {"INFO timeout_turn 300", "INFO timeout_match 0", "INFO time_left 10"}, 300},
    {"SmallMemory", {"INFO timeout_turn 200", "INFO max_memory 1000000"}, 200},
    // The match's clock counts whenever it is told, with or without timeout_match.
    {"TimeLeftWithoutMatch", {"INFO timeout_turn 5000", "INFO time_left 2000"}, 100},
    {"TimeLeftOnly", {"INFO time_left 2000"}, 100},
    {"UnlimitedMatch", {"INFO timeout_turn 300", "INFO time_left 2147483647"}, 300},
    {"NegativeTimeLeft", {"INFO timeout_turn 5000", "INFO timeout_match 100000", "INFO time_left -200"}, 5},
    {"AsFastAsPossibleWithAMatchClock",
     {"INFO timeout_turn 0", "INFO timeout_match 180000", "INFO time_left 170000"},
     5},
};

class BrainClock : public testing::TestWithParam<ClockCase> {};

TEST_P(BrainClock, EveryMoveWithinTheLimit) {
    const ClockCase& c = GetParam();
    // About forty reads of the clock make the limit: short limits are met at fine steps.
    FakeClock clock{0, std::max<int64_t>(c.limitMs * 25, 10)};
    CBrain brain(clock.Get());
    std::vector<std::string> answers;
    for (const std::string& info : c.infos) brain.Handle(info, answers);
    brain.Handle("START 15", answers);
    ASSERT_EQ(answers, std::vector<std::string>{"OK"});
    // The opponent's stones spiral out from a corner, far from the engine's game at first.
    const int kOpponent[][2] = {{7, 7}, {8, 8}, {6, 8}, {9, 6}, {5, 5}, {10, 10}};
    for (const auto& p : kOpponent) {
        const std::string turn = "TURN " + std::to_string(p[0]) + "," + std::to_string(p[1]);
        if (brain.GetResult() != CBrain::Result::Running) break;
        bool bFree = true;
        // The engine may already have taken one of these fixed points itself. Such a point is left
        // out, since a TURN there would be no legal move and would measure nothing.
        for (const auto& s : brain.History()) bFree = bFree && !(s.x == p[0] && s.y == p[1]);
        if (!bFree) continue;
        answers.clear();
        // Reading the field, not the function, leaves the clock where it is, so took is step times
        // the number of reads the engine made during this move.
        const int64_t start = clock.now;
        brain.Handle(turn, answers);
        const int64_t took = clock.now - start;
        // A value the engine cannot honour is told first, once.
        if (answers.size() == 2 && answers[0].rfind("MESSAGE ", 0) == 0) answers.erase(answers.begin());
        ASSERT_EQ(answers.size(), 1u);
        if (answers[0].rfind("ERROR the game is over", 0) == 0) break;
        EXPECT_EQ(Points(answers[0]).size(), 1u) << answers[0];
        EXPECT_LE(took, c.limitMs * 1000) << turn;
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, BrainClock, testing::ValuesIn(kClocks),
                         [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

// What the manager told, and the limits the next move gets (the clock stands still).
struct LimitsCase {
    const char* name;
    std::vector<std::string> infos;
    // Every row bounds the move either by time or by nodes and has 0 for the other. The manager
    // speaks in milliseconds and the limit is in microseconds.
    int64_t nTimeUs, nNodes;
    int nMaxDepth;
    size_t nTableBytes;
};
void PrintTo(const LimitsCase& c, std::ostream* os) { *os << c.name; }

// Taken from a default Limits, so the rows that expect an unchanged table follow when that default
// changes.
constexpr size_t kTable = search::Limits().nTableBytes;
// The time figures show the margin: a turn of 1000 ms gives 800000 us, four fifths, and 300 ms
// gives 240000. With 10000 ms left the move gets 400000 us, the smaller figure, which wins over
// the turn's 800000; with 800000 ms left the turn decides. A time_left of 2147483647 counts as no
// clock at all. For memory, 80 MiB allows a table of 40 MiB but 8 MiB only one of 1 MiB, so the
// share is not constant.
const LimitsCase kLimits[] = {
    {"NothingTold", {}, 0, CBrain::kDefaultNodes, 64, kTable},
    {"Turn", {"INFO timeout_turn 1000"}, 800000, 0, 64, kTable},
    {"TurnAndTimeLeft", {"INFO timeout_turn 1000", "INFO time_left 10000"}, 400000, 0, 64, kTable},
    // timeout_match 0 says nothing once the clock itself is told.
    {"TimeLeftBesideNoMatchLimit",
     {"INFO timeout_turn 1000", "INFO timeout_match 0", "INFO time_left 10000"},
     400000,
     0,
     64,
     kTable},
    {"TimeLeftAlone", {"INFO time_left 10000"}, 400000, 0, 64, kTable},
    {"TimeLeftLong",
     {"INFO timeout_turn 1000", "INFO timeout_match 900000", "INFO time_left 800000"},
     800000,
     0,
     64,
     kTable},
    {"UnlimitedMatchAlone", {"INFO time_left 2147483647"}, 0, CBrain::kDefaultNodes, 64, kTable},
    {"UnlimitedMatchWithTurn", {"INFO timeout_turn 300", "INFO time_left 2147483647"}, 240000, 0, 64, kTable},
    {"UnlimitedMatchWithMatch",
     {"INFO timeout_match 600000", "INFO time_left 2147483647"},
     0,
     CBrain::kDefaultNodes,
     64,
     kTable},
    {"AsFastAsPossible", {"INFO timeout_turn 0"}, 0, 1, 1, kTable},
    {"AsFastAsPossibleWithAClock",
     {"INFO timeout_turn 0", "INFO timeout_match 180000", "INFO time_left 170000"},
     0,
     1,
     1,
     kTable},
    {"TimeRunOut", {"INFO timeout_turn 5000", "INFO time_left 0"}, 0, 1, 1, kTable},
    {"TimeOverdrawn", {"INFO timeout_turn 5000", "INFO timeout_match 100000", "INFO time_left -5"}, 0, 1, 1, kTable},
    {"TooLittleToThink", {"INFO time_left 600"}, 0, 1, 1, kTable},
    {"MemoryNoLimit", {"INFO timeout_turn 1000", "INFO max_memory 0"}, 800000, 0, 64, kTable},
    {"MemoryAmple", {"INFO timeout_turn 1000", "INFO max_memory 83886080"}, 800000, 0, 64, 40u << 20},
    {"MemoryTight", {"INFO timeout_turn 1000", "INFO max_memory 8388608"}, 800000, 0, 64, 1u << 20},
    {"MemoryBelowNeed", {"INFO timeout_turn 1000", "INFO max_memory 4000000"}, 800000, 0, 64, CBrain::kLeastTableBytes},
};

class BrainLimits : public testing::TestWithParam<LimitsCase> {};

TEST_P(BrainLimits, FromWhatTheManagerTold) {
    const LimitsCase& c = GetParam();
    // With a clock that always reads the same, no time passes between the INFO lines and
    // MoveLimits, so the figures can be compared exactly.
    CBrain brain([] { return int64_t{5000000}; });
    std::vector<std::string> answers;
    for (const std::string& info : c.infos) brain.Handle(info, answers);
    brain.Handle("START 15", answers);
    const search::Limits l = brain.MoveLimits();
    EXPECT_EQ(l.nTimeUs, c.nTimeUs);
    EXPECT_EQ(l.nNodes, c.nNodes);
    EXPECT_EQ(l.nMaxDepth, c.nMaxDepth);
    EXPECT_EQ(l.nTableBytes, c.nTableBytes);
}

INSTANTIATE_TEST_SUITE_P(Told, BrainLimits, testing::ValuesIn(kLimits),
                         [](const testing::TestParamInfo<LimitsCase>& info) { return std::string(info.param.name); });

// With no time told, the search is bounded by kDefaultNodes, as the row NothingTold pins down. The
// speed of the machine therefore cannot change where it stops, and all the answers, not just the
// last, have to match.
TEST(BrainSearch, WithoutAClockTheSameSeedPlaysTheSameGame) {
    auto play = [] {
        CBrain brain;
        return Send(brain, {"START 15", "INFO seed 4", "TURN 7,7", "TURN 8,8", "TURN 6,6", "TURN 9,5", "TURN 9,9"});
    };
    EXPECT_EQ(play(), play());
}

TEST(BrainSearch, TheLevelsStillPlayTheGamesOwnMethods) {
    // A level given, the answer is the game's, whatever the clock says.
    CBrain a, b;
    // The two engines differ in the order of level and seed and in the turn time, and neither may
    // change the answer.
    const auto first = Send(a, {"INFO level 5", "INFO seed 3", "INFO timeout_turn 200", "START 15", "TURN 7,7"});
    const auto second = Send(b, {"INFO seed 3", "INFO level 5", "START 15", "TURN 7,7"});
    EXPECT_EQ(first, second);
    EXPECT_EQ(a.Level(), 5);
    // The node count tells the two paths apart: 0 when a level was given, above 0 for the engine
    // below, which was told none.
    EXPECT_EQ(a.LastSearch().nNodes, 0u) << "no search at a level";
    CBrain c;
    Send(c, {"START 15", "TURN 7,7"});
    EXPECT_EQ(c.Level(), CBrain::kSearchLevel);
    EXPECT_GT(c.LastSearch().nNodes, 0u);
}

}  // namespace

namespace {

// Two engines play whole games under each rule, each told only the other's moves, from
// openings of a few stones; under renju black's every stone is checked on the board as it was
// before it: never a forbidden point. A game ends at a five by the rule, which both engines
// must see alike.
TEST(BrainRules, SelfPlayKeepsTheRuleAndNeverAForbiddenPoint) {
    // Stones alternate from black, so each opening is black, white, black and leaves white to
    // move.
    const std::vector<std::vector<std::pair<int, int>>> kOpenings = {{{7, 7}, {8, 8}, {6, 8}},
                                                                     {{7, 7}, {7, 8}, {9, 7}}};
    // Counted over all the games, so that the checks at the end can tell whether the games reached
    // what the test is about.
    int blackMoves = 0, wins = 0;
    for (const int rule : {1, 4}) {
        for (const auto& opening : kOpenings) {
            CBrain engines[2];  // black, white
            search::CBoard board(15);
            for (CBrain& e : engines) Send(e, {"INFO rule " + std::to_string(rule), "INFO timeout_turn 0", "START 15"});
            std::vector<std::string> moves;
            for (size_t k = 0; k < opening.size(); ++k) {
                board.Play(search::CBoard::Index(opening[k].first, opening[k].second),
                           k % 2 == 0 ? search::kBlack : search::kWhite);
                moves.push_back(std::to_string(opening[k].first) + "," + std::to_string(opening[k].second));
            }
            // White to move after three stones: its first answer comes from the whole board.
            std::vector<std::string> answers;
            // The third number is seen from the engine's side: 1 for its own stones, 2 for the
            // opponent's. White is therefore sent "7,7,2", "8,8,1", "6,8,2" for the first opening.
            // Only DONE may add an answer, as the loop expects exactly one.
            engines[1].Handle("BOARD", answers);
            for (size_t k = 0; k < moves.size(); ++k) engines[1].Handle(moves[k] + (k % 2 ? ",1" : ",2"), answers);
            engines[1].Handle("DONE", answers);
            bool bFirstBlack = true;
            // The cap keeps the test short, and a game that reaches it ends without a winner and
            // without a failure. With 3 opening stones at most 123 of the 225 points are used, so
            // the board cannot fill up.
            for (int ply = 0; ply < 120; ++ply) {
                ASSERT_EQ(answers.size(), 1u) << "ply " << ply;
                const auto p = Points(answers[0]);
                ASSERT_EQ(p.size(), 1u) << answers[0];
                const int cell = search::CBoard::Index(p[0].first, p[0].second);
                // The side follows from the number of stones: 3 after the opening is odd, so white
                // moves. This holds because every pass plays exactly one stone.
                const int side = board.Stones() % 2 == 0 ? search::kBlack : search::kWhite;
                ASSERT_TRUE(board.Free(cell));
                if (rule == 4 && side == search::kBlack) {
                    ++blackMoves;
                    ASSERT_FALSE(search::IsForbidden(board, cell)) << "ply " << ply << " " << answers[0];
                }
                board.Play(cell, side);
                // Looks at the stone played last, so it has to come after Play.
                if (search::LastMadeWin(board, search::RuleOf(rule))) {
                    // The loser's engine sees the same five.
                    std::vector<std::string> last;
                    // The engine to tell is the one that did not move: engines[1] is white and
                    // hears of black's stone, engines[0] the other way round.
                    engines[side == search::kBlack ? 1 : 0].Handle("TURN " + answers[0], last);
                    ASSERT_EQ(last.size(), 1u);
                    EXPECT_EQ(last[0], "ERROR the game is over: the opponent has five in a row");
                    ++wins;
                    break;
                }
                // The other engine's answer: black's first through the whole board too.
                const std::string played = answers[0];
                answers.clear();
                CBrain& next = engines[side == search::kBlack ? 1 : 0];
                // Black's engine has heard nothing of the opening yet, so a lone TURN would leave
                // it without those stones. It gets the whole board once, including the stone white
                // has just played, and from then on single moves are enough.
                if (side == search::kWhite && bFirstBlack) {
                    bFirstBlack = false;
                    next.Handle("BOARD", answers);
                    const auto& h = board.History();
                    for (size_t k = 0; k < h.size(); ++k)
                        next.Handle(std::to_string(search::CBoard::X(h[k])) + "," +
                                        std::to_string(search::CBoard::Y(h[k])) + (k % 2 == 0 ? ",1" : ",2"),
                                    answers);
                    next.Handle("DONE", answers);
                } else {
                    next.Handle("TURN " + played, answers);
                }
            }
        }
    }
    // Without these two, the test would pass even if black hardly moved under renju or no game
    // ever came to a five.
    EXPECT_GT(blackMoves, 20);
    EXPECT_GT(wins, 0);
}

}  // namespace
