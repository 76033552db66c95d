/*
 * Pins the byte layouts of the game's records and of a whole game, along with the rules for
 * starting, copying and reading one. A record can be written in two ways: as an image, which
 * begins with a header word, or through Serialize, which writes no header and may order the fields
 * differently. ImageOf and Ints turn the bytes into lists of 32-bit numbers that the tests
 * compare. BusyGame supplies a partly filled game for the round trip, copy, rejection and restart
 * tests. A changed number here means that data written earlier no longer reads back the same.
 */
#include <gtest/gtest.h>

#include "model/Game.h"
#include "platform/Archive.h"
#include "players/PlayerResults.h"

namespace {

template <class T>
std::vector<uint8_t> ImageOf(const T& t) {
    CArchive ar("t");
    t.WriteImage(ar);
    return ar.TakeBytes();
}

// Reads little-endian words from the given offset and drops an incomplete tail. The top byte is
// widened to unsigned before its shift so that negative values come out right: B0 3C FF FF gives
// -50000.
std::vector<int32_t> Ints(const std::vector<uint8_t>& b, size_t from = 0) {
    std::vector<int32_t> v;
    for (size_t i = from; i + 4 <= b.size(); i += 4)
        v.push_back(
            static_cast<int32_t>(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | static_cast<uint32_t>(b[i + 3]) << 24));
    return v;
}

// Each size includes the header word: a pair has six numbers, so 4 + 6 * 4 = 28 bytes, and a cell
// has nineteen, so 4 + 19 * 4 = 80.
TEST(Records, ImageSizes) {
    EXPECT_EQ(ImageOf(CPair()).size(), 28u);
    EXPECT_EQ(ImageOf(CPairDouble()).size(), 36u);
    EXPECT_EQ(ImageOf(CAttack()).size(), 144u);
    EXPECT_EQ(ImageOf(CAxis()).size(), 104u);
    EXPECT_EQ(ImageOf(CLine()).size(), 104u);
    EXPECT_EQ(ImageOf(CPlane()).size(), 104u);
    EXPECT_EQ(ImageOf(CCell()).size(), 80u);
    EXPECT_EQ(ImageOf(CPlayerResults()).size(), 168u);
}

TEST(Records, HeaderWordsAreFixedAndNonZero) {
    const int32_t words[] = {Ints(ImageOf(CPair()))[0], Ints(ImageOf(CPairDouble()))[0],   Ints(ImageOf(CAttack()))[0],
                             Ints(ImageOf(CAxis()))[0], Ints(ImageOf(CLine()))[0],         Ints(ImageOf(CPlane()))[0],
                             Ints(ImageOf(CCell()))[0], Ints(ImageOf(CPlayerResults()))[0]};
    for (size_t i = 0; i < std::size(words); ++i) {
        EXPECT_NE(words[i], 0);
        // Compares each pair of types once, so two record types that share a header word are
        // caught.
        for (size_t j = i + 1; j < std::size(words); ++j) EXPECT_NE(words[i], words[j]);
    }
}

TEST(Records, DefaultAttackImage) {
    const auto v = Ints(ImageOf(CAttack()));
    ASSERT_EQ(v.size(), 36u);
    // Word 0 is the attack's own header and word 4 that of the embedded line; both are left out
    // here. The line's 25 values fill words 5 to 29, and six more values end the image at word 35.
    EXPECT_EQ(std::vector<int32_t>(v.begin() + 1, v.begin() + 4), (std::vector<int32_t>{1, 0, 0}));
    // The embedded line: its header word, 0, 0, 1, eight zeros, fourteen -1.
    std::vector<int32_t> line = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    line.insert(line.end(), 14, -1);
    EXPECT_EQ(std::vector<int32_t>(v.begin() + 5, v.begin() + 30), line);
    EXPECT_EQ(std::vector<int32_t>(v.begin() + 30, v.end()), std::vector<int32_t>(6, -1));
}

TEST(Records, CellImageAndSerializeOrdersDiffer) {
    CCell c;
    c.m_nX = 3;
    c.m_nY = 4;
    for (int d = 0; d < 4; ++d)
        for (int e = 0; e < 2; ++e) c.m_anReach[d][e] = 10 * d + e;
    c.m_nWeight = -50000;
    c.m_nPlayerWeight = 11;
    c.m_nProgramWeight = 12;
    c.m_rect = CRect(1, 2, 3, 4);
    c.m_bPlayerBall = 1;
    // Starting at byte 4 skips the header word and leaves the nineteen fields. The image begins
    // with the coordinates and reach values, while Serialize begins with the rectangle and ball
    // flags.
    const auto image = Ints(ImageOf(c), 4);
    EXPECT_EQ(image, (std::vector<int32_t>{3, 4, 0, 1, 10, 11, 20, 21, 30, 31, -50000, 11, 12, 1, 2, 3, 4, 1, 0}));
    CArchive ar("t");
    c.Serialize(ar);
    EXPECT_EQ(Ints(ar.Bytes()),
              (std::vector<int32_t>{1, 2, 3, 4, 1, 0, 3, 4, -50000, 11, 12, 0, 1, 10, 11, 20, 21, 30, 31}));
}

TEST(Records, AxisSerializeOrder) {
    CAxis a;
    a.m_pair = CPair{1, 2, 3, 4, 5, 6};
    a.m_bValid = 1;
    a.m_bOneSided = 1;
    a.m_nDirection = 2;
    a.m_nKind = 6;
    for (int k = 0; k < 4; ++k) {
        a.m_anCellX[k] = 20 + k;
        a.m_anCellY[k] = 30 + k;
    }
    a.m_nSpareX = 7;
    a.m_nSpareY = 8;
    a.m_nOuterAX = 9;
    a.m_nOuterAY = 10;
    a.m_nOuterBX = 11;
    a.m_nOuterBY = 12;
    CArchive ar("t");
    a.Serialize(ar);
    // Serialize writes the cells as x,y pairs (20, 30, 21, 31), after the direction and kind. The
    // image holds all four x values and then all four y values, which is why 20 and 30 stand at
    // words 12 and 16 below.
    EXPECT_EQ(Ints(ar.Bytes()), (std::vector<int32_t>{1,  2,  3, 4, 5,  6,  1,  1,  7,  8,  9,  10,
                                                      11, 12, 2, 6, 20, 30, 21, 31, 22, 32, 23, 33}));
    CArchive in(ar.Bytes(), "t");
    CAxis back;
    back.Serialize(in);
    EXPECT_EQ(back, a);
    // The image keeps member order.
    const auto image = Ints(ImageOf(a));
    // The first eight words are the axis header, the header of the embedded pair and its six
    // numbers, so the axis's own members begin at word 8.
    EXPECT_EQ(std::vector<int32_t>(image.begin() + 8, image.begin() + 12), (std::vector<int32_t>{1, 1, 2, 6}));
    EXPECT_EQ(image[12], 20);
    EXPECT_EQ(image[16], 30);
    CArchive imageIn(ImageOf(a), "t");
    CAxis fromImage;
    fromImage.ReadImage(imageIn);
    EXPECT_EQ(fromImage, a);
}

TEST(Records, OwnSerializeRoundTrips) {
    CAttack at;
    at.m_bOneEnd = 1;
    at.m_line.m_anCells[2][1] = 9;
    at.m_nWinX2 = 4;
    CPlane pl;
    pl.m_anCellX[7] = -2;
    pl.m_pair.m_nKind = 1;
    CLine ln;
    ln.m_abEnd[2] = 1;
    CArchive ar("t");
    at.Serialize(ar);
    pl.Serialize(ar);
    ln.Serialize(ar);
    // The terms are the attack (25 + 9), the plane (6 + 2 + 16) and the line (25): 83 numbers, 332
    // bytes. No header words or separators are written, so the reads below must follow the same
    // order.
    EXPECT_EQ(ar.Bytes().size(), (25 + 9 + 6 + 2 + 16 + 25) * 4u);
    CArchive in(ar.Bytes(), "t");
    CAttack at2;
    CPlane pl2;
    CLine ln2;
    at2.Serialize(in);
    pl2.Serialize(in);
    ln2.Serialize(in);
    EXPECT_EQ(at2, at);
    EXPECT_EQ(pl2, pl);
    EXPECT_EQ(ln2, ln);
}

TEST(Records, ImageHeaderWordIsIgnoredOnReading) {
    auto bytes = ImageOf(CPair{3, 1, 0, 0, 1, 0});
    // Damages the first and last byte of the header word. The reader has to step over these four
    // bytes without comparing them, and the fields after them must arrive intact.
    bytes[0] = 0xDE;
    bytes[3] = 0xAD;
    CArchive in(bytes, "t");
    CPair p;
    p.ReadImage(in);
    EXPECT_EQ(p, (CPair{3, 1, 0, 0, 1, 0}));
}

TEST(Cells, DefaultsAndCopyReach) {
    CCell c;
    EXPECT_EQ(c.m_nX, -1);
    EXPECT_EQ(c.m_nY, -1);
    for (auto& r : c.m_anReach) EXPECT_EQ(r[0] + r[1], -2);
    EXPECT_TRUE(c.m_rect.IsRectNull());
    CCell other;
    for (auto& r : other.m_anReach) r[0] = r[1] = 104;
    other.m_nPlayerWeight = 5;
    other.m_rect = CRect(1, 1, 2, 2);
    c.m_nPlayerWeight = 77;
    // Only the reach values move across. The weight of 77 and the null rectangle must stay,
    // although the source holds other values for both.
    c.CopyReach(other);
    EXPECT_EQ(c.m_anReach[3][1], 104);
    EXPECT_EQ(c.m_nPlayerWeight, 77);
    EXPECT_TRUE(c.m_rect.IsRectNull());
}

TEST(Game, FreshGameSerializesToTheFixedLayout) {
    CGame g;
    EXPECT_EQ(g.m_nLevel, -1);
    EXPECT_EQ(g.m_bProgramPlays, 1);
    EXPECT_EQ(g.m_bRunning, 0);
    CArchive ar("t");
    g.Serialize(ar);
    const auto& b = ar.Bytes();
    // Ten head numbers make 40 bytes. The field is 25 * 25 cells of 76 bytes, 47500, plus 4 for
    // the side to move. Fourteen empty lists follow with a two-byte count each.
    ASSERT_EQ(b.size(), 40u + 47504u + 14u * 2u);
    const auto head = Ints(std::vector<uint8_t>(b.begin(), b.begin() + 40));
    // The first head number, the board size, is left out of this comparison. The final 1 and -1
    // are the program-plays flag and the level.
    EXPECT_EQ(std::vector<int32_t>(head.begin() + 1, head.end()), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 1, -1}));
    EXPECT_EQ(Ints(std::vector<uint8_t>(b.begin() + 40 + 47500, b.begin() + 40 + 47504))[0], 1);  // side 1 to move
    for (size_t i = 40 + 47504; i < b.size(); ++i) EXPECT_EQ(b[i], 0);
}

