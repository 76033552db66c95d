// The window and the protocol engine answer alike: the scripted player's balls go once through
// the window's two mouse handlers and once to CBrain as TURN commands, and every reply and
// every record after a reply must be the same. The hash over the engine's records, recorded
// here, also catches a step that went missing from both at once.
#include <cinttypes>
#include <cstdio>

#include "TurnFlowHarness.h"
#include "brain/Brain.h"
#include "players/Unfinished.h"

namespace {

struct Row {
    int size, level;
    uint32_t seed;
    int balls;
    uint64_t hash;  // FNV-1a over the engine's saved record after every reply
};
void PrintTo(const Row& r, std::ostream* os) { *os << "N" << r.size << "Level" << r.level; }

constexpr Row kRows[] = {
    {13, 0, 101, 19, 0xe52d965e18633dfeull},  {13, 1, 102, 48, 0x3fd2098b6cc0dcdcull},
    {13, 2, 103, 119, 0x112793b897a25c55ull}, {13, 3, 104, 45, 0xaa566900cf0ad6bdull},
    {13, 4, 105, 68, 0xc32ff3bcd8df9992ull},  {13, 5, 106, 119, 0x4debddb8fb05cddbull},
    {17, 0, 107, 17, 0x5435bcf525e04c97ull},  {17, 1, 108, 70, 0x2d4138be7e536c71ull},
    {17, 2, 109, 19, 0x7d25bd5acfbe62feull},  {17, 3, 110, 73, 0xa0677c9c2c441a7aull},
    {17, 4, 111, 76, 0xb00c03e548f09e36ull},  {17, 5, 112, 56, 0x1e7684d395b2bd7eull},
    {21, 0, 113, 138, 0x14ab7c2c5e86a4b2ull}, {21, 1, 114, 116, 0xb2609cabf7abb0fcull},
    {21, 2, 115, 128, 0xa9bc5b576fa35c4full}, {21, 3, 116, 72, 0xae4833520fb148e1ull},
    {21, 4, 117, 68, 0x9dfb5e6a324cb95aull},  {21, 5, 118, 28, 0xa488e6aacdeefc78ull},
};

// The record as the engine holds it: the engine never paints, so no cell has a rectangle.
CGame WithoutRects(CGame g) {
    for (auto& column : g.m_field.m_aCells)
        for (CCell& c : column) c.m_rect = CRect();
    for (bool side : {true, false})
        for (CCell& c : g.Moves(side)) c.m_rect = CRect();
    return g;
}

void Mix(uint64_t& h, const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) bench::HashByte(h, b);
}

std::vector<std::string> Send(CBrain& brain, const std::string& line) {
    std::vector<std::string> answers;
    brain.Handle(line, answers);
    return answers;
}

class WindowAndEngine : public ::testing::TestWithParam<Row> {};

TEST_P(WindowAndEngine, GiveTheSameReplyAndRecordAfterEveryBall) {
    const Row& row = GetParam();
    // The window first, on its own: the random generator is shared, so the two cannot interleave.
    turns::CBoard b;
    std::vector<CGame> afterReply;
    b.NewGame(row.size, row.level, row.seed);
    turns::CScriptedPlayer player(row.seed);
    std::vector<CPoint> balls;
    while (b.game().m_bRunning) {
        const CPoint p = player.Move(b.game());
        ASSERT_GE(p.x, 0);
        b.Click(p.x, p.y);
        balls.push_back(p);
        if (!b.game().m_bRunning) break;
        b.Reply();
        balls.push_back(CPoint(b.dlg.m_nLastX, b.dlg.m_nLastY));
        afterReply.push_back(WithoutRects(b.game()));
    }
    ASSERT_GT(afterReply.size(), 2u);
    // A game the player's five ended: the engine refuses to answer that ball.
    const bool bPlayerFive = b.dlg.m_bWon != 0;
    const CGame atEnd = WithoutRects(b.game());

    CBrain brain;
    for (const std::string& line : {"INFO level " + std::to_string(row.level), "INFO seed " + std::to_string(row.seed),
                                    "START " + std::to_string(row.size)})
        (void)Send(brain, line);
    ASSERT_TRUE(brain.Started());
    uint64_t hash = bench::kHashStart;
    for (size_t k = 0; k < afterReply.size(); ++k) {
        const CPoint p = balls[2 * k], r = balls[2 * k + 1];
        const std::vector<std::string> answer = Send(brain, "TURN " + std::to_string(p.x) + "," + std::to_string(p.y));
        ASSERT_EQ(answer, std::vector<std::string>{std::to_string(r.x) + "," + std::to_string(r.y)}) << "reply " << k;
        ASSERT_TRUE(brain.Game() == afterReply[k]) << "the records differ after reply " << k;
        Mix(hash, players::EncodeGame(brain.Game()));
    }
    if (bPlayerFive) {
        const CPoint p = balls.back();
        const std::vector<std::string> answer = Send(brain, "TURN " + std::to_string(p.x) + "," + std::to_string(p.y));
        ASSERT_EQ(answer, std::vector<std::string>{"ERROR the game is over: the opponent has five in a row"});
        ASSERT_TRUE(brain.Game() == atEnd) << "the records differ after the player's five";
        Mix(hash, players::EncodeGame(brain.Game()));
    }
    char got[80];
    std::snprintf(got, sizeof got, "{%d, %d, %u, %d, 0x%016" PRIx64 "ull}", row.size, row.level, row.seed,
                  static_cast<int>(balls.size()), hash);
    EXPECT_EQ(static_cast<int>(balls.size()), row.balls) << got;
    EXPECT_EQ(hash, row.hash) << got;
}

INSTANTIATE_TEST_SUITE_P(Seeded, WindowAndEngine, ::testing::ValuesIn(kRows), [](const auto& info) {
    return "N" + std::to_string(info.param.size) + "Level" + std::to_string(info.param.level);
});

}  // namespace
