#include "brain/Brain.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "opponent/Opponent.h"
#include "platform/Random.h"
#include "search/Swap2.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool ParseInt(std::string_view s, long long& value) {
    s = Trim(s);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// "a,b" or "a,b,c": exactly nCount integers separated by commas, spaces allowed around them.
bool ParseInts(std::string_view s, int nCount, long long* values) {
    for (int i = 0; i < nCount; ++i) {
        const size_t comma = i + 1 < nCount ? s.find(',') : std::string_view::npos;
        if (i + 1 < nCount && comma == std::string_view::npos) return false;
        if (!ParseInt(s.substr(0, comma), values[i])) return false;
        if (comma != std::string_view::npos) s.remove_prefix(comma + 1);
    }
    return true;
}

// Control bytes as C escapes, so that a manager ending lines at CR or LF still reads one line.
std::string Escaped(std::string_view s, bool bBackslash) {
    static const char kHex[] = "0123456789abcdef";
    std::string r;
    for (const char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' && bBackslash)
            r += "\\\\";
        else if (c == '\r')
            r += "\\r";
        else if (c == '\n')
            r += "\\n";
        else if (c == '\t')
            r += "\\t";
        else if (u < 0x20 || u == 0x7f)
            r += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
        else
            r += c;
    }
    return r;
}

// Input shown back in an answer; the backslash is escaped too, so that the text reads back unambiguously.
std::string Quoted(std::string_view s) { return "\"" + Escaped(Trim(s), true) + "\""; }

// The protocol's rule bits, by name.
std::string RuleName(long long nRule) {
    static const char* const kBits[] = {"exactly five in a row", "continuous game", "renju", "caro"};
    if (nRule < 0) return "unknown rule bits";
    std::string names;
    for (int i = 0; i < 4; ++i)
        if (nRule & (1LL << i)) names += (names.empty() ? "" : ", ") + std::string(kBits[i]);
    if (nRule >= 16) names += (names.empty() ? "" : ", ") + std::string("unknown rule bits");
    return names;
}

std::string RuleTitle(search::Rule rule) {
    switch (rule) {
        case search::Rule::Exact: return "exactly five (rule 1)";
        case search::Rule::Renju: return "renju (rule 4)";
        case search::Rule::Freestyle: break;
    }
    return "freestyle (rule 0)";
}

std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

}  // namespace

CBrain::CBrain(search::Clock clock) : m_clock(std::move(clock)) {}

bool CBrain::Handle(std::string_view line, std::vector<std::string>& answers) {
    const size_t nFirst = answers.size();
    m_nCommandStart = m_clock();
    const bool bGoOn = HandleLine(line, answers);
    // Whatever an answer quotes, it stays one line.
    for (size_t i = nFirst; i < answers.size(); ++i) answers[i] = Escaped(answers[i], false);
    return bGoOn;
}

bool CBrain::HandleLine(std::string_view line, std::vector<std::string>& answers) {
    line = Trim(line);
    if (m_bInBoard || m_bInSwap2) {
        if (Upper(line) == "END") return false;
        if (m_bInBoard)
            HandleBoardLine(line, answers);
        else
            HandleSwap2Line(line, answers);
        return true;
    }
    if (line.empty()) return true;
    const size_t space = line.find_first_of(" \t");
    const std::string cmd = Upper(line.substr(0, space));
    const std::string_view args = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
    if (cmd == "END") return false;
    HandleCommand(cmd, args, answers);
    return true;
}

