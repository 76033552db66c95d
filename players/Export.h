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
    int nFiles = 0;
    int nError = 0;                    // the file layer's error when a file could not be written
    std::string strFailedPath;         // that file
    std::vector<std::string> damaged;  // histories that could not be read
};
// Reads the histories of the data folder (below the working directory) and writes the records
// into dir, creating it when missing. Writes nothing into the data folder.
CExportResult ExportGames(const std::string& dir);

}  // namespace players
