#include "players/Export.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/File.h"
#include "platform/Tr.h"
#include "players/FreeGame.h"
#include "players/Psq.h"
#include "players/Registry.h"

namespace players {
namespace {

std::vector<std::string> HistoryPaths(const std::string& dataFolder) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (IsHistoryName(name)) paths.push_back(dataFolder + "/" + name);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The name with "-N" before its ".psq", from 2 on.
std::string Numbered(const std::string& name, int n) {
    if (n < 2) return name;
    return name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".psq";
}

// Writes the record under the first of its names that is free; 0, the file layer's error, or
// EEXIST when every number is taken.
int WriteUnderFreeName(const std::string& dir, const std::string& name, const std::string& text, std::string& written) {
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    for (int n = 1; n <= 10000; ++n) {
        written = dir + "/" + Numbered(name, n);
        // A name seen taken costs no write; one taken meanwhile is refused by the create itself.
        if (platform::FileExists(written)) continue;
        if (platform::CreateFileExclusive(written, bytes, platform::kDocumentFileMode)) return 0;
        if (platform::LastFileError() != EEXIST) return platform::LastFileError();
    }
    return EEXIST;
}

}  // namespace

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

CExportResult ExportGames(const std::string& dir, const std::string& dataFolder) {
    CExportResult result;
    if (!platform::CreateDirectories(dir, platform::kDocumentFolderMode)) {
        result.bOk = false;
        result.nError = platform::LastFileError();
        result.strFailedPath = dir;
        return result;
    }
    // A file system without unnamed files makes a hidden temporary for each record; one an
    // interruption left goes now (its record was never named).
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (platform::IsHiddenTemporaryOf(name, ".psq") && platform::IsRegularFile(dir + "/" + name))
            platform::RemoveFile(dir + "/" + name);
    }
    for (const auto& path : HistoryPaths(dataFolder)) {
        const CHistory h = ReadHistory(path);
        if (h.state != FileState::Loaded) {
            result.damaged.push_back(path);
            continue;
        }
        for (size_t k = 0; k < h.games.size(); ++k) {
            const CKeptGame& g = h.games[k];
            std::string first = h.strLogin, second = ProgramName(g.nLevel);
            if (g.free) RecordSideNames(g, h.strLogin, first, second);
            const std::string text = WritePsq(g, first, second);
            // Only what the program's own reader takes back: a game without a ball is no record.
            CKeptGame back;
            std::string why;
            if (g.balls.empty() || !ReadPsq(std::vector<uint8_t>(text.begin(), text.end()), back, why)) {
                ++result.nSkipped;
                continue;
            }
            std::string written;
            if (const int error = WriteUnderFreeName(dir, ExportName(g, h.strLogin, k), text, written)) {
                result.bOk = false;
                result.nError = error;
                result.strFailedPath = written;
                return result;
            }
            ++result.nFiles;
        }
    }
    return result;
}

int CountKeptGames(const std::string& dataFolder) {
    int n = 0;
    for (const auto& path : HistoryPaths(dataFolder)) {
        const CHistory h = ReadHistory(path);
        if (h.state == FileState::Loaded) n += static_cast<int>(h.games.size());
    }
    return n;
}

CExportReport ReportExport(const CExportResult& r, const std::string& dataFolder, const std::string& dir,
                           const std::string& menuFolder) {
    CExportReport report;
    for (const auto& path : r.damaged)
        report.err += platform::TrFormat("kelmora: файл %s повреждён; его партии не записаны\n", path);
    if (r.nSkipped > 0)
        report.err += platform::TrFormat("kelmora: партий без единого хода пропущено: %d\n", r.nSkipped);
    if (!r.bOk) {
        const std::string why = r.nError == EEXIST || r.nError == ENOTDIR ? std::string(platform::Tr("это не папка"))
                                                                          : WriteErrorReason(r.nError);
        report.err += platform::TrFormat("kelmora: не удалось записать «%s»: %s\n", r.strFailedPath, why);
        if (r.nFiles > 0)
            report.err += platform::TrFormat("kelmora: до ошибки записано партий: %d, в папку «%s»\n", r.nFiles, dir);
        report.nExitCode = 1;
        return report;
    }
    const unsigned long n = r.nFiles > 0 ? static_cast<unsigned long>(r.nFiles) : 0;
    report.out = platform::TrPluralFormat("kelmora: записана %d партия, из папки данных «%s» в папку «%s»\n",
                                          "kelmora: записаны %d партии, из папки данных «%s» в папку «%s»\n",
                                          "kelmora: записано %d партий, из папки данных «%s» в папку «%s»\n", n,
                                          r.nFiles, dataFolder, dir);
    // The desktop menu starts the game with --user-data: its games are not where a plain start looks.
    if (r.nFiles == 0 && r.nSkipped == 0 && r.damaged.empty() && !menuFolder.empty()) {
        const std::string there = menuFolder + "/" + kDataFolder;
        if (const int n = CountKeptGames(there); n > 0)
            report.out += platform::TrFormat(
                "kelmora: в папке данных меню «%s» сохранено партий: %d; чтобы записать их: "
                "kelmora --user-data --export-games <папка>\n",
                there, n);
    }
    return report;
}

}  // namespace players
