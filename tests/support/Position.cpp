#include "support/Position.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "model/Weights.h"

namespace pos {

std::vector<XY> Cells(std::string_view text) {
    std::vector<XY> out;
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ';')) ++i;
    };
    auto number = [&]() {
        int sign = 1, v = 0;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) sign = text[i++] == '-' ? -1 : 1;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) v = v * 10 + (text[i++] - '0');
        return sign * v;
    };
    for (skip(); i < text.size(); skip()) {
        XY c;
        c.x = number();
        if (i < text.size() && text[i] == ',') ++i;
        c.y = number();
        out.push_back(c);
    }
    return out;
}

std::string Text(const std::vector<XY>& cells) {
    std::string s;
    for (const XY& c : cells) {
        if (!s.empty()) s += ' ';
        s += std::to_string(c.x) + ',' + std::to_string(c.y);
    }
    return s;
}

std::ostream& operator<<(std::ostream& os, const Marks& m) {
    return os << "player forks/lines/wins " << m.playerForks << '/' << m.playerLines << '/' << m.playerWins
              << ", program " << m.programForks << '/' << m.programLines << '/' << m.programWins;
}

std::ostream& operator<<(std::ostream& os, const Counts& c) {
    return os << "moves " << c.moves << " pairs " << c.pairs << " axes " << c.axes << " lines " << c.lines
              << " attacks " << c.attacks << " planes " << c.planes;
}

namespace {
std::string Cell(int x, int y) { return std::to_string(x) + ',' + std::to_string(y); }
}  // namespace

std::string LineCells(const CLine& line) {
    std::string s;
    for (int k = 0; k < 7; ++k) {
        if (k == 3) s += " |";
        if (k) s += ' ';
        s += Cell(line.m_anCells[k][0], line.m_anCells[k][1]);
    }
    return s;
}

std::string LineFlags(const CLine& line) {
    std::string s;
    auto add = [&](bool on, const char* name) {
        if (!on) return;
        if (!s.empty()) s += ' ';
        s += name;
    };
    add(line.m_bOneGap, "gap1");
    add(line.m_bTwoGaps, "gap2");
    add(line.m_abEnd[0], "closed");
    add(line.m_abEnd[1], "short");
    add(line.m_abEnd[2], "exact");
    add(!line.m_bAlive, "dead");
    return s;
}

std::string AxisCells(const CAxis& a) {
    std::string s;
    for (int k = 0; k < 4; ++k) s += (k ? " " : "") + Cell(a.m_anCellX[k], a.m_anCellY[k]);
    s += " | " + Cell(a.m_nSpareX, a.m_nSpareY);
    s += " | " + Cell(a.m_nOuterAX, a.m_nOuterAY) + ' ' + Cell(a.m_nOuterBX, a.m_nOuterBY);
    return s;
}

std::string PlaneCells(const CPlane& p) {
    std::string s;
    for (int k = 0; k < 8; ++k) s += (k ? " " : "") + Cell(p.m_anCellX[k], p.m_anCellY[k]);
    return s;
}

std::string AttackCells(const CAttack& a) {
    return Cell(a.m_nFourthX, a.m_nFourthY) + " | " + Cell(a.m_nWinX1, a.m_nWinY1) + ' ' + Cell(a.m_nWinX2, a.m_nWinY2);
}

Position::Position(int size, int level) {
    g.m_nSize = size;
    g.m_nLevel = level;
    g.StartNew();
}

int Position::Play(int x, int y, bool bPlayer) {
    if (!g.m_bRunning || !g.OnBoard(x, y) || g.Cell(x, y).HasBall()) return -2;
    ++ballsPlayed;
    return g.PlayBall(x, y, bPlayer, [&](int five) {
        // What the window does with a five that concerns the record: the game stops.
        g.m_bRunning = 0;
        fiveSide = bPlayer ? 1 : 2;
        fiveIndex = five;
        fiveAtBall = ballsPlayed;
    });
}

Position& Position::Game(std::string_view alternating) {
    bool player = true;
    for (const XY& c : Cells(alternating)) {
        Play(c.x, c.y, player);
        player = !player;
    }
    return *this;
}

Position& Position::Sides(std::string_view player, std::string_view program) {
    const auto a = Cells(player), b = Cells(program);
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        if (i < a.size()) Play(a[i].x, a[i].y, true);
        if (i < b.size()) Play(b[i].x, b[i].y, false);
    }
    return *this;
}

Position& Position::Put(std::string_view cells, bool bPlayer) {
    for (const XY& c : Cells(cells)) {
        if (!InStorage(c.x, c.y)) continue;
        CCell& cell = g.Cell(c.x, c.y);
        (bPlayer ? cell.m_bPlayerBall : cell.m_bProgramBall) = 1;
        cell.m_nX = c.x;
        cell.m_nY = c.y;
        cell.m_nWeight = cell.m_nPlayerWeight = cell.m_nProgramWeight = weights::kBall;
        g.Moves(bPlayer).push_back(cell);
    }
    return *this;
}

Position& Position::SetWeight(int x, int y, bool bPlayer, int weight) {
    g.Cell(x, y).SideWeight(bPlayer) = weight;
    return *this;
}

int Position::Weight(int x, int y, bool bPlayer) const { return g.Cell(x, y).SideWeight(bPlayer); }

Marks Position::MarkCounts() const {
    return Marks{g.m_nPlayerForks,  g.m_nPlayerLineMarks,  g.m_nPlayerWinMarks,
                 g.m_nProgramForks, g.m_nProgramLineMarks, g.m_nProgramWinMarks};
}

Counts Position::RecordCounts(bool b) const {
    auto n = [](const auto& v) { return static_cast<int>(v.size()); };
    return Counts{n(b ? g.m_aPlayerMoves : g.m_aProgramMoves),     n(b ? g.m_aPlayerPairs : g.m_aProgramPairs),
                  n(b ? g.m_aPlayerAxes : g.m_aProgramAxes),       n(b ? g.m_aPlayerLines : g.m_aProgramLines),
                  n(b ? g.m_aPlayerAttacks : g.m_aProgramAttacks), n(b ? g.m_aPlayerPlanes : g.m_aProgramPlanes)};
}

std::string Position::Signature() const {
    std::ostringstream os;
    for (bool side : {true, false}) {
        const Counts c = RecordCounts(side);
        os << (side ? "P" : " | O") << " m" << c.moves << " p" << c.pairs << " x" << c.axes << " l" << c.lines << " a"
           << c.attacks << " s" << c.planes;
    }
    const Marks m = MarkCounts();
    os << " | marks " << m.playerForks << ' ' << m.playerLines << ' ' << m.playerWins << ' ' << m.programForks << ' '
       << m.programLines << ' ' << m.programWins;
    return os.str();
}

int Position::InfluenceSum(bool bPlayer) const {
    int sum = 0;
    for (int x = 0; x < g.m_nSize && x < kStorageSize; ++x)
        for (int y = 0; y < g.m_nSize && y < kStorageSize; ++y)
            if (!g.Cell(x, y).HasBall()) sum += g.Cell(x, y).SideWeight(bPlayer);
    return sum;
}

}  // namespace pos
