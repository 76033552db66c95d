// The engine's protocol, as transcripts: "> line" is sent, the "<" lines below it are the
// answers it must give, in order; a command without "<" lines must give no answer.
//   "< text"   the answer exactly
//   "<~ regex" an answer matching the regular expression
//   "< MOVE"   a move "X,Y" that the engine has just placed as its own on a free point
// In a sent line, {CR}, {LF}, {TAB}, {NUL}, {ESC} and {DEL} stand for those bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "brain/Brain.h"
#include "platform/Random.h"

namespace {

struct Transcript {
    const char* name;
    const char* text;
};
void PrintTo(const Transcript& t, std::ostream* os) { *os << t.name; }

const Transcript kTranscripts[] = {
    {"About", R"(
> ABOUT
<~ name="Kelmora", version="[^"]+", author="[^"]+", country="[^"]+", rules="freestyle \(rule 0\): five or more.*
> about
<~ name="Kelmora".*
)"},
    {"SizesTheEngineHolds", R"(
> START 15
< OK
> START 20
< OK
> START 13
< OK
> START 17
< OK
> START 21
< OK
> START 5
< OK
> START 23
< OK
> RECTSTART 19,19
< OK
)"},
    {"SizesRefused", R"(
> START 24
<~ ERROR unsupported size 24: boards from 5 to 23 .*
> START 4
<~ ERROR unsupported size 4.*
> START 0
<~ ERROR unsupported size.*
> START -3
<~ ERROR unsupported size.*
> START 99999999999999999999
<~ ERROR START needs a board size.*
> START
<~ ERROR START needs a board size.*
> START 15x
<~ ERROR START needs a board size, got "15x"
> RECTSTART 15,20
< ERROR only square boards are supported
> RECTSTART 15
<~ ERROR RECTSTART needs WIDTH,HEIGHT.*
)"},
    {"NothingBeforeStart", R"(
> TURN 7,7
< ERROR no board: send START first
> BEGIN
< ERROR no board: send START first
> RESTART
< ERROR no board: send START first
> TAKEBACK 7,7
< ERROR no board: send START first
> BOARD
> 7,7,1
> DONE
< ERROR no board: send START first
> INFO level 3
> ABOUT
<~ name="Kelmora".*
> START 24
<~ ERROR unsupported size.*
> TURN 7,7
< ERROR no board: send START first
)"},
    {"EngineFirstPlaysNearestTheCentre", R"(
> START 15
< OK
> BEGIN
< 7,7
> START 20
< OK
> BEGIN
< 9,9
> START 13
< OK
> BEGIN
< 6,6
> BEGIN
< ERROR BEGIN needs an empty board
> RESTART
< OK
> BEGIN
< 6,6
)"},
    {"Turns", R"(
> START 15
< OK
> TURN 7,7
< MOVE
> TURN 7,7
< ERROR point 7,7 is occupied
> TURN 15,0
< ERROR point 15,0 is off the 15 x 15 board
> TURN -1,3
< ERROR point -1,3 is off the 15 x 15 board
> TURN 3,99999999999
< ERROR point 3,99999999999 is off the 15 x 15 board
> TURN 3
< ERROR TURN needs X,Y, got "3"
> TURN a,b
< ERROR TURN needs X,Y, got "a,b"
> TURN 1,2,3
< ERROR TURN needs X,Y, got "1,2,3"
> TURN
< ERROR TURN needs X,Y, got ""
> TURN 1 , 2
< MOVE
> turn 2,2
< MOVE
>   TURN 3,3
< MOVE
)"},
    {"TakeBack", R"(
> START 15
< OK
> BEGIN
< 7,7
> TAKEBACK 7,7
< OK
> TAKEBACK 7,7
< ERROR no stone at 7,7 to take back
> TAKEBACK 15,15
< ERROR point 15,15 is off the 15 x 15 board
> TAKEBACK 7
< ERROR TAKEBACK needs X,Y, got "7"
> BEGIN
< 7,7
> TURN 0,0
< MOVE
> TAKEBACK 0,0
< OK
> TURN 0,0
< MOVE
)"},
    {"Board", R"(
> START 15
< OK
> BOARD
> 7,7,2
> 8,8,1
> 7,8,2
> DONE
< MOVE
> BOARD
> DONE
< 7,7
> BOARD
> 6,6,1
> DONE
< MOVE
)"},
    {"BoardFaults", R"(
> START 15
< OK
> BEGIN
< 7,7
> BOARD
> 1,1,2
> 1,2
> 3,3,1
> DONE
< ERROR BOARD line "1,2" is not X,Y,F
> TURN 7,7
< ERROR point 7,7 is occupied
> BOARD
> 1,1,3
> DONE
< ERROR BOARD line "1,1,3": F must be 1 (own stone) or 2 (opponent's stone)
> BOARD
> 1,15,1
> DONE
< ERROR BOARD line "1,15,1" is off the 15 x 15 board
> BOARD
> 1,1,1
> 1,1,2
> DONE
< ERROR BOARD line "1,1,2" names an occupied point
> BOARD
> TURN 3,3
> DONE
< ERROR BOARD line "TURN 3,3" is not X,Y,F
)"},
    {"FiveOnTheBoard", R"(
> START 15
< OK
> BOARD
> 0,0,2
> 10,10,1
> 1,0,2
> 10,12,1
> 2,0,2
> 12,10,1
> 3,0,2
> 12,12,1
> 4,0,2
> DONE
< ERROR the game is over: the opponent has five in a row
> TURN 7,7
< ERROR the game is over: the opponent has five in a row
> BEGIN
< ERROR BEGIN needs an empty board
> TAKEBACK 4,0
< OK
> TURN 4,0
< ERROR the game is over: the opponent has five in a row
> RESTART
< OK
> BEGIN
< 7,7
)"},
    {"BlocksAFourAndCompletesItsOwnFive", R"(
> START 15
< OK
> BOARD
> 4,7,1
> 5,7,2
> 10,10,1
> 6,7,2
> 10,12,1
> 7,7,2
> 12,10,1
> 8,7,2
> DONE
< 9,7
> INFO level 0
> TAKEBACK 9,7
< OK
> TURN 0,0
< 9,7
> BOARD
> 0,0,1
> 5,7,2
> 1,0,1
> 6,7,2
> 2,0,1
> 7,7,2
> 3,0,1
> 8,7,2
> DONE
< 4,0
> TURN 9,7
< ERROR the game is over: this engine has five in a row
> INFO level 5
> TAKEBACK 4,0
< OK
> TURN 12,12
< 4,0
)"},
    {"InfoIsNeverAnswered", R"(
> START 15
< OK
> INFO timeout_turn 5000
> INFO timeout_match 180000
> INFO max_memory 83886080
> INFO time_left 170000
> INFO game_type 0
> INFO rule 0
> INFO folder C:\Temp\brain
> INFO evaluate 3,4
> INFO some_new_key any value
> INFO level 0
> INFO level 5
> INFO seed 12345
> INFO timeout_turn abc
> INFO rule
> INFO evaluate 3
> INFO evaluate
> INFO evaluate x,y,z
> INFO level 6
> INFO level -1
> INFO level x
> INFO level
> INFO seed -1
> INFO
> INFO time_left -5
> TURN 7,7
< MESSAGE INFO timeout_turn needs a number from 0 up, got "abc"; INFO rule needs a number, got ""; INFO level needs a level from 0 to 5, got "6"; INFO level needs a level from 0 to 5, got "-1"; INFO level needs a level from 0 to 5, got "x"; INFO level needs a level from 0 to 5, got ""; INFO seed needs a number from 0 to 4294967295, got "-1"; INFO needs a key and a value
< MOVE
> TURN 8,8
< MOVE
)"},
    // A fault is told once, on a MESSAGE line before the answer of the next command that
    // expects a move, whichever that is, and the answer always follows; commands answered
    // with OK or nothing do not take it.
    {"InfoFaultsToldAtTheNextMove", R"(
> INFO rule 8
> START 15
< OK
> ABOUT
<~ name="Kelmora".*
> RESTART
< OK
> BEGIN
< MESSAGE INFO rule 8 (caro) is not supported: this engine plays freestyle (rule 0, five or more in a row wins), exactly five (rule 1) and renju (rule 4); it goes on as freestyle (rule 0)
< 7,7
> RESTART
< OK
> BEGIN
< 7,7
> INFO rule 12
> TURN 0,0
<~ MESSAGE INFO rule 12 \(renju, caro\) is not supported: .*; it goes on as renju \(rule 4\)
< MOVE
> TURN 1,1
< MOVE
> INFO level 9
> BOARD
> 7,7,1
> DONE
< MESSAGE INFO level needs a level from 0 to 5, got "9"
< MOVE
> BOARD
> 7,7,1
> DONE
< MOVE
> INFO rule 32
> SWAP2BOARD
> DONE
<~ MESSAGE INFO rule 32 \(unknown rule bits\) is not supported: .*
<~ \d+,\d+ \d+,\d+ \d+,\d+
> INFO seed x
> TURN 99,99
< MESSAGE INFO seed needs a number from 0 to 4294967295, got "x"
< ERROR point 99,99 is off the 15 x 15 board
> TURN 99,99
< ERROR point 99,99 is off the 15 x 15 board
)"},
    // Free-style, exactly five and renju are played, with the bits that mean the same: 2 (a
    // continuous game) changes nothing, and renju holds exactly five already.
    {"RulesPlayedAndRefused", R"(
> START 15
< OK
> INFO rule 1
> BEGIN
< 7,7
> INFO rule 2
> RESTART
< OK
> BEGIN
< 7,7
> INFO rule 4
> RESTART
< OK
> BEGIN
< 7,7
> INFO rule 5
> RESTART
< OK
> BEGIN
< 7,7
> INFO rule 6
> RESTART
< OK
> BEGIN
< 7,7
> INFO rule 8
> RESTART
< OK
> BEGIN
<~ MESSAGE INFO rule 8 \(caro\) is not supported: .*; it goes on as freestyle \(rule 0\)
< 7,7
> INFO rule 17
> RESTART
< OK
> BEGIN
<~ MESSAGE INFO rule 17 \(exactly five in a row, unknown rule bits\) is not supported: .*; it goes on as exactly five \(rule 1\)
< 7,7
> INFO rule -1
> RESTART
< OK
> BEGIN
<~ MESSAGE INFO rule -1 \(unknown rule bits\) is not supported: .*
< 7,7
> INFO rule renju
> RESTART
< OK
> BEGIN
< MESSAGE INFO rule needs a number, got "renju"
< 7,7
> INFO rule 0
> TURN 7,8
< MOVE
)"},
    // The opponent's six in a row: no win under exactly five, nor for black under renju (the
    // opponent has one stone more: black); the game goes on until the manager says.
    {"AnOverlineWinsOnlyUnderFreestyle", R"(
> START 15
< OK
> INFO rule 1
> BEGIN
< 7,7
> TURN 0,0
< MOVE
> BOARD
> 0,0,2
> 10,10,1
> 1,0,2
> 10,12,1
> 2,0,2
> 12,10,1
> 4,0,2
> 12,12,1
> 5,0,2
> 14,14,1
> 3,0,2
> DONE
< MOVE
> INFO rule 4
> BOARD
> 0,0,2
> 10,10,1
> 1,0,2
> 10,12,1
> 2,0,2
> 12,10,1
> 4,0,2
> 12,12,1
> 5,0,2
> 14,14,1
> 3,0,2
> DONE
< MOVE
> INFO rule 0
> BOARD
> 0,0,2
> 10,10,1
> 1,0,2
> 10,12,1
> 2,0,2
> 12,10,1
> 4,0,2
> 12,12,1
> 5,0,2
> 14,14,1
> 3,0,2
> DONE
< ERROR the game is over: the opponent has five in a row
)"},
    // The engine black, with a double four at 7,7 and an open three on row 12: free-style and
    // exactly five take the double four; under renju it is forbidden, and the open four wins.
    {"RenjuWinsWithoutAForbiddenPoint", R"(
> INFO rule 4
> START 15
< OK
> BOARD
> 7,3,2
> 3,7,2
> 0,0,2
> 14,0,2
> 0,14,2
> 14,14,2
> 7,4,1
> 7,5,1
> 7,6,1
> 4,7,1
> 5,7,1
> 6,7,1
> 10,12,1
> 11,12,1
> 12,12,1
> DONE
< 9,12
> TURN 13,12
< 8,12
> TURN 1,1
< ERROR the game is over: this engine has five in a row
> INFO rule 1
> BOARD
> 7,3,2
> 3,7,2
> 0,0,2
> 14,0,2
> 0,14,2
> 14,14,2
> 7,4,1
> 7,5,1
> 7,6,1
> 4,7,1
> 5,7,1
> 6,7,1
> 10,12,1
> 11,12,1
> 12,12,1
> DONE
< 7,7
)"},
    // The engine black with XXXX.X on row 5, the end blocked: the point between makes six, a
    // five only in free-style; under exactly five and renju the open four on row 12 wins.
    {"ExactlyFiveTakesNoOverline", R"(
> INFO rule 1
> START 15
< OK
> BOARD
> 1,5,2
> 0,0,2
> 14,0,2
> 0,14,2
> 14,14,2
> 0,7,2
> 14,7,2
> 7,14,2
> 2,5,1
> 3,5,1
> 4,5,1
> 5,5,1
> 7,5,1
> 10,12,1
> 11,12,1
> 12,12,1
> DONE
< 9,12
> TURN 6,5
< MOVE
> INFO rule 4
> BOARD
> 1,5,2
> 0,0,2
> 14,0,2
> 0,14,2
> 14,14,2
> 0,7,2
> 14,7,2
> 7,14,2
> 2,5,1
> 3,5,1
> 4,5,1
> 5,5,1
> 7,5,1
> 10,12,1
> 11,12,1
> 12,12,1
> DONE
< 9,12
> INFO rule 0
> BOARD
> 1,5,2
> 0,0,2
> 14,0,2
> 0,14,2
> 14,14,2
> 0,7,2
> 14,7,2
> 7,14,2
> 2,5,1
> 3,5,1
> 4,5,1
> 5,5,1
> 7,5,1
> 10,12,1
> 11,12,1
> 12,12,1
> DONE
< 6,5
)"},
    // The engine white: black's double three at 7,7 is forbidden, so white's four on the
    // diagonal that only 7,7 blocks wins; under the other rules black blocks there.
    {"RenjuWhiteForcesTheForbiddenPoint", R"(
> INFO rule 4
> START 15
< OK
> BOARD
> 7,5,2
> 7,6,2
> 5,7,2
> 6,7,2
> 12,12,2
> 6,6,2
> 8,8,1
> 9,9,1
> 10,10,1
> 0,0,1
> 14,0,1
> DONE
< 11,11
> TURN 0,14
< 7,7
> INFO rule 0
> BOARD
> 7,5,2
> 7,6,2
> 5,7,2
> 6,7,2
> 12,12,2
> 6,6,2
> 8,8,1
> 9,9,1
> 10,10,1
> 0,0,1
> 14,0,1
> DONE
< 7,7
)"},
    // As fast as possible, with a match clock told or not: no search, but a five is taken
    // and a five of the opponent's is blocked.
    {"AsFastAsPossible", R"(
> START 15
< OK
> INFO timeout_turn 0
> INFO timeout_match 180000
> INFO time_left 170000
> BOARD
> 7,7,1
> 7,8,1
> 7,9,1
> 7,10,1
> 0,0,2
> 1,0,2
> 2,0,2
> DONE
<~ 7,(6|11)
> BOARD
> 7,7,2
> 7,8,2
> 7,9,2
> 7,10,2
> 7,11,1
> 0,0,1
> 1,0,1
> 2,0,1
> DONE
< 7,6
> TURN 9,9
< MOVE
)"},
    // A clock run out plays at once, and is no fault; nor is the match's unlimited time.
    {"TimeLeftOutOfTheOrdinary", R"(
> START 15
< OK
> INFO timeout_turn 5000
> INFO timeout_match 100000
> INFO time_left -250
> TURN 7,7
< MOVE
> INFO time_left 0
> TURN 3,3
< MOVE
> INFO timeout_turn 200
> INFO timeout_match 0
> INFO time_left 2147483647
> TURN 11,11
< MOVE
)"},
    // The position the user points at means nothing to this engine, well formed or not.
    {"EvaluateIsIgnored", R"(
> START 15
< OK
> INFO evaluate 3,4
> INFO evaluate 3
> INFO evaluate x,y
> INFO evaluate
> INFO some_new_key 12
> TURN 7,7
< MOVE
)"},
    // Less memory than the engine needs is told once, and it plays with the least it can.
    {"TooLittleMemory", R"(
> START 15
< OK
> INFO max_memory 4000000
> TURN 7,7
< MESSAGE INFO max_memory 4000000 is less than the 7340032 bytes this engine needs: it plays with as little as it can
< MOVE
> TURN 0,14
< MOVE
> INFO max_memory 83886080
> TURN 14,0
< MOVE
)"},
    {"ControlBytesComeBackEscaped", R"(
> FOO{CR}BAR
< UNKNOWN command "FOO\rBAR"
> A{NUL}B{ESC}{DEL}
< UNKNOWN command "A\x00B\x1b\x7f"
> X{LF}Y
< UNKNOWN command "X\nY"
> C:\TEMP
< UNKNOWN command "C:\\TEMP"
> START 1{CR}5
< ERROR START needs a board size, got "1\r5"
> START 15
< OK
> TURN a{CR}b
< ERROR TURN needs X,Y, got "a\rb"
> INFO level 9{TAB}9
> INFO rule 8{CR}
> BEGIN
<~ MESSAGE INFO level needs a level from 0 to 5, got "9\\t9"; INFO rule 8 \(caro\) .*
< 7,7
> BOARD
> 1,1{CR}x
> DONE
< ERROR BOARD line "1,1\rx" is not X,Y,F
)"},
    {"UnknownAndBlank", R"(
> FOO
< UNKNOWN command "FOO"
> SWAP2
< UNKNOWN command "SWAP2"
> 
> START 15
< OK
> TURN 7,7
< MOVE
)"},
};

struct Step {
    std::string input;
    std::vector<std::string> expected;
};

std::string WithControlBytes(std::string s) {
    static const std::pair<const char*, char> kBytes[] = {{"{CR}", '\r'},  {"{LF}", '\n'},    {"{TAB}", '\t'},
                                                          {"{NUL}", '\0'}, {"{ESC}", '\x1b'}, {"{DEL}", '\x7f'}};
    for (const auto& [name, byte] : kBytes)
        for (size_t at; (at = s.find(name)) != std::string::npos;) s.replace(at, std::string(name).size(), 1, byte);
    return s;
}

std::vector<Step> ParseTranscript(const char* text) {
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("> ", 0) == 0 || line == ">")
            steps.push_back({line.size() > 2 ? WithControlBytes(line.substr(2)) : "", {}});
        else if (line.rfind("<", 0) == 0 && !steps.empty())
            steps.back().expected.push_back(line);
    }
    return steps;
}