CGame BusyGame() {
    CGame g;
    g.m_nSize = 13;
    g.m_nLevel = 5;
    g.m_bRunning = 1;
    g.m_nPlayerForks = 1;
    g.m_nProgramLineMarks = 2;
    g.m_nPlayerWinMarks = 3;
    g.Cell(3, 4).m_bPlayerBall = 1;
    // The field always stores 25 x 25 cells whatever the board size, so a value beyond a 13 x 13
    // board must survive saving too.
    g.Cell(24, 24).m_nProgramWeight = 77;  // outside the board, still stored
    g.m_field.m_bPlayerToMove = 0;
    CCell move = g.Cell(3, 4);
    move.m_nX = 3;
    move.m_nY = 4;
    g.m_aPlayerMoves.push_back(move);
    g.m_aPlayerPairs.push_back(CPair{1, 1, 3, 4, 4, 4});
    g.m_aProgramAxes.emplace_back();
    g.m_aPlayerLines.emplace_back();
    g.m_aProgramAttacks.emplace_back();
    g.m_aProgramPlanes.emplace_back();
    g.m_aProgramPlanes.back().m_anCellY[5] = -2;
    return g;
}

TEST(Game, RoundTripComparesEqual) {
    const CGame g = BusyGame();
    CArchive ar("t");
    // Serialize both reads and writes, so it is not const; the cast lets it write from a const
    // game.
    const_cast<CGame&>(g).Serialize(ar);
    CArchive in(ar.Bytes(), "t");
    CGame back;
    back.Serialize(in);
    // Equal games alone would not reveal bytes left unread, so the end of the input is checked as
    // well.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back, g);
    EXPECT_TRUE(back.m_aPlayerPairDoubles.empty());
    EXPECT_EQ(back.Cell(24, 24).m_nProgramWeight, 77);
}

