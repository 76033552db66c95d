#include "players/Export.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/File.h"
#include "players/Psq.h"

namespace players {

std::string ExportName(const CKeptGame& game, const std::string& login, size_t nIndex) {
    const std::time_t t = static_cast<std::time_t>(game.nDate);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char date[32] = {};
    std::strftime(date, sizeof date, "%Y%m%dT%H%M%SZ", &tm);
    // A login may hold anything a file name must not: letters and digits stay, the rest is "_".
    std::string name;
    for (unsigned char c : login) name += (c >= 0x80 || std::isalnum(c) || c == '-' || c == '_') ? char(c) : '_';
    char number[16] = {};
    std::snprintf(number, sizeof number, "%04zu", nIndex + 1);
    return std::string(date) + "-" + name + "-" + number + ".psq";
}

CExportResult ExportGames(const std::string& dir) {
    CExportResult result;
    if (!platform::DirectoryExists(dir) && !platform::CreateDirectory(dir)) {
        result.bOk = false;
        result.nError = platform::LastFileError();
        result.strFailedPath = dir;
        return result;
    }
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kDataFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (IsHistoryName(name)) paths.push_back(kDataFolder + "/" + name);
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        const CHistory h = ReadHistory(path);
        if (h.state != FileState::Loaded) {
            result.damaged.push_back(path);
            continue;
        }
        for (size_t k = 0; k < h.games.size(); ++k) {
            const CKeptGame& g = h.games[k];
            const std::string text = WritePsq(g, h.strLogin, ProgramName(g.nLevel));
            const std::string to = dir + "/" + ExportName(g, h.strLogin, k);
            if (!platform::WriteFileWhole(to, std::vector<uint8_t>(text.begin(), text.end()))) {
                result.bOk = false;
                result.nError = platform::LastFileError();
                result.strFailedPath = to;
                return result;
            }
            ++result.nFiles;
        }
    }
    return result;
}

}  // namespace players
