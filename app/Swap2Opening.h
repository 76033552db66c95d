// The swap2 opening as a sequence of steps, with no window: the first player places three
// balls (black, white, black); the second plays white, takes black, or places two more (white,
// black) and leaves the colour to the first; then the game goes on with white to move. Each of
// the two players is a person or the program; the program's decisions come from callbacks, so
// that any engine can make them. A window asks it who acts, offers what it offers and passes
// on a person's clicks and choices.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace swap2 {

// The two players by their part in the opening: the first places the first three balls.
enum class EPlayer { First = 0, Second = 1 };
enum class EColour { Black = 0, White = 1 };

enum class EStage {
    PlaceThree,     // the first player places black, white, black
    SecondChooses,  // the second player: play white, take black, or place two more
    PlaceTwo,       // the second player places white, then black
    FirstChooses,   // the first player: play white or take black
    Play,           // the colours are the players'; the balls alternate from white on
};

enum class EChoice { PlayWhite, TakeBlack, PlaceTwo };

struct CStone {
    CPoint at;
    EColour colour = EColour::Black;
    bool operator==(const CStone&) const = default;
};

// A choice as the program makes it, with the balls it places at once: two (white, black) with
// PlaceTwo; with PlayWhite, none or white's next ball, as an engine may answer with its move.
struct CDecision {
    EChoice choice = EChoice::PlayWhite;
    std::vector<CPoint> stones;
};

// The program's part; a decision it cannot make (an empty callback) is refused as a wrong one.
struct CProgram {
    // The three opening balls on the empty board of the given size, in order (black, white, black).
    std::function<std::vector<CPoint>(int nSize)> placeThree;
    // The second player's decision on the three balls.
    std::function<CDecision(int nSize, const std::vector<CStone>& stones)> chooseAsSecond;
    // The first player's decision on the five balls: PlayWhite or TakeBlack.
    std::function<CDecision(int nSize, const std::vector<CStone>& stones)> chooseAsFirst;
};

// What the program's turn came to.
enum class EProgramStep {
    None,     // it was not the program's turn in the opening
    Done,     // its balls are placed or its choice made
    Refused,  // its answer was not a possible one (nothing of it was taken)
};

class CSwap2Opening {
public:
    // bProgram[k]: player k (First, Second) is the program; both false for two people.
    CSwap2Opening(int nSize, bool bFirstIsProgram, bool bSecondIsProgram, CProgram program = {});

    int Size() const { return m_nSize; }
    EStage Stage() const { return m_stage; }
    const std::vector<CStone>& Stones() const { return m_aStones; }
    // The colour of the next ball: black and white in turn from the first, in every stage.
    EColour NextColour() const;
    // The player who acts now: places the next ball or makes the choice; in Play, the one who
    // holds the colour to move.
    EPlayer ToAct() const;
    bool IsProgram(EPlayer player) const { return m_abProgram[static_cast<int>(player)]; }
    bool ProgramActs() const { return IsProgram(ToAct()); }
    // The choices offered now: three to the second player, two to the first, none otherwise.
    std::vector<EChoice> Choices() const;
    // Once the colours are chosen (Play): whose each colour is, and each player's colour.
    std::optional<EPlayer> PlayerOf(EColour colour) const;
    std::optional<EColour> ColourOf(EPlayer player) const;

    // A person's ball on a free point of the board in a stage that places balls (Play too);
    // false, with nothing changed, when it is not a person's turn to place one there.
    bool Place(CPoint at);
    // A person's choice; false when it is not one offered now to a person.
    bool Choose(EChoice choice);
    // The program's decision or balls for the step it is to make, from its callbacks, on the
    // caller's thread; a step of Play is left to the game's own move choice (None).
    EProgramStep RunProgram();
    // The same with the program's answer worked out elsewhere (on a thread of its own, from a
    // copy of Stones()): the three balls in PlaceThree (the choice is not read), else its
    // choice with its balls. Checked as RunProgram checks what the callbacks give.
    EProgramStep TakeProgramAnswer(const CDecision& answer);
    // Takes the last step back: a person's ball or choice, or the whole of the program's last
    // answer (its three balls, or its choice with the balls that came with it); false at the
    // start.
    bool TakeBack();
    // Who made the last step; nullopt at the start.
    std::optional<EPlayer> LastActor() const;

private:
    struct CStep {
        bool bChoice = false;
        EChoice choice = EChoice::PlayWhite;
        CPoint at;
        EPlayer by = EPlayer::First;
        int nAnswer = 0;  // the steps of one answer share it; each person's step has its own
    };
    bool Free(CPoint at) const;
    bool PlacesBalls() const;
    // Applies a step as checked already; Place, Choose and the replay of TakeBack share it.
    void Apply(const CStep& step);
    int NewAnswer() { return ++m_nAnswers; }

    int m_nSize;
    bool m_abProgram[2];
    CProgram m_program;
    EStage m_stage = EStage::PlaceThree;
    std::vector<CStone> m_aStones;
    std::vector<CStep> m_aSteps;
    int m_nAnswers = 0;
    // Black's player once the colours are chosen.
    std::optional<EPlayer> m_blackPlayer;
};

// The texts of the choices, as the window offers them ("Играть белыми"...).
std::string ChoiceText(EChoice choice);

}  // namespace swap2