TEST(Game, CountersAreStoredSideOneFirst) {
    CGame g;
    g.m_nSize = 21;
    g.m_nPlayerForks = 1;
    g.m_nProgramForks = 4;
    g.m_nPlayerLineMarks = 2;
    g.m_nProgramLineMarks = 5;
    g.m_nPlayerWinMarks = 3;
    g.m_nProgramWinMarks = 6;
    CArchive ar("t");
    g.Serialize(ar);
    const auto head = Ints(std::vector<uint8_t>(ar.Bytes().begin(), ar.Bytes().begin() + 40));
    // Six different counter values make the order visible: forks, line marks and win marks of the
    // player, then the same three of the program.
    EXPECT_EQ(head, (std::vector<int32_t>{21, 1, 2, 3, 4, 5, 6, 0, 1, -1}));
}

TEST(Game, CopyIsIndependent) {
    const CGame original = BusyGame();
    CGame copy;
    copy = original;
    EXPECT_EQ(copy, original);
    // Changes a cell, a list's length, an element within a list and a plain counter, so that
    // sharing at any of these levels would show in the original.
    copy.Cell(5, 5).m_bProgramBall = 1;
    copy.m_aPlayerMoves.emplace_back();
    copy.m_aProgramPlanes[0].m_anCellX[0] = 9;
    copy.m_nPlayerForks = 0;
    EXPECT_EQ(original.Cell(5, 5).m_bProgramBall, 0);
    EXPECT_EQ(original.m_aPlayerMoves.size(), 1u);
    EXPECT_EQ(original.m_aProgramPlanes[0].m_anCellX[0], -1);
    EXPECT_EQ(original.m_nPlayerForks, 1);
}