void CBrain::HandleCommand(std::string_view cmd, std::string_view args, std::vector<std::string>& answers) {
    if (cmd == "ABOUT") {
        answers.push_back("name=\"Kelmora\", version=\"" KELMORA_VERSION
                          "\", author=\"Kelmora developers\", country=\"RU\", "
                          "rules=\"freestyle (rule 0): five or more in a row wins; exactly five (rule 1); renju "
                          "(rule 4)\"");
        return;
    }
    if (cmd == "INFO") return Info(args);
    if (cmd == "START") {
        long long n = 0;
        if (!ParseInt(args, n)) return answers.push_back("ERROR START needs a board size, got " + Quoted(args));
        return Start(n, answers);
    }
    if (cmd == "RECTSTART") {
        long long wh[2] = {0, 0};
        if (!ParseInts(args, 2, wh))
            return answers.push_back("ERROR RECTSTART needs WIDTH,HEIGHT, got " + Quoted(args));
        if (wh[0] != wh[1]) return answers.push_back("ERROR only square boards are supported");
        return Start(wh[0], answers);
    }
    if (cmd == "BOARD" || cmd == "SWAP2BOARD") {
        (cmd == "BOARD" ? m_bInBoard : m_bInSwap2) = true;
        m_aBoardStones.clear();
        m_strBoardError = m_bStarted ? "" : "no board: send START first";
        return;
    }
    if (cmd == "RESTART" || cmd == "BEGIN" || cmd == "TURN" || cmd == "TAKEBACK") {
        if (!m_bStarted) return answers.push_back("ERROR no board: send START first");
        if (cmd == "RESTART") {
            m_bOwnBlack = true;
            Replay({});
            return answers.push_back("OK");
        }
        if (cmd == "TURN") return Turn(args, answers);
        if (cmd == "TAKEBACK") return TakeBack(args, answers);
        TellPending(answers);
        if (!m_aHistory.empty()) return answers.push_back("ERROR BEGIN needs an empty board");
        m_bOwnBlack = true;
        return answers.push_back(PlayOwnStone());
    }
    answers.push_back("UNKNOWN command " + Quoted(cmd));
}

void CBrain::Start(long long nSize, std::vector<std::string>& answers) {
    if (nSize < kMinSize || nSize > kMaxSize)
        return answers.push_back("ERROR unsupported size " + std::to_string(nSize) + ": boards from " +
                                 std::to_string(kMinSize) + " to " + std::to_string(kMaxSize) + " are supported");
    m_game.m_nSize = static_cast<int>(nSize);
    m_bStarted = true;
    m_bOwnBlack = true;
    Replay({});
    answers.push_back("OK");
}

void CBrain::TellPending(std::vector<std::string>& answers) {
    if (m_aPending.empty()) return;
    // A MESSAGE line: managers show it and go on waiting for the answer that follows.
    std::string line = "MESSAGE";
    for (size_t i = 0; i < m_aPending.size(); ++i) line += (i ? "; " : " ") + m_aPending[i];
    m_aPending.clear();
    answers.push_back(line);
}

void CBrain::Info(std::string_view args) {
    // A manager reads nothing after INFO: a fault is told before the answer to the next command
    // that expects a move.
    std::vector<std::string> faults;
    InfoValue(args, faults);
    for (const std::string& f : faults) m_aPending.push_back(f.substr(6));  // without "ERROR "
}

void CBrain::InfoValue(std::string_view args, std::vector<std::string>& answers) {
    const size_t space = args.find_first_of(" \t");
    const std::string key = Lower(args.substr(0, space));
    const std::string_view value = space == std::string_view::npos ? std::string_view() : Trim(args.substr(space));
    if (key.empty()) return answers.push_back("ERROR INFO needs a key and a value");
    long long n = 0;
    if (key == "level") {
        if (!ParseInt(value, n) || n < 0 || n > 5)
            return answers.push_back("ERROR INFO level needs a level from 0 to 5, got " + Quoted(value));
        const int nOld = GameLevel();
        m_nLevel = static_cast<int>(n);
        // The analysis depends on the level from the first ball on: rebuild the position under it.
        if (m_bStarted && GameLevel() != nOld) Replay(std::vector<Stone>(m_aHistory));
        return;
    }
    if (key == "seed") {
        if (!ParseInt(value, n) || n < 0 || n > 0xFFFFFFFFLL)
            return answers.push_back("ERROR INFO seed needs a number from 0 to 4294967295, got " + Quoted(value));
        platform::Srand(static_cast<uint32_t>(n));
        return;
    }
    if (key == "rule") {
        if (!ParseInt(value, n)) return answers.push_back("ERROR INFO rule needs a number, got " + Quoted(value));
        // Renju (4) holds exactly five for black already, so 5 is renju too; the continuous game (2)
        // changes nothing of a single game. Other bits are told, and play goes on by the bits known.
        m_rule = search::RuleOf(n < 0 ? 0 : n & 7);
        if (n < 0 || n >= 8)
            return answers.push_back("ERROR INFO rule " + std::to_string(n) + " (" + RuleName(n) +
                                     ") is not supported: this engine plays freestyle (rule 0, five or more in a "
                                     "row wins), exactly five (rule 1) and renju (rule 4); it goes on as " +
                                     RuleTitle(m_rule));
        return;
    }
    // The clock and the memory steer the search; the levels answer at once whatever they say.
    struct NumberKey {
        const char* name;
        long long* value;
    };
    const NumberKey kNumberKeys[] = {{"timeout_turn", &m_nTimeoutTurn},
                                     {"timeout_match", &m_nTimeoutMatch},
                                     {"max_memory", &m_nMaxMemory},
                                     {"time_left", &m_nTimeLeft},
                                     {"game_type", nullptr}};
    for (const NumberKey& k : kNumberKeys)
        if (key == k.name) {
            // The match's time left is below zero once the engine has run over it.
            const bool bSigned = k.value == &m_nTimeLeft;
            if (!ParseInt(value, n) || (n < 0 && !bSigned))
                return answers.push_back("ERROR INFO " + key + " needs a number from 0 up, got " + Quoted(value));
            if (k.value) *k.value = n;
            if (k.value == &m_nMaxMemory && n > 0 && n < kLeastMemory)
                return answers.push_back("ERROR INFO max_memory " + std::to_string(n) + " is less than the " +
                                         std::to_string(kLeastMemory) +
                                         " bytes this engine needs: it plays with as little as it can");
            return;
        }
    // Other keys are ignored: "folder", "evaluate" (a position the user points at, of no use
    // to this engine, malformed or not) and anything unknown.
}

