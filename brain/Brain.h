// The opponent as a protocol engine: one command line in, zero or more answer lines out.
// The engine's stones are the program's side of the game, the other engine's stones the
// player's side; every ball goes through the game's own bookkeeping.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Game.h"
#include "search/Search.h"

class CBrain {
public:
    static constexpr int kMinSize = 5;  // a five must fit
    // The analysis looks two points beyond the board's edge; that must stay inside the storage.
    static constexpr int kMaxSize = kStorageSize - 2;
    // The game record is kept at this level when the engine plays its own search.
    static constexpr int kDefaultLevel = 5;
    static constexpr int kSearchLevel = -1;  // no INFO level: the strong search
    // Without a clock from the manager a move is this many nodes, the same on every machine.
    static constexpr int64_t kDefaultNodes = 4000;
    // INFO time_left's "the match's time is unlimited".
    static constexpr long long kUnlimited = 2147483647;
    // Of the match's time left, a move takes this share at most.
    static constexpr long long kMatchShare = 20;
    // The peak memory of a game with the smallest table (measured: a peak of 6.4 MB on Debian 12,
    // most of it the C++ runtime), and that table.
    static constexpr long long kLeastMemory = 7 << 20;
    static constexpr size_t kLeastTableBytes = 16u << 10;

    explicit CBrain(search::Clock clock = search::SteadyMicroseconds);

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
    // The game's level 0 to 5, or kSearchLevel.
    int Level() const { return m_nLevel; }
    // The rule told by INFO rule: free-style until told otherwise.
    search::Rule Rule() const { return m_rule; }
    // What the last search of the engine's own reached, for a manager's log and the match script.
    const search::Result& LastSearch() const { return m_lastSearch; }
    void ClearLastSearch() { m_lastSearch = {}; }
    // The time and the node budget the next move may take, from what the manager has told.
    search::Limits MoveLimits() const;
    Result GetResult() const { return m_result; }
    const CGame& Game() const { return m_game; }
    const std::vector<Stone>& History() const { return m_aHistory; }

private:
    bool HandleLine(std::string_view line, std::vector<std::string>& answers);
    void HandleCommand(std::string_view cmd, std::string_view args, std::vector<std::string>& answers);
    void HandleBoardLine(std::string_view line, std::vector<std::string>& answers);
    void HandleSwap2Line(std::string_view line, std::vector<std::string>& answers);
    void Swap2(std::vector<std::string>& answers);
    // The INFO faults not yet told, as one MESSAGE line before the answer due now.
    void TellPending(std::vector<std::string>& answers);
    void Start(long long nSize, std::vector<std::string>& answers);
    void Info(std::string_view args);
    void InfoValue(std::string_view args, std::vector<std::string>& answers);
    void Turn(std::string_view args, std::vector<std::string>& answers);
    void TakeBack(std::string_view args, std::vector<std::string>& answers);

    // A fresh game of the current size and level, then the given stones in order.
    void Replay(const std::vector<Stone>& stones);
    void Apply(const Stone& stone);
    std::string PlayOwnStone();
    search::CBoard SearchBoard() const;  // the position with the engine to move
    search::Result Search(search::CBoard& board, const search::Limits& limits);
    int GameLevel() const { return m_nLevel == kSearchLevel ? kDefaultLevel : m_nLevel; }
    CPoint Centre() const { return CPoint((m_game.m_nSize - 1) / 2, (m_game.m_nSize - 1) / 2); }
    bool Free(int x, int y) const { return m_game.OnBoard(x, y) && !m_game.Cell(x, y).HasBall(); }
    // Empty when the point can take a stone, otherwise the reason why not.
    std::string RefusePoint(long long x, long long y) const;
    std::string OverReason() const;
    // Under a rule of exactly five, whether the stone just added wins by its colour's rule.
    bool RuleFive(const Stone& stone) const;
    // The colours under renju, where they matter: the side to move with as many stones as the
    // other is black.
    void DecideColour(const std::vector<Stone>& stones);

    CGame m_game;
    int m_nLevel = kSearchLevel;
    search::Rule m_rule = search::Rule::Freestyle;
    bool m_bOwnBlack = true;
    bool m_bStarted = false;
    Result m_result = Result::Running;
    std::vector<Stone> m_aHistory;

    // A BOARD block being read: its stones and the first fault found in it.
    bool m_bInBoard = false;
    std::vector<Stone> m_aBoardStones;
    std::string m_strBoardError;

    // A SWAP2BOARD block being read, with the same fault rules.
    bool m_bInSwap2 = false;

    std::vector<std::string> m_aPending;  // INFO faults, told before the answer to the next command that expects a move

    // The clock the manager told, in milliseconds; -1 when not told.
    long long m_nTimeoutTurn = -1, m_nTimeoutMatch = -1, m_nTimeLeft = -1, m_nMaxMemory = -1;
    search::Clock m_clock;
    int64_t m_nCommandStart = 0;
    std::shared_ptr<search::CSearch> m_pSearch;
    search::Result m_lastSearch;
};