TEST(Game, TruncatedOrOversizedInputIsRejected) {
    CGame g = BusyGame();
    CArchive ar("GamesFiles/Unfinished 1");
    g.Serialize(ar);
    const auto full = ar.Bytes();
    // The cuts fall at nothing at all, one byte short of the head, one byte short of the field,
    // and one byte short of the whole game.
    for (size_t cut : {size_t{0}, size_t{39}, size_t{40 + 47503}, full.size() - 1}) {
        CArchive in(std::vector<uint8_t>(full.begin(), full.begin() + static_cast<long>(cut)),
                    "GamesFiles/Unfinished 1");
        CGame back;
        EXPECT_THROW(back.Serialize(in), CArchiveException) << cut;
    }
    // A list count far beyond the bytes left.
    auto big = full;
    // Overwrites the count of the first list, which follows the head and the field. The bytes FF
    // FE read as 65279 entries.
    big[40 + 47504] = 0xFF;
    big[40 + 47504 + 1] = 0xFE;
    CArchive in(big, "x");
    CGame back;
    EXPECT_THROW(back.Serialize(in), CArchiveException);
}

TEST(Game, StartNewClearsOnlyTheCellsInPlay) {
    CGame g = BusyGame();
    g.Cell(12, 12).m_nPlayerWeight = 50;
    // On a 13 x 13 board the indices end at 12. Cell 12,12 is therefore cleared, while 13,0 lies
    // just outside and keeps its ball.
    g.Cell(13, 0).m_bProgramBall = 1;
    g.Cell(3, 4).m_anReach[0][0] = 104;
    g.StartNew();
    EXPECT_EQ(g.m_bRunning, 1);
    EXPECT_EQ(g.Cell(3, 4).m_bPlayerBall, 0);
    EXPECT_EQ(g.Cell(3, 4).m_anReach[0][0], 104);
    EXPECT_EQ(g.Cell(12, 12).m_nPlayerWeight, 0);
    EXPECT_EQ(g.Cell(13, 0).m_bProgramBall, 1);
    EXPECT_EQ(g.m_nPlayerForks + g.m_nProgramLineMarks + g.m_nPlayerWinMarks, 0);
    EXPECT_TRUE(g.m_aPlayerMoves.empty() && g.m_aProgramPlanes.empty() && g.m_aProgramAttacks.empty());
    EXPECT_EQ(g.m_field.m_bPlayerToMove, 1);
    EXPECT_EQ(g.m_nLevel, 5);
    EXPECT_EQ(g.m_nSize, 13);
}

}  // namespace