std::string CBrain::RefusePoint(long long x, long long y) const {
    const std::string p = std::to_string(x) + "," + std::to_string(y);
    const std::string n = std::to_string(m_game.m_nSize);
    if (x < 0 || y < 0 || x >= m_game.m_nSize || y >= m_game.m_nSize)
        return "point " + p + " is off the " + n + " x " + n + " board";
    if (m_game.Cell(static_cast<int>(x), static_cast<int>(y)).HasBall()) return "point " + p + " is occupied";
    return {};
}

std::string CBrain::OverReason() const {
    switch (m_result) {
        case Result::OwnFive: return "the game is over: this engine has five in a row";
        case Result::OpponentFive: return "the game is over: the opponent has five in a row";
        case Result::Full: return "the game is over: the board is full";
        case Result::Running: break;
    }
    return {};
}

void CBrain::Turn(std::string_view args, std::vector<std::string>& answers) {
    long long xy[2];
    if (!ParseInts(args, 2, xy))
        return TellPending(answers), answers.push_back("ERROR TURN needs X,Y, got " + Quoted(args));
    if (m_result != Result::Running) return TellPending(answers), answers.push_back("ERROR " + OverReason());
    if (const std::string why = RefusePoint(xy[0], xy[1]); !why.empty())
        return TellPending(answers), answers.push_back("ERROR " + why);
    const int x = static_cast<int>(xy[0]), y = static_cast<int>(xy[1]);
    if (m_aHistory.empty()) m_bOwnBlack = false;  // the opponent opened the game
    Apply({x, y, false});
    TellPending(answers);
    if (m_result != Result::Running) return answers.push_back("ERROR " + OverReason());
    answers.push_back(PlayOwnStone());
}

void CBrain::TakeBack(std::string_view args, std::vector<std::string>& answers) {
    long long xy[2];
    if (!ParseInts(args, 2, xy)) return answers.push_back("ERROR TAKEBACK needs X,Y, got " + Quoted(args));
    if (xy[0] < 0 || xy[1] < 0 || xy[0] >= m_game.m_nSize || xy[1] >= m_game.m_nSize)
        return answers.push_back("ERROR " + RefusePoint(xy[0], xy[1]));
    const int x = static_cast<int>(xy[0]), y = static_cast<int>(xy[1]);
    const std::string p = std::to_string(x) + "," + std::to_string(y);
    const auto it =
        std::find_if(m_aHistory.begin(), m_aHistory.end(), [&](const Stone& s) { return s.x == x && s.y == y; });
    if (it == m_aHistory.end()) return answers.push_back("ERROR no stone at " + p + " to take back");
    // Balls never leave the game record, so the rest of the game is played again on a fresh one.
    std::vector<Stone> rest(m_aHistory);
    rest.erase(rest.begin() + (it - m_aHistory.begin()));
    Replay(rest);
    answers.push_back("OK");
}