// Checks one answer against one "<" line; returns an empty string when it matches.
std::string Mismatch(const std::string& want, const std::string& got, const CBrain& brain) {
    if (want.rfind("<~ ", 0) == 0)
        return std::regex_match(got, std::regex(want.substr(3))) ? "" : "does not match " + want.substr(3);
    const std::string exact = want.substr(2);
    if (exact != "MOVE") return got == exact ? "" : "expected " + exact;
    int x = -1, y = -1;
    char comma = 0, rest = 0;
    std::istringstream s(got);
    if (!(s >> x >> comma >> y) || comma != ',' || (s >> rest)) return "is not a move X,Y";
    const auto& history = brain.History();
    if (history.empty() || !(history.back() == CBrain::Stone{x, y, true})) return "is not the engine's new stone";
    if (!brain.Game().OnBoard(x, y)) return "is off the board";
    for (size_t i = 0; i + 1 < history.size(); ++i)
        if (history[i].x == x && history[i].y == y) return "lands on an occupied point";
    return "";
}

class BrainTranscript : public testing::TestWithParam<Transcript> {};

TEST_P(BrainTranscript, AnswersAsWritten) {
    platform::Srand(1);
    CBrain brain;
    for (const Step& step : ParseTranscript(GetParam().text)) {
        std::vector<std::string> answers;
        ASSERT_TRUE(brain.Handle(step.input, answers)) << step.input;
        ASSERT_EQ(answers.size(), step.expected.size())
            << "answers to \"" << step.input << "\": " << testing::PrintToString(answers);
        for (size_t i = 0; i < answers.size(); ++i) {
            EXPECT_TRUE(std::none_of(answers[i].begin(), answers[i].end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
                << "raw control byte in \"" << answers[i] << "\"";
            const std::string why = Mismatch(step.expected[i], answers[i], brain);
            EXPECT_EQ(why, "") << "answer \"" << answers[i] << "\" to \"" << step.input << "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Protocol, BrainTranscript, testing::ValuesIn(kTranscripts),
                         [](const testing::TestParamInfo<Transcript>& info) { return std::string(info.param.name); });

std::vector<std::string> Send(CBrain& brain, std::initializer_list<std::string> lines) {
    std::vector<std::string> answers;
    for (const std::string& l : lines) brain.Handle(l, answers);
    return answers;
}

TEST(BrainProtocol, EndStopsAlsoInsideABoardBlock) {
    CBrain brain;
    std::vector<std::string> answers;
    EXPECT_FALSE(brain.Handle("END", answers));
    CBrain other;
    EXPECT_TRUE(other.Handle("START 15", answers));
    EXPECT_TRUE(other.Handle("BOARD", answers));
    EXPECT_TRUE(other.Handle("7,7,1", answers));
    EXPECT_FALSE(other.Handle("end", answers));
    EXPECT_EQ(answers, std::vector<std::string>{"OK"});
}

TEST(BrainProtocol, LevelAndSizeReachTheGame) {
    CBrain brain;
    Send(brain, {"START 21"});
    EXPECT_EQ(brain.Game().m_nLevel, 5);
    EXPECT_EQ(brain.Game().m_nSize, 21);
    Send(brain, {"INFO level 2", "RESTART"});
    EXPECT_EQ(brain.Game().m_nLevel, 2);
    // A level set before START holds for the games after it.
    CBrain early;
    Send(early, {"INFO level 0", "START 13"});
    EXPECT_EQ(early.Game().m_nLevel, 0);
    EXPECT_EQ(early.Game().m_nSize, 13);
}

TEST(BrainProtocol, ALevelChangeMidGameRebuildsThePositionUnderTheNewLevel) {
    platform::Srand(7);
    CBrain brain;
    Send(brain, {"START 15", "TURN 7,7", "TURN 8,7"});
    const auto history = brain.History();
    Send(brain, {"INFO level 1"});
    EXPECT_EQ(brain.History(), history);
    EXPECT_EQ(brain.Game().m_nLevel, 1);
    // The same position as if the whole game had been played at level 1.
    CBrain fresh;
    Send(fresh, {"INFO level 1", "START 15"});
    std::vector<std::string> answers;
    fresh.Handle("BOARD", answers);
    for (const auto& s : history)
        fresh.Handle(std::to_string(s.x) + "," + std::to_string(s.y) + "," + (s.bOwn ? "1" : "2"), answers);
    fresh.Handle("DONE", answers);  // plays one more stone; take it back to compare
    const auto last = fresh.History().back();
    fresh.Handle("TAKEBACK " + std::to_string(last.x) + "," + std::to_string(last.y), answers);
    EXPECT_TRUE(fresh.Game() == brain.Game());
}

TEST(BrainProtocol, TakeBackRestoresTheGameRecordExactly) {
    platform::Srand(3);
    CBrain brain;
    Send(brain, {"START 15", "TURN 7,7"});
    const CGame after1 = brain.Game();
    const auto history1 = brain.History();
    Send(brain, {"TURN 1,1"});
    const auto reply = brain.History().back();
    Send(brain, {"TAKEBACK " + std::to_string(reply.x) + "," + std::to_string(reply.y), "TAKEBACK 1,1"});
    EXPECT_EQ(brain.History(), history1);
    EXPECT_TRUE(brain.Game() == after1);
}

TEST(BrainProtocol, TheSameSeedReplaysTheSameGame) {
    auto play = [] {
        CBrain brain;
        return Send(brain, {"START 15", "INFO seed 99", "TURN 7,7", "TURN 8,8", "TURN 6,6", "TURN 9,5", "TURN 2,2"});
    };
    const auto first = play();
    platform::Srand(12345);  // whatever ran before
    EXPECT_EQ(play(), first);
}

// Stones in a pattern that never lines up five of one kind: runs of at most two in every direction.
bool PatternOwn(int x, int y) { return (x + 2 * y) % 4 < 2; }

TEST(BrainProtocol, AFullBoardEndsTheGame) {
    // Every point but two is taken; the engine takes one, the last TURN fills the board.
    CBrain brain;
    std::vector<std::string> answers;
    Send(brain, {"START 15", "BOARD"});
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            if (!(x == 14 && y >= 13))
                brain.Handle(std::to_string(x) + "," + std::to_string(y) + "," + (PatternOwn(x, y) ? "1" : "2"),
                             answers);
    ASSERT_TRUE(answers.empty());
    brain.Handle("DONE", answers);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0] == "14,13" || answers[0] == "14,14") << answers[0];
    EXPECT_EQ(brain.GetResult(), CBrain::Result::Running);
    const std::string own = answers[0], last = own == "14,13" ? "14,14" : "14,13";
    answers.clear();
    brain.Handle("TURN " + last, answers);
    EXPECT_EQ(answers, std::vector<std::string>{"ERROR the game is over: the board is full"});
    EXPECT_EQ(brain.GetResult(), CBrain::Result::Full);
    // The engine can also be the one that fills it.
    answers.clear();
    brain.Handle("TAKEBACK " + last, answers);
    brain.Handle("TAKEBACK " + own, answers);
    brain.Handle("TURN 14,13", answers);
    EXPECT_EQ(answers, (std::vector<std::string>{"OK", "OK", "14,14"}));
    EXPECT_EQ(brain.GetResult(), CBrain::Result::Full);
    answers.clear();
    brain.Handle("TURN 0,0", answers);
    EXPECT_EQ(answers, std::vector<std::string>{"ERROR the game is over: the board is full"});
}

TEST(BrainProtocol, AFullBoardGivenWholeLeavesNoMove) {
    CBrain brain;
    std::vector<std::string> answers;
    Send(brain, {"START 5", "BOARD"});
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            brain.Handle(std::to_string(x) + "," + std::to_string(y) + "," + (PatternOwn(x, y) ? "1" : "2"), answers);
    brain.Handle("DONE", answers);
    EXPECT_EQ(answers, std::vector<std::string>{"ERROR the game is over: the board is full"});
    EXPECT_EQ(brain.History().size(), 25u);
}

}  // namespace
