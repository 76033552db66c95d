// Every kept game of every player of the data folder, one record file each, into a folder.
#pragma once

#include <string>
#include <vector>

#include "players/History.h"

namespace players {

// "20261218T181937Z-login-0001.psq": the date (UTC) first, so the names sort by it.
std::string ExportName(const CKeptGame& game, const std::string& login, size_t nIndex);

struct CExportResult {
    bool bOk = true;
    int nFiles = 0;                    // the files written, and so the games
    int nSkipped = 0;                  // kept games no record can hold (no ball at all)
    int nError = 0;                    // the file layer's error when a file could not be written
    std::string strFailedPath;         // that file
    std::vector<std::string> damaged;  // histories that could not be read
};
// Reads the histories of dataFolder and writes the records into dir, creating it and the
// folders above it when missing. Writes nothing into the data folder and replaces nothing in
// dir: a name that is taken (by a file, a link, anything) gets a number, "…-0001-2.psq".
CExportResult ExportGames(const std::string& dir, const std::string& dataFolder = kDataFolder);

// How many games the histories of dataFolder hold (the damaged ones count none).
int CountKeptGames(const std::string& dataFolder);

// What --export-games prints: the lines for standard output and for errors, and its exit code.
struct CExportReport {
    std::string out, err;
    int nExitCode = 0;
};
// dataFolder is named as it was read; menuFolder is the desktop menu's data folder when it is
// another, to point at its games when the one read holds none ("" when it is the one read).
CExportReport ReportExport(const CExportResult& r, const std::string& dataFolder, const std::string& dir,
                           const std::string& menuFolder);

}  // namespace players