void CBrain::HandleBoardLine(std::string_view line, std::vector<std::string>& answers) {
    if (Upper(line) == "DONE") {
        m_bInBoard = false;
        if (!m_strBoardError.empty()) return TellPending(answers), answers.push_back("ERROR " + m_strBoardError);
        DecideColour(m_aBoardStones);
        Replay(m_aBoardStones);
        TellPending(answers);
        if (m_result != Result::Running) return answers.push_back("ERROR " + OverReason());
        return answers.push_back(PlayOwnStone());
    }
    if (line.empty() || !m_strBoardError.empty()) return;
    long long v[3];
    if (!ParseInts(line, 3, v)) {
        m_strBoardError = "BOARD line " + Quoted(line) + " is not X,Y,F";
        return;
    }
    if (v[2] != 1 && v[2] != 2) {
        m_strBoardError = "BOARD line " + Quoted(line) + ": F must be 1 (own stone) or 2 (opponent's stone)";
        return;
    }
    const std::string n = std::to_string(m_game.m_nSize);
    if (v[0] < 0 || v[1] < 0 || v[0] >= m_game.m_nSize || v[1] >= m_game.m_nSize) {
        m_strBoardError = "BOARD line " + Quoted(line) + " is off the " + n + " x " + n + " board";
        return;
    }
    const int x = static_cast<int>(v[0]), y = static_cast<int>(v[1]);
    for (const Stone& s : m_aBoardStones)
        if (s.x == x && s.y == y) {
            m_strBoardError = "BOARD line " + Quoted(line) + " names an occupied point";
            return;
        }
    m_aBoardStones.push_back({x, y, v[2] == 1});
}

void CBrain::Replay(const std::vector<Stone>& stones) {
    const int n = m_game.m_nSize;
    m_game = CGame();
    m_game.m_nSize = n;
    m_game.m_nLevel = GameLevel();
    m_game.StartNew();
    // The window's painting gives the cells their coordinates; the move records copy them.
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            m_game.Cell(x, y).m_nX = x;
            m_game.Cell(x, y).m_nY = y;
        }
    m_result = Result::Running;
    m_aHistory.clear();
    for (const Stone& s : stones) Apply(s);
}

void CBrain::Apply(const Stone& stone) {
    // The opponent's stone is a player's ball, the engine's own a program's ball, each through
    // the game's one operation for a ball, as the window plays it.
    // Under the other rules the game's own five (five or more) says nothing: the rule decides.
    m_game.PlayBall(stone.x, stone.y, !stone.bOwn, [&](int) {
        if (m_result != Result::Running || m_rule != search::Rule::Freestyle) return;
        m_game.m_bRunning = 0;
        m_result = stone.bOwn ? Result::OwnFive : Result::OpponentFive;
    });
    m_aHistory.push_back(stone);
    if (m_rule != search::Rule::Freestyle && m_result == Result::Running && RuleFive(stone)) {
        m_game.m_bRunning = 0;
        m_result = stone.bOwn ? Result::OwnFive : Result::OpponentFive;
    }
    if (m_result == Result::Running && static_cast<int>(m_aHistory.size()) >= m_game.m_nSize * m_game.m_nSize)
        m_result = Result::Full;
}

search::Limits CBrain::MoveLimits() const {
    search::Limits limits;
    if (m_nMaxMemory > 0) {
        // The table takes half of what the manager allows beyond the engine's own need, and
        // the least it can below that.
        const long long spare = m_nMaxMemory - kLeastMemory;
        const size_t bytes = spare > 0 ? static_cast<size_t>(std::min(spare, m_nMaxMemory / 2)) : 0;
        limits.nTableBytes = std::clamp<size_t>(bytes, kLeastTableBytes, 256u << 20);
    }
    // The turn's limit (0: as fast as possible), and the match's clock whenever it is told,
    // with or without timeout_match: a share of it fit for a long game. kUnlimited is the
    // protocol's "no limit for the match"; a clock at or below zero has run out.
    long long turn = m_nTimeoutTurn;
    bool bAtOnce = m_nTimeoutTurn == 0;
    if (m_nTimeLeft != -1 && m_nTimeLeft != kUnlimited) {
        if (m_nTimeLeft <= 0) bAtOnce = true;
        const long long share = std::max(0LL, m_nTimeLeft) / kMatchShare;
        turn = turn < 0 ? share : std::min(turn, share);
    }
    if (bAtOnce) {
        // No search: the forced answers (a five, the block of a five) and the evaluation's best point.
        limits.nNodes = 1;
        limits.nMaxDepth = 1;
        return limits;
    }
    if (turn < 0) {
        limits.nNodes = kDefaultNodes;
        return limits;
    }
    // A margin for the answer's way back and the game's own bookkeeping of the two stones.
    const long long margin = std::max(30LL, turn / 5);
    const int64_t spent = m_clock() - m_nCommandStart;
    const int64_t budget = (turn - margin) * 1000 - spent;
    if (budget <= 1000) {
        limits.nNodes = 1;  // no time left to think: the evaluation alone
        limits.nMaxDepth = 1;
        return limits;
    }
    limits.nTimeUs = budget;
    return limits;
}

