// Game records in the tournament programs' text format: our own export read back, records as
// tournament programs and archives write them, and damaged and hostile ones.
#include <gtest/gtest.h>

#include "players/Psq.h"

namespace {

using players::CKeptBall;
using players::CKeptGame;
using players::EGameResult;

std::vector<uint8_t> Of(const std::string& s) { return {s.begin(), s.end()}; }

CKeptGame Won() {
    CKeptGame g;
    g.nWidth = g.nHeight = 13;
    g.nLevel = 4;
    g.result = EGameResult::Won;
    g.nDate = 1766000000;
    // The player's five along row 6, the program's balls on row 7.
    for (int k = 0; k < 9; ++k)
        g.balls.push_back(CKeptBall{k / 2 + 2, k % 2 == 0 ? 6 : 7, k % 2 == 0 ? 1 : 0, 1000 * k + 17});
    return g;
}

TEST(Psq, OurExportReadsBackAsTheGame) {
    const CKeptGame g = Won();
    const std::string text = players::WritePsq(g, "anna", players::ProgramName(g.nLevel));
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Piskvorky 13x13, 7:7, 0");
    EXPECT_NE(text.find("\r\n3,7,17\r\n3,8,1000\r\n"), std::string::npos) << text;
    const std::string footer = "\r\nanna\r\nKelmora level 4\r\n-1\r\n0,Freestyle\r\n";
    EXPECT_EQ(text.substr(text.size() - footer.size()), footer);
    CKeptGame back;
    std::string why;
    ASSERT_TRUE(players::ReadPsq(Of(text), back, why)) << why;
    EXPECT_EQ(back.balls, g.balls);
    EXPECT_EQ(back.nWidth, 13);
    EXPECT_EQ(back.nHeight, 13);
    EXPECT_EQ(back.nLevel, 4);
    EXPECT_EQ(back.result, EGameResult::Won);
    EXPECT_EQ(back.strFirst, "anna");
    EXPECT_EQ(back.strSecond, "Kelmora level 4");
}

struct Record {
    const char* name;
    std::string text;
    bool bOk;
    int nWidth = 0, nHeight = 0;
    size_t nMoves = 0;
    CKeptBall first{};
    std::string strFirst, strWhy;
};

TEST(Psq, RecordsAsProgramsWriteThemAndDamagedOnes) {
    const std::vector<Record> records = {
        {"a tournament archive (CRLF, opening moves at 0 ms, zip names, rule)",
         "Piskvorky 20x20, 11:11, "
         "0\r\n10,10,0\r\n11,10,0\r\n10,12,32098\r\n1,1,6\r\nYIXIN18.zip\r\nBENJAMIN.zip\r\n-1\r\n"
         "0,Freestyle20_1\r\n",
         true, 20, 20, 4, CKeptBall{9, 9, 1, 0}, "YIXIN18.zip", ""},
        {"a manager's save (LF, exe names, result and rule)",
         "Piskvorky 15x15, 8:8, 0\n8,8,1500\n9,9,2400\n7,7,10\npbrain-a.exe\npbrain-b.exe\n-1\n1,Freestyle\n", true, 15,
         15, 3, CKeptBall{7, 7, 1, 1500}, "pbrain-a.exe", ""},
        {"a byte-order mark, moves without times, no footer", "\xEF\xBB\xBFPiskvorky 10x12, 6:6, 0\n1,1\n10,12\n", true,
         10, 12, 2, CKeptBall{0, 0, 1, 0}, "", ""},
        {"comment lines after the footer",
         "Piskvorky 19x19, 10:10, 0\n5,5,0\n6,6,0\nBlack\nWhite\n-1\n0,freestyle\nplayed at home\n", true, 19, 19, 2,
         CKeptBall{4, 4, 1, 0}, "Black", ""},
        {"the smallest board", "Piskvorky 5x5, 3:3, 0\n3,3,0\n", true, 5, 5, 1, CKeptBall{2, 2, 1, 0}, "", ""},
        {"renju", "Piskvorky 15x15, 8:8, 0\n8,8,0\nA\nB\n-1\n4,Renju\n", true, 15, 15, 1, CKeptBall{7, 7, 1, 0}, "A",
         ""},
        {"standard (exactly five)", "Piskvorky 15x15, 8:8, 0\n8,8,0\n1,Standard\n", true, 15, 15, 1,
         CKeptBall{7, 7, 1, 0}, "", ""},
        {"caro", "Piskvorky 15x15, 8:8, 0\n8,8,0\nA\nB\n-1\n8,Caro\n", false, 0, 0, 0, {}, "", "рэндзю"},
        {"unknown rule bits", "Piskvorky 15x15, 8:8, 0\n8,8,0\nA\nB\n-1\n16\n", false, 0, 0, 0, {}, "", "не знает"},
        {"a board too large", "Piskvorky 30x30, 16:16, 0\n1,1,0\n", false, 0, 0, 0, {}, "", "от 5 до 25"},
        {"a board too small", "Piskvorky 4x4, 3:3, 0\n1,1,0\n", false, 0, 0, 0, {}, "", "от 5 до 25"},
        {"no size", "Piskvorky big, 3:3, 0\n1,1,0\n", false, 0, 0, 0, {}, "", "размер поля"},
        {"not a record", "hello\nworld\n", false, 0, 0, 0, {}, "", "Piskvorky"},
        {"empty", "", false, 0, 0, 0, {}, "", "Piskvorky"},
        {"no moves", "Piskvorky 15x15, 8:8, 0\nA\nB\n-1\n", false, 0, 0, 0, {}, "", "нет ни одного хода"},
        {"a move off the board",
         "Piskvorky 15x15, 8:8, 0\n8,8,0\n16,1,0\n",
         false,
         0,
         0,
         0,
         {},
         "",
         "за пределами поля в строке 3"},
        {"a move at 0", "Piskvorky 15x15, 8:8, 0\n0,8,0\n", false, 0, 0, 0, {}, "", "за пределами поля"},
        {"a move twice",
         "Piskvorky 15x15, 8:8, 0\n8,8,0\n9,9,0\n8,8,0\n",
         false,
         0,
         0,
         0,
         {},
         "",
         "занятую точку в строке 4"},
        {"binary", std::string("Piskvorky 15x15, 8:8, 0\n8,8,0\0\x01\x02", 32), false, 0, 0, 0, {}, "", "не является"},
        {"too many lines",
         "Piskvorky 15x15, 8:8, 0\n8,8,0\n" + std::string(5000, '\n'),
         false,
         0,
         0,
         0,
         {},
         "",
         "слишком много строк"},
        {"too large",
         "Piskvorky 15x15, 8:8, 0\n8,8,0\n" + std::string(players::kMaxPsqBytes, 'x'),
         false,
         0,
         0,
         0,
         {},
         "",
         "слишком велик"},
        {"a number of many digits",
         "Piskvorky 15x15, 8:8, 0\n8,99999999999999999999,0\n",
         false,
         0,
         0,
         0,
         {},
         "",
         "нет ни одного хода"},
    };
    for (const Record& r : records) {
        SCOPED_TRACE(r.name);
        CKeptGame g;
        std::string why;
        const bool ok = players::ReadPsq(Of(r.text), g, why);
        ASSERT_EQ(ok, r.bOk) << why;
        if (!ok) {
            EXPECT_NE(why.find(r.strWhy), std::string::npos) << why;
            continue;
        }
        EXPECT_EQ(g.nWidth, r.nWidth);
        EXPECT_EQ(g.nHeight, r.nHeight);
        ASSERT_EQ(g.balls.size(), r.nMoves);
        EXPECT_EQ(g.balls[0], r.first);
        EXPECT_EQ(g.strFirst, r.strFirst);
        EXPECT_EQ(g.nLevel, -1);
        EXPECT_TRUE(players::CheckKeptGame(g));
    }
}

// Each rule's record reads back with its rule, and its winner is the rule's: the first side's
// six in a row wins only under five or more; under renju it is black's forbidden point.
TEST(Psq, EachRuleReadsBackAndJudgesItsFive) {
    struct Case {
        int32_t nRule;
        const char* footer;
        EGameResult five, six;
    } const kCases[] = {
        {0, "0,Freestyle", EGameResult::Won, EGameResult::Won},
        {1, "1,Standard", EGameResult::Won, EGameResult::Unknown},
        {4, "4,Renju", EGameResult::Won, EGameResult::Lost},
    };
    for (const Case& c : kCases) {
        for (const bool bSix : {false, true}) {
            CKeptGame g;
            g.nWidth = g.nHeight = 15;
            g.nRule = c.nRule;
            // The first side's balls along row 6 (x 2, 3, 5, 6, 7, then 4 joins them), the other's spaced out on
            // row 12.
            const int xs[] = {2, 3, 5, 6, bSix ? 7 : 9, 4};
            for (int k = 0; k < 6; ++k) {
                g.balls.push_back(CKeptBall{xs[k], k == 4 && !bSix ? 10 : 6, 1, 100 * k});
                g.balls.push_back(CKeptBall{2 * k, 12, 0, 100 * k + 50});
            }
            g.balls.pop_back();
            const std::string text = players::WritePsq(g, "a", "b");
            EXPECT_NE(text.find("\r\n-1\r\n" + std::string(c.footer) + "\r\n"), std::string::npos) << text;
            CKeptGame back;
            std::string why;
            ASSERT_TRUE(players::ReadPsq(Of(text), back, why)) << why;
            EXPECT_EQ(back.nRule, c.nRule);
            EXPECT_EQ(back.result, bSix ? c.six : c.five) << c.footer << (bSix ? " six" : " five");
        }
    }
}

TEST(Psq, TimesAddUpFromEachMovesTime) {
    CKeptGame g;
    std::string why;
    ASSERT_TRUE(players::ReadPsq(Of("Piskvorky 15x15, 8:8, 0\n8,8,100\n9,9,-5\n10,10,250\n"), g, why)) << why;
    ASSERT_EQ(g.balls.size(), 3u);
    EXPECT_EQ(g.balls[0].nTimeMs, 100);
    EXPECT_EQ(g.balls[1].nTimeMs, 100) << "a negative time counts as none";
    EXPECT_EQ(g.balls[2].nTimeMs, 350);
    EXPECT_EQ(g.balls[1].bPlayer, 0);
}

}  // namespace
