// Two engines play whole games against each other through a small referee that knows the
// board and the five on its own, and checks every answer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "brain/Brain.h"

namespace {

// One game: the engine at firstLevel opens on a size by size board and the other replies. The
// engines get seed and seed + 1, so the row with seed 11 uses 11 and 12.
struct Match {
    const char* name;
    int size;
    int firstLevel, secondLevel;
    unsigned seed;
};
void PrintTo(const Match& m, std::ostream* os) { *os << m.name; }

const Match kMatches[] = {
    {"Board15Level5Against2", 15, 5, 2, 11}, {"Board15Level1Against4", 15, 1, 4, 12},
    {"Board20Level4Against0", 20, 4, 0, 13}, {"Board20Level3Against5", 20, 3, 5, 14},
    {"Board13Level5Against3", 13, 5, 3, 15}, {"Board21Level2Against4", 21, 2, 4, 16},
    {"Board7Level5Against0", 7, 5, 0, 17},   {"Board5Level4Against1", 5, 4, 1, 18},
};

class Referee {
public:
    // Points hold 0 while empty, else the side plus 1, so that engine 0's stones differ from empty
    // points.
    explicit Referee(int n) : m_n(n), m_board(n * n, 0) {}

    // Empty when (x, y) from "X,Y" is a legal move, else what is wrong with it.
    std::string Check(const std::string& answer, int& x, int& y) const {
        std::istringstream s(answer);
        char comma = 0, rest = 0;
        // Reading into rest skips blanks, so only a further visible character spoils the answer:
        // "7,7 8,8" fails because a second point follows.
        if (!(s >> x >> comma >> y) || comma != ',' || (s >> rest)) return "not a move";
        // Bounds come before At, whose flat index would fold (0,15) onto (1,0) on a board of 15.
        if (x < 0 || y < 0 || x >= m_n || y >= m_n) return "off the board";
        if (At(x, y) != 0) return "on an occupied point";
        return "";
    }
    // Relies on Check having passed the point: a second stone on one point would still raise
    // m_nStones and make Full true too early.
    void Put(int x, int y, int who) {
        m_board[x * m_n + y] = who;
        ++m_nStones;
    }
    // Counts only the lines through (x, y), so it must be asked after each Put, about the stone
    // just placed. With (5,7) placed between (3,7), (4,7), (6,7) and (7,7) the run is 1 + 2 + 2 =
    // 5; longer runs count too.
    bool Five(int x, int y) const {
        const int who = At(x, y);
        const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        for (const auto& d : steps) {
            int run = 1;
            for (int sign : {1, -1})
                for (int k = 1; k < 5; ++k) {
                    const int px = x + sign * k * d[0], py = y + sign * k * d[1];
                    if (px < 0 || py < 0 || px >= m_n || py >= m_n || At(px, py) != who) break;
                    ++run;
                }
            if (run >= 5) return true;
        }
        return false;
    }
    bool Full() const { return m_nStones == m_n * m_n; }

private:
    int At(int x, int y) const { return m_board[x * m_n + y]; }
    int m_n;
    std::vector<int> m_board;
    int m_nStones = 0;
};

// EXPECT is used because the fatal ASSERT forms need a void function. Without an answer the result
// is "", which Check turns down as not a move.
std::string One(CBrain& brain, const std::string& line) {
    std::vector<std::string> answers;
    EXPECT_TRUE(brain.Handle(line, answers));
    EXPECT_EQ(answers.size(), 1u) << line;
    return answers.empty() ? "" : answers.front();
}

class BrainMatch : public testing::TestWithParam<Match> {};

TEST_P(BrainMatch, PlaysToAFiveOrAFullBoardWithLegalAnswersOnly) {
    const Match& m = GetParam();
    CBrain engines[2];
    for (int i = 0; i < 2; ++i) {
        std::vector<std::string> none;
        engines[i].Handle("INFO level " + std::to_string(i == 0 ? m.firstLevel : m.secondLevel), none);
        engines[i].Handle("INFO seed " + std::to_string(m.seed + i), none);
        EXPECT_TRUE(none.empty());
        ASSERT_EQ(One(engines[i], "START " + std::to_string(m.size)), "OK");
    }
    Referee referee(m.size);
    std::string answer = One(engines[0], "BEGIN");
    int side = 0, moves = 0;
    // Each pass puts one stone on a point Check found empty, so the board is full after size *
    // size passes at the latest.
    for (;;) {
        int x = -1, y = -1;
        const std::string fault = referee.Check(answer, x, y);
        ASSERT_EQ(fault, "") << "engine " << side << " answered \"" << answer << "\" at move " << moves;
        referee.Put(x, y, side + 1);
        ++moves;
        const std::string turn = "TURN " + std::to_string(x) + "," + std::to_string(y);
        // Five is asked before Full, so a last stone that both fills the board and makes five
        // counts as a win.
        if (referee.Five(x, y)) {
            // Both engines see the five through the game's own analysis.
            EXPECT_EQ(engines[side].GetResult(), CBrain::Result::OwnFive) << "move " << moves;
            EXPECT_EQ(One(engines[1 - side], turn), "ERROR the game is over: the opponent has five in a row");
            RecordProperty("outcome", "five by engine " + std::to_string(side) + " after " + std::to_string(moves));
            break;
        }
        if (referee.Full()) {
            EXPECT_EQ(engines[side].GetResult(), CBrain::Result::Full);
            EXPECT_EQ(One(engines[1 - side], turn), "ERROR the game is over: the board is full");
            RecordProperty("outcome", "full board");
            break;
        }
        ASSERT_EQ(engines[side].GetResult(), CBrain::Result::Running) << "engine " << side << " at move " << moves;
        side = 1 - side;
        answer = One(engines[side], turn);
        ASSERT_LE(moves, m.size * m.size);
    }
    // Holds whoever ended the game: a final stone of engine 1 reaches engine 0 by TURN and is
    // counted, though the reply is an ERROR.
    EXPECT_EQ(engines[0].History().size(), static_cast<size_t>(moves));
}

INSTANTIATE_TEST_SUITE_P(Referee, BrainMatch, testing::ValuesIn(kMatches),
                         [](const testing::TestParamInfo<Match>& info) { return std::string(info.param.name); });

}  // namespace