void CBrain::DecideColour(const std::vector<Stone>& stones) {
    const auto own = std::count_if(stones.begin(), stones.end(), [](const Stone& s) { return s.bOwn; });
    m_bOwnBlack = static_cast<long>(stones.size()) - own <= own;
}

bool CBrain::RuleFive(const Stone& stone) const {
    // The runs through the stone on a grid of its side's stones: a replay of a whole board
    // stays cheap.
    const int n = m_game.m_nSize;
    std::vector<uint8_t> own(static_cast<size_t>(n * n), 0);
    for (const Stone& s : m_aHistory)
        if (s.bOwn == stone.bOwn) own[static_cast<size_t>(s.y * n + s.x)] = 1;
    const auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < n && y < n && own[static_cast<size_t>(y * n + x)];
    };
    // Exactly five for both under exactly five, for black only under renju.
    const bool exact = m_rule == search::Rule::Exact || stone.bOwn == m_bOwnBlack;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{1, -1}}) {
        int run = 1;
        for (int k = 1; at(stone.x + k * dx, stone.y + k * dy); ++k) ++run;
        for (int k = 1; at(stone.x - k * dx, stone.y - k * dy); ++k) ++run;
        if (run == 5 || (run > 5 && !exact)) return true;
    }
    return false;
}

search::CBoard CBrain::SearchBoard() const {
    // Free-style and exactly five read the same either way: the engine is black, as it always was.
    const int own = m_rule == search::Rule::Renju && !m_bOwnBlack ? search::kWhite : search::kBlack;
    search::CBoard board(m_game.m_nSize, m_rule);
    for (const Stone& s : m_aHistory) board.Play(search::CBoard::Index(s.x, s.y), s.bOwn ? own : search::Other(own));
    board.SetToMove(own);
    return board;
}

search::Result CBrain::Search(search::CBoard& board, const search::Limits& limits) {
    if (!m_pSearch) m_pSearch = std::make_shared<search::CSearch>(m_clock);
    m_lastSearch = m_pSearch->Think(board, limits);
    return m_lastSearch;
}

std::string CBrain::PlayOwnStone() {
    CPoint move(-1, -1);
    if (m_nLevel == kSearchLevel) {
        search::CBoard board = SearchBoard();
        const search::Result r = Search(board, MoveLimits());
        move = CPoint(r.move.x, r.move.y);
        if (!Free(move.x, move.y)) move = opponent::NearestFreeCell(m_game, Centre());
        m_game.m_field.m_bPlayerToMove = 0;
        Apply({move.x, move.y, true});
        return Point(move.x, move.y);
    }
    // The game's methods always answer a player's ball: it is the program's turn, and the
    // opponent's latest stone is the one they look around.
    m_game.m_field.m_bPlayerToMove = 0;
    if (!m_aHistory.empty()) {
        Stone last = m_aHistory.back();
        for (auto it = m_aHistory.rbegin(); it != m_aHistory.rend(); ++it)
            if (!it->bOwn) {
                last = *it;
                break;
            }
        move = ChooseProgramMove(m_game, last.x, last.y, Centre());
    }
    // No candidate (an empty board, or a list that stayed empty): the free point nearest the centre.
    if (!Free(move.x, move.y)) move = opponent::NearestFreeCell(m_game, Centre());
    // The levels know nothing of renju: a forbidden point of theirs gives way to the search's move.
    if (m_rule == search::Rule::Renju && m_bOwnBlack) {
        search::CBoard board = SearchBoard();
        if (board.Forbidden(search::CBoard::Index(move.x, move.y))) {
            search::Limits limits;
            limits.nNodes = kDefaultNodes;
            const search::Result r = Search(board, limits);
            move = CPoint(r.move.x, r.move.y);
        }
    }
    Apply({move.x, move.y, true});
    return Point(move.x, move.y);
}

