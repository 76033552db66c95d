#include "players/Psq.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/Tr.h"

namespace players {
namespace {

constexpr const char* kProgramPrefix = "Kelmora level ";

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A whole decimal number of at most nine digits, with an optional minus.
std::optional<int> Number(const std::string& s) {
    size_t i = 0;
    bool bNegative = false;
    if (i < s.size() && s[i] == '-') {
        bNegative = true;
        ++i;
    }
    if (i == s.size() || s.size() - i > 9) return std::nullopt;
    int v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return bNegative ? -v : v;
}

std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(by, from);
        parts.push_back(Trim(s.substr(from, at == std::string::npos ? std::string::npos : at - from)));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// "x,y" or "x,y,time": the fields of a move line, or nothing for a line that is not one.
std::optional<std::vector<int>> MoveFields(const std::string& line) {
    const auto parts = Split(line, ',');
    if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
    std::vector<int> v;
    for (const auto& p : parts) {
        const auto n = Number(p);
        if (!n) return std::nullopt;
        v.push_back(*n);
    }
    if (v.size() == 2) v.push_back(0);
    return v;
}

// The first kMaxPsqNameChars characters of a name, never half of one.
std::string BoundedName(const std::string& s) {
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++chars > kMaxPsqNameChars)
            return Trim(s.substr(0, i));
    return s;
}

bool Refuse(std::string& why, const std::string& text) {
    why = text;
    return false;
}

}  // namespace

std::string ProgramName(int nLevel) { return kProgramPrefix + std::to_string(nLevel); }

std::string WritePsq(const CKeptGame& g, const std::string& firstName, const std::string& secondName) {
    std::string s = "Piskvorky " + std::to_string(g.nWidth) + "x" + std::to_string(g.nHeight) + ", " +
                    std::to_string(g.nWidth / 2 + 1) + ":" + std::to_string(g.nHeight / 2 + 1) + ", 0\r\n";
    int32_t previous = 0;
    for (const CKeptBall& b : g.balls) {
        // The record keeps the time each move took; ours are counted from the game's start.
        const int32_t took = std::max(0, b.nTimeMs - previous);
        previous = std::max(previous, b.nTimeMs);
        s += std::to_string(b.x + 1) + "," + std::to_string(b.y + 1) + "," + std::to_string(took) + "\r\n";
    }
    const char* rule = g.nRule == 4 ? "4,Renju" : g.nRule == 1 ? "1,Standard" : "0,Freestyle";
    s += firstName + "\r\n" + secondName + "\r\n-1\r\n" + rule + "\r\n";
    return s;
}

bool ReadPsq(const std::vector<uint8_t>& bytes, CKeptGame& out, std::string& why) {
    if (bytes.size() > kMaxPsqBytes) return Refuse(why, platform::Tr("Файл слишком велик для записи партии."));
    std::string text(bytes.begin(), bytes.end());
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    if (text.find('\0') != std::string::npos) return Refuse(why, platform::Tr("Файл не является записью партии."));
    std::vector<std::string> lines;
    size_t from = 0;
    while (from <= text.size()) {
        if (lines.size() >= kMaxPsqLines) return Refuse(why, platform::Tr("В записи партии слишком много строк."));
        const size_t at = text.find('\n', from);
        lines.push_back(Trim(text.substr(from, at == std::string::npos ? std::string::npos : at - from)));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    size_t i = 0;
    while (i < lines.size() && lines[i].empty()) ++i;
    // "Piskvorky WxH, X:Y, N"
    const std::string kHead = "Piskvorky ";
    if (i == lines.size() || lines[i].compare(0, kHead.size(), kHead) != 0)
        return Refuse(why, platform::Tr("Файл не является записью партии: нет строки «Piskvorky»."));
    const std::string dims = Split(lines[i].substr(kHead.size()), ',')[0];
    const size_t xAt = dims.find_first_of("xX");
    const auto w = xAt == std::string::npos ? std::nullopt : Number(dims.substr(0, xAt));
    const auto h = xAt == std::string::npos ? std::nullopt : Number(dims.substr(xAt + 1));
    if (!w || !h) return Refuse(why, platform::Tr("В записи партии не указан размер поля."));
    if (*w < 5 || *w > 25 || *h < 5 || *h > 25)
        return Refuse(why, platform::Tr("Размер поля в записи партии не поддерживается: нужен от 5 до 25."));
    CKeptGame g;
    g.nWidth = *w;
    g.nHeight = *h;
    ++i;
    int64_t clock = 0;
    for (; i < lines.size(); ++i) {
        const auto move = MoveFields(lines[i]);
        if (!move) break;
        const int x = (*move)[0], y = (*move)[1], took = (*move)[2];
        if (x < 1 || y < 1 || x > g.nWidth || y > g.nHeight)
            return Refuse(why,
                          std::string(platform::Tr("Ход за пределами поля в строке ")) + std::to_string(i + 1) + ".");
        clock = std::min<int64_t>(clock + std::max(0, took), INT32_MAX);
        const bool bFirst = g.balls.size() % 2 == 0;
        g.balls.push_back(CKeptBall{x - 1, y - 1, bFirst ? 1 : 0, static_cast<int32_t>(clock)});
        if (!CheckKeptGame(g))
            return Refuse(why,
                          std::string(platform::Tr("Ход на занятую точку в строке ")) + std::to_string(i + 1) + ".");
    }
    if (g.balls.empty()) return Refuse(why, platform::Tr("В записи партии нет ни одного хода."));
    // The footer: the names up to "-1", then the rule.
    std::vector<std::string> names;
    bool bAfterEnd = false;
    for (; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        if (lines[i] == "-1") {
            bAfterEnd = true;
            continue;
        }
        // A rule is "number,name" (or anything after "-1"); every other line before "-1" names a side.
        const auto parts = Split(lines[i], ',');
        const bool bRule = bAfterEnd || (parts.size() == 2 && Number(parts[0]) && !Number(parts[1]));
        if (!bRule) {
            names.push_back(BoundedName(lines[i]));
            continue;
        }
        // The rule's name decides ("1,Freestyle" is a manager's free-style game); a line of a
        // number alone is the protocol's rule bits, the continuous game's bit 2 saying nothing of
        // one game. Caro and unknown bits are refused; any other line is a comment.
        const std::string rule = Lower(lines[i]);
        const auto bits = parts.size() == 1 ? Number(parts[0]) : std::nullopt;
        if (bits ? *bits < 0 || *bits > 7 : rule.find("caro") != std::string::npos)
            return Refuse(why, platform::Tr("Партия сыграна по правилам, которых программа не знает; открываются "
                                            "партии свободных правил, правил «ровно пять» и рэндзю."));
        if (bits)
            g.nRule = *bits & 4 ? 4 : *bits & 1;
        else if (rule.find("renju") != std::string::npos)
            g.nRule = 4;
        else if (rule.find("standard") != std::string::npos || rule.find("exact") != std::string::npos)
            g.nRule = 1;
    }
    if (!names.empty()) g.strFirst = names[0];
    if (names.size() > 1) g.strSecond = names[1];
    // Our own records name the program's level.
    for (const std::string* n : {&g.strSecond, &g.strFirst})
        if (n->compare(0, std::string(kProgramPrefix).size(), kProgramPrefix) == 0) {
            const auto level = Number(n->substr(std::string(kProgramPrefix).size()));
            if (level && *level >= 0 && *level <= 5) g.nLevel = *level;
        }
    g.result = FiveOf(g);
    out = std::move(g);
    return true;
}

}  // namespace players
