// The opponent as a protocol engine: one command line in, zero or more answer lines out.
// The engine's stones are the program's side of the game, the other engine's stones the
// player's side; every ball goes through the game's own bookkeeping.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Game.h"

class CBrain {
public:
    static constexpr int kMinSize = 5;  // a five must fit
    // The analysis looks two points beyond the board's edge; that must stay inside the storage.
    static constexpr int kMaxSize = kStorageSize - 2;
    static constexpr int kDefaultLevel = 5;

    struct Stone {
        int x = -1, y = -1;
        bool bOwn = false;
        bool operator==(const Stone&) const = default;
    };

    enum class Result { Running, OwnFive, OpponentFive, Full };

    // Handles one line of input and appends the answer lines (without line ends) to answers.
    // Returns false after END: the caller then stops reading.
    bool Handle(std::string_view line, std::vector<std::string>& answers);

    bool Started() const { return m_bStarted; }
    int Size() const { return m_game.m_nSize; }
    int Level() const { return m_nLevel; }
    Result GetResult() const { return m_result; }
    const CGame& Game() const { return m_game; }
    const std::vector<Stone>& History() const { return m_aHistory; }

private:
    bool HandleLine(std::string_view line, std::vector<std::string>& answers);
    void HandleCommand(std::string_view cmd, std::string_view args, std::vector<std::string>& answers);
    void HandleBoardLine(std::string_view line, std::vector<std::string>& answers);
    void Start(long long nSize, std::vector<std::string>& answers);
    void Info(std::string_view args, std::vector<std::string>& answers);
    void Turn(std::string_view args, std::vector<std::string>& answers);
    void TakeBack(std::string_view args, std::vector<std::string>& answers);

    // A fresh game of the current size and level, then the given stones in order.
    void Replay(const std::vector<Stone>& stones);
    void Apply(const Stone& stone);
    std::string PlayOwnStone();
    CPoint Centre() const { return CPoint((m_game.m_nSize - 1) / 2, (m_game.m_nSize - 1) / 2); }
    bool Free(int x, int y) const { return m_game.OnBoard(x, y) && !m_game.Cell(x, y).HasBall(); }
    // Empty when the point can take a stone, otherwise the reason why not.
    std::string RefusePoint(long long x, long long y) const;
    std::string OverReason() const;

    CGame m_game;
    int m_nLevel = kDefaultLevel;
    bool m_bStarted = false;
    Result m_result = Result::Running;
    std::vector<Stone> m_aHistory;

    // A BOARD block being read: its stones and the first fault found in it.
    bool m_bInBoard = false;
    std::vector<Stone> m_aBoardStones;
    std::string m_strBoardError;
};
