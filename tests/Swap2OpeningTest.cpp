// The swap2 opening's steps: every way through it for a person against the program, the program
// against a person and two people, who acts at each step and what is offered, the colours each
// player ends with; wrong steps and wrong answers of the program refused whole; take-backs; and
// the choice window a person answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Swap2Opening.h"
#include "resources/Resources.h"
#include "support/FakeHost.h"
#include "windows/Swap2ChoiceDlg.h"

namespace {

using swap2::CDecision;
using swap2::CProgram;
using swap2::CSwap2Opening;
using swap2::EChoice;
using swap2::EColour;
using swap2::EPlayer;
using swap2::EProgramStep;
using swap2::EStage;

// EPlayer tells who entered first, not who has which colour; the colours are settled by the
// choices, so the tests keep the two apart.
constexpr EPlayer kFirst = EPlayer::First, kSecond = EPlayer::Second;
// The order matters: balls alternate from black, so these become black, white, black. All points
// lie inside the 15 by 15 board the tests use.
const std::vector<CPoint> kThree = {CPoint(7, 7), CPoint(8, 7), CPoint(7, 9)};
// These share no point with kThree, since a taken point is refused. They become balls 3 and 4,
// white then black.
const std::vector<CPoint> kTwo = {CPoint(9, 8), CPoint(6, 6)};

// One way through the opening together with its expected end. A side not marked as the program is
// played by the test itself, which makes that person's steps by calling Place and Choose.
struct PathCase {
    std::string name;
    bool firstIsProgram, secondIsProgram;
    EChoice second;
    std::optional<EChoice> first;  // after two more balls
    // The player who must own black once the opening reaches Play; the other player is then
    // expected to own white.
    EPlayer black;
    // Balls on the board when play starts: 3, or 5 when the second player chose PlaceTwo.
    size_t stones;
};

// One step as it was taken: the stage it was taken in and who took it.
struct Taken {
    EStage stage;
    EPlayer by;
    // Member-wise equality lets the whole list of steps be compared with one EXPECT_EQ.
    bool operator==(const Taken&) const = default;
};

// Builds the steps a path must take whoever plays them: three balls by the first player, then the
// second's choice, which makes 4 entries. With PlaceTwo come two balls by the second and the
// first's choice, which makes 7.
std::vector<Taken> ExpectedSteps(const PathCase& c) {
    std::vector<Taken> steps(3, {EStage::PlaceThree, kFirst});
    steps.push_back({EStage::SecondChooses, kSecond});
    if (c.second == EChoice::PlaceTwo) {
        steps.push_back({EStage::PlaceTwo, kSecond});
        steps.push_back({EStage::PlaceTwo, kSecond});
        steps.push_back({EStage::FirstChooses, kFirst});
    }
    return steps;
}

class Swap2Paths : public ::testing::TestWithParam<PathCase> {};

// Walks one path until Play, taking a person's steps through Place and Choose and the program's
// through RunProgram, and logs both in the same form. The log is then compared with ExpectedSteps,
// so a path must look alike whoever plays a side.
TEST_P(Swap2Paths, EachStepIsTakenByItsPlayerAndTheColoursEndWhereTheChoicesPutThem) {
    const PathCase& c = GetParam();
    std::vector<size_t> asked;  // the balls on the board each time the program was asked
    CProgram program;
    program.placeThree = [&](int nSize) {
        EXPECT_EQ(nSize, 15);
        asked.push_back(0);
        return kThree;
    };
    program.chooseAsSecond = [&](int, const std::vector<swap2::CStone>& stones) {
        asked.push_back(stones.size());
        // Balls go along only with PlaceTwo. Points sent with TakeBlack would make the answer be
        // refused, so the other choices carry an empty list.
        return CDecision{c.second, c.second == EChoice::PlaceTwo ? kTwo : std::vector<CPoint>()};
    };
    program.chooseAsFirst = [&](int, const std::vector<swap2::CStone>& stones) {
        asked.push_back(stones.size());
        // Reading c.first is valid because this callback belongs to FirstChooses, a stage reached
        // only after PlaceTwo, and the paths with PlaceTwo are the ones that set it.
        return CDecision{*c.first, {}};
    };
    CSwap2Opening o(15, c.firstIsProgram, c.secondIsProgram, program);
    std::vector<Taken> taken;
    // Balls placed so far, counted over both lists: 0 to 2 index kThree, and 3 and 4 become
    // kTwo[0] and kTwo[1].
    size_t placed = 0;
    // The longest path needs 7 rounds, when people take every step. The limit of 20 turns an
    // opening that stops advancing into a failed stage check below instead of an endless loop.
    for (int guard = 0; guard < 20 && o.Stage() != EStage::Play; ++guard) {
        const EStage stage = o.Stage();
        const EPlayer by = o.ToAct();
        EXPECT_FALSE(o.PlayerOf(EColour::Black).has_value()) << "no colour is anyone's before the choice";
        // What is offered: three ways to the second player, the colour to the first.
        if (stage == EStage::SecondChooses)
            EXPECT_EQ(o.Choices(), (std::vector<EChoice>{EChoice::PlayWhite, EChoice::TakeBlack, EChoice::PlaceTwo}));
        else if (stage == EStage::FirstChooses)
            EXPECT_EQ(o.Choices(), (std::vector<EChoice>{EChoice::PlayWhite, EChoice::TakeBlack}));
        else
            EXPECT_TRUE(o.Choices().empty());
        if (o.ProgramActs()) {
            // A program's answer is one step of the table's: record each of its parts.
            const size_t before = o.Stones().size();
            // One call carries out the whole answer, so the balls it added are those from index
            // before onwards.
            ASSERT_EQ(o.RunProgram(), EProgramStep::Done);
            if (stage == EStage::PlaceThree) {
                // Three balls from one answer are logged as three entries, as three single calls
                // of Place by a person would be.
                for (size_t k = before; k < o.Stones().size(); ++k) taken.push_back({stage, by});
            } else {
                // The choice is logged first and its balls after it as PlaceTwo steps, although
                // the stage read before the call was SecondChooses. With PlaceTwo this gives three
                // entries, otherwise one.
                taken.push_back({stage, by});
                for (size_t k = before; k < o.Stones().size(); ++k) taken.push_back({EStage::PlaceTwo, by});
            }
            // Catches up with balls the program placed, so that a person's next ball takes the
            // right point. After the program's three, placed is 3 and the person goes on with
            // kTwo[0].
            placed = o.Stones().size();
            continue;
        }
        EXPECT_EQ(o.RunProgram(), EProgramStep::None) << "the program never acts for a person";
        taken.push_back({stage, by});
        switch (stage) {
            // The index advances with each ball. ASSERT stops the test at a refused step, since
            // the later rounds would count on a ball that is not there.
            case EStage::PlaceThree: ASSERT_TRUE(o.Place(kThree[placed++])); break;
            case EStage::PlaceTwo: ASSERT_TRUE(o.Place(kTwo[placed++ - 3])); break;
            case EStage::SecondChooses: ASSERT_TRUE(o.Choose(c.second)); break;
            case EStage::FirstChooses: ASSERT_TRUE(o.Choose(*c.first)); break;
            case EStage::Play: break;
        }
    }
    ASSERT_EQ(o.Stage(), EStage::Play);
    EXPECT_EQ(taken, ExpectedSteps(c));
    // The balls alternate from black, as placed.
    ASSERT_EQ(o.Stones().size(), c.stones);
    for (size_t k = 0; k < c.stones; ++k) {
        // Colour follows from the place in the list alone: with five balls, 0, 2 and 4 are black
        // and 1 and 3 are white, whoever put them down.
        EXPECT_EQ(o.Stones()[k].colour, k % 2 == 0 ? EColour::Black : EColour::White) << k;
        EXPECT_EQ(o.Stones()[k].at, k < 3 ? kThree[k] : kTwo[k - 3]);
    }
    const EPlayer white = c.black == kFirst ? kSecond : kFirst;
    EXPECT_EQ(o.PlayerOf(EColour::Black), c.black);
    EXPECT_EQ(o.PlayerOf(EColour::White), white);
    EXPECT_EQ(o.ColourOf(c.black), EColour::Black);
    EXPECT_EQ(o.ColourOf(white), EColour::White);
    // White moves next, and the balls of play alternate between the colours' players.
    EXPECT_EQ(o.NextColour(), EColour::White);
    EXPECT_EQ(o.ToAct(), white);
    EXPECT_TRUE(o.Choices().empty());
    // The program was asked exactly for its own steps, each on the balls it had to see.
    std::vector<size_t> expected;
    // The numbers are balls on the board at each question: 0 before the three, 3 before the
    // second's choice and 5 before the first's. For ProgramFirst with PlaceTwo the list is 0, 5,
    // because the person answers at 3.
    if (c.firstIsProgram) expected.push_back(0);
    if (c.secondIsProgram) expected.push_back(3);
    if (c.firstIsProgram && c.first) expected.push_back(5);
    EXPECT_EQ(asked, expected);
    // Play goes on through the opening's own record when the window wants it so.
    if (!o.ProgramActs()) {
        // The corner is in neither kThree nor kTwo, so it is free on every path. The ball must be
        // white's, and the turn then passes to the owner of black.
        ASSERT_TRUE(o.Place(CPoint(0, 0)));
        EXPECT_EQ(o.Stones().back().colour, EColour::White);
        EXPECT_EQ(o.ToAct(), c.black);
    }
}

// Crosses the three pairings with the four ways, giving 12 cases. Each name joins both parts, such
// as PersonFirstSecondTakesBlack, and so stays unique and made of letters, as gtest requires of
// test names.
std::vector<PathCase> Paths() {
    struct Sides {
        const char* name;
        bool first, second;
    };
    struct Way {
        const char* name;
        EChoice second;
        std::optional<EChoice> first;
        EPlayer black;
        size_t stones;
    };
    const Sides sides[] = {{"PersonFirst", false, true}, {"ProgramFirst", true, false}, {"TwoPeople", false, false}};
    // The chooser's colour decides both: a second player who plays white leaves black to the
    // first. After PlaceTwo the choice belongs to the first player, so there PlayWhite gives black
    // to the second.
    const Way ways[] = {
        {"SecondPlaysWhite", EChoice::PlayWhite, std::nullopt, kFirst, 3},
        {"SecondTakesBlack", EChoice::TakeBlack, std::nullopt, kSecond, 3},
        {"TwoMoreFirstPlaysWhite", EChoice::PlaceTwo, EChoice::PlayWhite, kSecond, 5},
        {"TwoMoreFirstTakesBlack", EChoice::PlaceTwo, EChoice::TakeBlack, kFirst, 5},
    };
    std::vector<PathCase> out;
    for (const Sides& s : sides)
        for (const Way& w : ways)
            out.push_back({std::string(s.name) + w.name, s.first, s.second, w.second, w.first, w.black, w.stones});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Ways, Swap2Paths, ::testing::ValuesIn(Paths()),
                         [](const auto& info) { return info.param.name; });

TEST(Swap2Opening, APersonsWrongStepIsRefusedAndChangesNothing) {
    // The program is second and has no callbacks here; the test stops at its turn without running
    // it.
    CSwap2Opening o(15, false, true);
    EXPECT_FALSE(o.Choose(EChoice::PlayWhite)) << "nothing to choose before three balls";
    // Coordinates run from 0 to 14 on this board, so 15 is the first column outside it.
    EXPECT_FALSE(o.Place(CPoint(15, 0))) << "beside the board";
    EXPECT_FALSE(o.Place(CPoint(-1, 3)));
    ASSERT_TRUE(o.Place(CPoint(7, 7)));
    EXPECT_FALSE(o.Place(CPoint(7, 7))) << "a taken point";
    ASSERT_TRUE(o.Place(CPoint(7, 8)));
    ASSERT_TRUE(o.Place(CPoint(7, 9)));
    // The second player is the program: the person neither chooses nor places for it.
    EXPECT_EQ(o.Stage(), EStage::SecondChooses);
    EXPECT_FALSE(o.Choose(EChoice::TakeBlack));
    EXPECT_FALSE(o.Place(CPoint(1, 1)));
    EXPECT_EQ(o.Stones().size(), 3u);

    // Two people: the first player's choice has no third way.
    CSwap2Opening two(15, false, false);
    for (const CPoint& p : kThree) ASSERT_TRUE(two.Place(p));
    EXPECT_FALSE(two.Place(CPoint(0, 0))) << "the second player chooses before any ball";
    ASSERT_TRUE(two.Choose(EChoice::PlaceTwo));
    EXPECT_FALSE(two.Choose(EChoice::PlayWhite)) << "two balls come first";
    for (const CPoint& p : kTwo) ASSERT_TRUE(two.Place(p));
    EXPECT_EQ(two.Stage(), EStage::FirstChooses);
    EXPECT_FALSE(two.Place(CPoint(0, 0)));
    // PlaceTwo is a known choice but is offered to the second player alone, so it must be refused
    // here without leaving the stage.
    EXPECT_FALSE(two.Choose(EChoice::PlaceTwo));
    EXPECT_EQ(two.Stage(), EStage::FirstChooses);
}

// Gives the program one faulty answer per case and checks that the stage, the number of balls and
// the last actor stay as they were. A valid first part, such as the good point before a taken one,
// must not remain on the board.
TEST(Swap2Opening, AWrongAnswerOfTheProgramIsRefusedWhole) {
    struct Case {
        const char* name;
        bool programFirst;
        CProgram program;
    };
    // The helpers fill in a single callback and leave the rest empty. The answer is captured by
    // value because the callback runs after the helper has returned.
    const auto second = [](CDecision d) {
        CProgram p;
        p.chooseAsSecond = [d](int, const std::vector<swap2::CStone>&) { return d; };
        return p;
    };
    const auto three = [](std::vector<CPoint> pts) {
        CProgram p;
        p.placeThree = [pts](int) { return pts; };
        return p;
    };
    const Case cases[] = {
        {"no callback for the three", true, CProgram{}},
        {"two balls for three", true, three({CPoint(1, 1), CPoint(2, 2)})},
        {"four balls for three", true, three({CPoint(1, 1), CPoint(2, 2), CPoint(3, 3), CPoint(4, 4)})},
        {"a ball twice", true, three({CPoint(1, 1), CPoint(2, 2), CPoint(1, 1)})},
        {"a ball beside the board", true, three({CPoint(1, 1), CPoint(2, 2), CPoint(15, 1)})},
        {"no callback for the choice", false, CProgram{}},
        {"one ball of two", false, second({EChoice::PlaceTwo, {CPoint(1, 1)}})},
        {"two more on a taken point", false, second({EChoice::PlaceTwo, {CPoint(1, 1), kThree[0]}})},
        {"black taken with a ball", false, second({EChoice::TakeBlack, {CPoint(1, 1)}})},
        {"white with two balls", false, second({EChoice::PlayWhite, {CPoint(1, 1), CPoint(2, 2)}})},
    };
    for (const Case& c : cases) {
        // Exactly one side is the program, so the faulty answer is asked for at that side's first
        // turn.
        CSwap2Opening o(15, c.programFirst, !c.programFirst, c.program);
        if (!c.programFirst) {
            // When the program is second, its turn comes only after the person's three balls.
            for (const CPoint& p : kThree) ASSERT_TRUE(o.Place(p)) << c.name;
        }
        const EStage stage = o.Stage();
        const size_t stones = o.Stones().size();
        EXPECT_EQ(o.RunProgram(), EProgramStep::Refused) << c.name;
        EXPECT_EQ(o.Stage(), stage) << c.name;
        EXPECT_EQ(o.Stones().size(), stones) << c.name;
        // A refused answer must not count as a step. With the program first there is no last actor
        // yet, and an empty optional compares unequal to a player; with the program second it is
        // still the person who placed the three.
        EXPECT_FALSE(o.LastActor() == (c.programFirst ? kFirst : kSecond)) << c.name;
    }
    // The first player's choice after five balls may not be the second's third way.
    CProgram p = three(kThree);
    // The points are free and on the board, so the refusal can come only from the choice itself,
    // which the first player is not offered.
    p.chooseAsFirst = [](int, const std::vector<swap2::CStone>&) {
        return CDecision{EChoice::PlaceTwo, {CPoint(1, 1), CPoint(2, 2)}};
    };
    CSwap2Opening o(15, true, false, p);
    ASSERT_EQ(o.RunProgram(), EProgramStep::Done);
    ASSERT_TRUE(o.Choose(EChoice::PlaceTwo));
    for (const CPoint& pt : kTwo) ASSERT_TRUE(o.Place(pt));
    ASSERT_EQ(o.Stage(), EStage::FirstChooses);
    EXPECT_EQ(o.RunProgram(), EProgramStep::Refused);
    EXPECT_EQ(o.Stage(), EStage::FirstChooses);
    EXPECT_EQ(o.Stones().size(), 5u);
}

// One ball may come with PlayWhite because white moves next anyway. The refused cases above mark
// the limits: two balls with white, or any ball with black.
TEST(Swap2Opening, TheProgramMayPlayWhitesBallWithItsChoice) {
    CProgram p;
    p.chooseAsSecond = [](int, const std::vector<swap2::CStone>&) {
        return CDecision{EChoice::PlayWhite, {CPoint(8, 8)}};
    };
    CSwap2Opening o(15, false, true, p);
    for (const CPoint& pt : kThree) ASSERT_TRUE(o.Place(pt));
    ASSERT_EQ(o.RunProgram(), EProgramStep::Done);
    EXPECT_EQ(o.Stage(), EStage::Play);
    ASSERT_EQ(o.Stones().size(), 4u);
    // Index 3 is odd, so the ball sent with the choice is white, in step with the alternation of
    // the first three.
    EXPECT_EQ(o.Stones()[3], (swap2::CStone{CPoint(8, 8), EColour::White}));
    EXPECT_EQ(o.ColourOf(kFirst), EColour::Black);
    EXPECT_EQ(o.ToAct(), kFirst) << "black, the person, moves after white's ball";
    EXPECT_FALSE(o.ProgramActs());
    EXPECT_EQ(o.RunProgram(), EProgramStep::None) << "play is the game's own move choice";
}

TEST(Swap2Opening, AnAnswerWorkedOutElsewhereIsTakenAsTheCallbacksWouldGiveIt) {
    // As a window does with the engine on a thread of its own: the balls copied out, the answer
    // handed back later.
    CSwap2Opening o(15, true, false);
    // At PlaceThree exactly three balls are wanted, so two are refused and the board stays empty;
    // the same turn can then be answered again.
    EXPECT_EQ(o.TakeProgramAnswer({EChoice::PlayWhite, {CPoint(1, 1), CPoint(2, 2)}}), EProgramStep::Refused);
    EXPECT_TRUE(o.Stones().empty());
    ASSERT_EQ(o.TakeProgramAnswer({EChoice::TakeBlack, kThree}), EProgramStep::Done) << "the choice is not read";
    EXPECT_EQ(o.Stage(), EStage::SecondChooses);
    // None means it was not the program's turn, which differs from Refused, a wrong answer given
    // in its turn.
    EXPECT_EQ(o.TakeProgramAnswer({EChoice::TakeBlack, {}}), EProgramStep::None) << "the person's turn";
    ASSERT_TRUE(o.Choose(EChoice::PlaceTwo));
    for (const CPoint& pt : kTwo) ASSERT_TRUE(o.Place(pt));
    const std::vector<swap2::CStone> seen = o.Stones();
    ASSERT_EQ(seen.size(), 5u);
    // The first player may add white's ball as the second may. Row 14 is the last on the board,
    // and index 5 is odd, hence white.
    ASSERT_EQ(o.TakeProgramAnswer({EChoice::PlayWhite, {CPoint(0, 14)}}), EProgramStep::Done);
    EXPECT_EQ(o.ColourOf(kFirst), EColour::White);
    EXPECT_EQ(o.Stones().back(), (swap2::CStone{CPoint(0, 14), EColour::White}));
    EXPECT_EQ(o.ToAct(), kSecond);
}

// The undo unit is one call: a person's Place or Choose, or a program's answer with all its balls.
// The test goes back through each kind and checks that stage, colours, turn and last actor return
// together.
TEST(Swap2Opening, ATakeBackUndoesAPersonsStepOrTheProgramsWholeAnswer) {
    CProgram p;
    p.chooseAsSecond = [](int, const std::vector<swap2::CStone>&) { return CDecision{EChoice::PlaceTwo, kTwo}; };
    CSwap2Opening o(15, false, true, p);
    EXPECT_FALSE(o.TakeBack()) << "nothing to take back at the start";
    EXPECT_FALSE(o.LastActor().has_value());
    for (const CPoint& pt : kThree) ASSERT_TRUE(o.Place(pt));
    // A person's ball, one at a time.
    ASSERT_TRUE(o.TakeBack());
    EXPECT_EQ(o.Stage(), EStage::PlaceThree);
    EXPECT_EQ(o.Stones().size(), 2u);
    // A point other than the one taken back shows that the new ball fills index 2 and is black
    // again.
    ASSERT_TRUE(o.Place(CPoint(3, 3)));
    EXPECT_EQ(o.Stones()[2], (swap2::CStone{CPoint(3, 3), EColour::Black}));
    // The program's choice and its two balls go back together.
    ASSERT_EQ(o.RunProgram(), EProgramStep::Done);
    EXPECT_EQ(o.Stage(), EStage::FirstChooses);
    EXPECT_EQ(o.LastActor(), kSecond);
    ASSERT_TRUE(o.Choose(EChoice::TakeBlack));
    EXPECT_EQ(o.ColourOf(kFirst), EColour::Black);
    ASSERT_TRUE(o.TakeBack());
    EXPECT_EQ(o.Stage(), EStage::FirstChooses);
    EXPECT_FALSE(o.ColourOf(kFirst).has_value()) << "the colours are nobody's again";
    // The step before the person's choice was the program's answer, so this one call removes its
    // choice and both balls, from 5 to 3.
    ASSERT_TRUE(o.TakeBack());
    EXPECT_EQ(o.Stage(), EStage::SecondChooses);
    EXPECT_EQ(o.Stones().size(), 3u);
    EXPECT_TRUE(o.ProgramActs());
    // The last actor is again the person who placed the third ball, not the program whose answer
    // was undone.
    EXPECT_EQ(o.LastActor(), kFirst);
    // Asked again, the program answers again.
    ASSERT_EQ(o.RunProgram(), EProgramStep::Done);
    EXPECT_EQ(o.Stones().size(), 5u);
}

// ---- The choice window.

TEST(Swap2Choice, EachButtonGivesItsWayAndAClosedWindowNone) {
    // The field second tells whose window opens, button is the command sent to it, with 0 for
    // closing it unanswered, and choice is what Ask must return.
    struct Case {
        bool second;
        int button;
        std::optional<EChoice> choice;
    };
    const Case cases[] = {
        {true, res::IDC_SWAP2_WHITE, EChoice::PlayWhite},
        {true, res::IDC_SWAP2_BLACK, EChoice::TakeBlack},
        {true, res::IDC_SWAP2_TWO, EChoice::PlaceTwo},
        {false, res::IDC_SWAP2_WHITE, EChoice::PlayWhite},
        {false, res::IDC_SWAP2_BLACK, EChoice::TakeBlack},
        {false, res::IDC_SWAP2_TWO, std::nullopt},
        {true, 0, std::nullopt},
        {false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // Both sides are people, since Ask opens no window for a choice that belongs to the
        // program.
        CSwap2Opening o(15, false, false);
        for (const CPoint& pt : kThree) ASSERT_TRUE(o.Place(pt));
        if (!c.second) {
            ASSERT_TRUE(o.Choose(EChoice::PlaceTwo));
            for (const CPoint& pt : kTwo) ASSERT_TRUE(o.Place(pt));
        }
        CDialog owner(res::IDD_BOARD);
        CFakeHost host(&owner);
        int shown = 0;
        // The script is queued before Ask and runs while the window is open. If OnCommand does not
        // take the button, the window is closed as by Escape, so the script always ends it.
        host.m_modals.push_back([&](CDialog& d, CFakeHost& h) {
            shown = d.TemplateId();
            // No button: the window is closed by Escape or its close box.
            if (c.button == 0 || !d.OnCommand(c.button)) d.OnCancel();
            return h.m_nResult;
        });
        EXPECT_EQ(CSwap2ChoiceDlg::Ask(host, o), c.choice) << c.second << " " << c.button;
        EXPECT_EQ(shown, c.second ? res::IDD_SWAP2_SECOND : res::IDD_SWAP2_FIRST);
        // The template offers what the opening offers: a button for each way, the first the default.
        const res::DialogTemplate* t = res::FindDialog(shown);
        ASSERT_NE(t, nullptr);
        std::vector<std::string> buttons;
        for (const res::ControlTemplate& ct : t->controls)
            if (ct.kind == res::ControlKind::PushButton || ct.kind == res::ControlKind::DefPushButton)
                buttons.push_back(ct.text);
        // Compared as ordered lists, so a missing, extra, misplaced or differently worded button
        // fails.
        std::vector<std::string> offered;
        for (const EChoice ch : o.Choices()) offered.push_back(swap2::ChoiceText(ch));
        EXPECT_EQ(buttons, offered);
    }
}

TEST(Swap2Choice, TheGamesLineReplacesTheDefaultOneAndNoWindowOpensWhereNoPersonChooses) {
    CSwap2Opening o(15, false, false);
    for (const CPoint& pt : kThree) ASSERT_TRUE(o.Place(pt));
    CDialog owner(res::IDD_BOARD);
    CFakeHost host(&owner);
    std::string note;
    host.m_modals.push_back([&](CDialog& d, CFakeHost& h) {
        // The note is read while the window is open, after it has been filled in.
        note = h.GetDlgItemText(res::IDC_SWAP2_NOTE);
        d.OnOK();  // Enter: the default button
        return h.m_nResult;
    });
    // OnOK stands for the default button, the first one offered, so the answer is PlayWhite.
    EXPECT_EQ(CSwap2ChoiceDlg::Ask(host, o, "Вы — чёрные: зелёные шары."), EChoice::PlayWhite);
    EXPECT_EQ(note, "Вы — чёрные: зелёные шары.");

    // A stage with nothing to choose, or the program's choice: no window.
    CSwap2Opening placing(15, false, false);
    CSwap2Opening program(15, false, true);
    for (const CPoint& pt : kThree) ASSERT_TRUE(program.Place(pt));
    // Drops the template recorded by the window opened above, so that an empty list afterwards
    // proves that neither call opened one.
    host.m_modalTemplates.clear();
    EXPECT_EQ(CSwap2ChoiceDlg::Ask(host, placing), std::nullopt);
    EXPECT_EQ(CSwap2ChoiceDlg::Ask(host, program), std::nullopt);
    EXPECT_TRUE(host.m_modalTemplates.empty());
}

}  // namespace