void CBrain::HandleSwap2Line(std::string_view line, std::vector<std::string>& answers) {
    if (Upper(line) == "DONE") {
        m_bInSwap2 = false;
        if (!m_strBoardError.empty()) return TellPending(answers), answers.push_back("ERROR " + m_strBoardError);
        const size_t n = m_aBoardStones.size();
        if (n != 0 && n != 3 && n != 5) {
            TellPending(answers);
            return answers.push_back("ERROR SWAP2BOARD needs 0, 3 or 5 stones, got " + std::to_string(n));
        }
        return Swap2(answers);
    }
    if (line.empty() || !m_strBoardError.empty()) return;
    long long v[2];
    if (!ParseInts(line, 2, v)) {
        m_strBoardError = "SWAP2BOARD line " + Quoted(line) + " is not X,Y";
        return;
    }
    const std::string n = std::to_string(m_game.m_nSize);
    if (v[0] < 0 || v[1] < 0 || v[0] >= m_game.m_nSize || v[1] >= m_game.m_nSize) {
        m_strBoardError = "SWAP2BOARD line " + Quoted(line) + " is off the " + n + " x " + n + " board";
        return;
    }
    const int x = static_cast<int>(v[0]), y = static_cast<int>(v[1]);
    for (const Stone& s : m_aBoardStones)
        if (s.x == x && s.y == y) {
            m_strBoardError = "SWAP2BOARD line " + Quoted(line) + " names an occupied point";
            return;
        }
    // The stones come in the order played: black, white, black, white, black.
    m_aBoardStones.push_back({x, y, m_aBoardStones.size() % 2 == 0});
}

void CBrain::Swap2(std::vector<std::string>& answers) {
    // Black's stones are taken as the engine's until it knows its colour: after SWAP or the
    // opening's last stones the manager goes on with TURN for black's side, or with BOARD.
    std::vector<Stone> stones = m_aBoardStones;
    Replay(stones);
    TellPending(answers);
    const search::Limits limits = MoveLimits();
    if (!m_pSearch) m_pSearch = std::make_shared<search::CSearch>(m_clock);
    const int n = static_cast<int>(stones.size());
    const int size = m_game.m_nSize;
    std::vector<search::Move> moves;
    for (const Stone& s : stones) moves.push_back({s.x, s.y});
    if (n == 0) {
        std::string line;
        const std::vector<search::Move> three = search::Swap2Opening(size, m_rule, *m_pSearch, limits);
        for (size_t j = 0; j < three.size(); ++j) {
            Apply({three[j].x, three[j].y, j != 1});
            line += (j ? " " : "") + Point(three[j].x, three[j].y);
        }
        return answers.push_back(line);
    }
    if (n == 3) {
        // Black stands better: take black. Otherwise two more stones, white's and black's best.
        const search::Swap2Plan plan = search::Swap2Answer(size, m_rule, moves, *m_pSearch, limits);
        if (plan.decision == search::Swap2Decision::TakeBlack) return answers.push_back("SWAP");
        Apply({plan.stones[0].x, plan.stones[0].y, false});
        Apply({plan.stones[1].x, plan.stones[1].y, true});
        return answers.push_back(Point(plan.stones[0].x, plan.stones[0].y) + " " +
                                 Point(plan.stones[1].x, plan.stones[1].y));
    }
    // Five stones: white's move when white stands no worse, else black.
    const search::Swap2Plan plan = search::Swap2Choose(size, m_rule, moves, *m_pSearch, limits);
    if (plan.decision == search::Swap2Decision::TakeBlack) return answers.push_back("SWAP");
    for (Stone& s : stones) s.bOwn = !s.bOwn;
    Replay(stones);
    Apply({plan.stones[0].x, plan.stones[0].y, true});
    answers.push_back(Point(plan.stones[0].x, plan.stones[0].y));
}
