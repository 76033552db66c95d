// A player's finished games, kept in "GamesFiles/History N" beside the player's unfinished game.
// The file is a small header naming the login, then one record per game, each with its length
// and checksum, appended in one write and flushed: a kill or a failed write leaves at most a torn
// end, which a reader ignores and the next append clears with a whole rewrite. A damaged record
// costs only itself: the reader finds the next whole record after it, and a rewrite that would
// drop it keeps the file as it was under a ".damaged" name first. The five player files and
// "Unfinished N" never change for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Game.h"
#include "players/Registry.h"

namespace players {

// How a game ended, from the first side's (the player's) point of view.
enum class EGameResult : int32_t { Unknown = 0, Won = 1, Lost = 2, Draw = 3 };

struct CKeptBall {
    int32_t x = 0, y = 0;
    int32_t bPlayer = 1;  // the first side's ball
    int32_t nTimeMs = 0;  // since the game's start
    bool operator==(const CKeptBall&) const = default;
};

struct CKeptGame {
    int32_t nWidth = 17, nHeight = 17;
    int32_t nLevel = -1;  // -1: not known (a game from another program)
    EGameResult result = EGameResult::Unknown;
    int64_t nDate = 0;  // seconds since 1970 (UTC) at the end; 0: not known
    std::vector<CKeptBall> balls;
    // The two sides' names, for games read from elsewhere; empty for the player's own.
    std::string strFirst, strSecond;
    // The rule the game was played under, numbered as the engine protocol and the records number
    // them: 0 five or more, 1 exactly five, 4 renju. The rated game is always 0.
    int32_t nRule = 0;
    // A free game, played beside the rated series: its opponent (players/FreeGame.h numbers
    // them) and whether the other side moved first. The balls' bPlayer stays the window
    // player's side and the result the player's, whoever began.
    struct CFreeMark {
        int32_t nOpponent = 0;
        bool bOtherFirst = false;
        bool operator==(const CFreeMark&) const = default;
    };
    std::optional<CFreeMark> free;
    bool operator==(const CKeptGame&) const = default;
    // Whether the first ball is the window player's.
    bool PlayerFirst() const { return !free || !free->bOtherFirst; }
};

// The bound of a history: the oldest games go first when either is reached, a block of them at
// once, so that the file is rewritten once in kDroppedGames games and appended to otherwise.
constexpr size_t kMaxKeptGames = 10000;
constexpr size_t kMaxHistoryBytes = 16u << 20;
constexpr size_t kDroppedGames = kMaxKeptGames / 10;

std::string HistoryPath(int nPlayer);
bool IsHistoryName(const std::string& fileName);

// The balls of a game record in the order they were placed (the player's first), with the
// times of as many of them as times holds; the others take the last time known.
CKeptGame KeptGameOf(const CGame& game, const std::vector<int32_t>& times, EGameResult result, int64_t nDate);
// Whether the balls are a possible game on the board: inside it, one per cell, sides taking turns
// from the side that began.
bool CheckKeptGame(const CKeptGame& game);
// The first side whose ball completes five or more in a row: Won (first side), Lost, or Unknown.
EGameResult FiveOf(const CKeptGame& game);

std::vector<uint8_t> EncodeHistoryHeader(const std::string& login);
std::vector<uint8_t> EncodeHistoryRecord(const CKeptGame& game);
// One whole record as EncodeHistoryRecord wrote it, checksum and game checked; false when damaged.
bool ParseHistoryRecord(const std::vector<uint8_t>& bytes, CKeptGame& out);

struct CHistory {
    FileState state = FileState::Missing;
    std::string strLogin;
    std::vector<CKeptGame> games;  // oldest first, the newest kMaxKeptGames
    size_t nWholeBytes = 0;        // up to the end of the last whole record
    size_t nFileBytes = 0;
    size_t nDamaged = 0;    // stretches skipped between whole records (checksum, length, an impossible game)
    bool bTornEnd = false;  // the end is an unfinished record, as a kill during an append leaves it
};
CHistory ParseHistory(const std::vector<uint8_t>& bytes);
CHistory ReadHistory(const std::string& path);

// How a game is added to a history: what goes aside first, then a whole new file or the record
// on the end. Nothing is done by planning it.
struct CHistoryAppend {
    std::vector<uint8_t> record;  // the game's record
    uint64_t nAt = 0;             // the file's size it goes after, when appended
    bool bWhole = false;          // the file is written anew: whole holds it
    std::vector<uint8_t> whole;
    std::string strKeepAs;  // the file as it is goes to this free name first (empty: it stays)
    enum class Kept { None, Damaged, DamagedWhole, Obstacle } kept = Kept::None;  // why, to be told once
    std::string strLogin;
    size_t nGamesAfter = 0;
};

// Plans adding game to login's history at path: a missing file is written with its header; a
// file of another login (the players were started afresh) goes aside as ".old"; one that is
// damaged, not a plain file or has another link goes aside as ".damaged", its readable games
// carried over into a fresh file; a torn end is cleared and a full one loses its oldest block.
// The file is read only when it changed since this program last wrote it. False (with errno)
// only when no free name is left to keep the file under.
bool PlanHistoryAppend(const std::string& path, const std::string& login, const CKeptGame& game, CHistoryAppend& out);
// After a planned append is on disk: the next one need not read the file.
void NoteHistoryWritten(const std::string& path, const CHistoryAppend& append);

// Adds a finished game of login to the history at path (the plan, then its steps). False with
// the file layer's error when the game could not be added; earlier games are never lost.
// pDone, when given, tells what was kept aside.
bool AppendToHistory(const std::string& path, const std::string& login, const CKeptGame& game,
                     CHistoryAppend* pDone = nullptr);
// Forgets what the last appends knew of the files (a test that rewrites one in place).
void ForgetHistoryFiles();

}  // namespace players
