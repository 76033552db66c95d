#include <QApplication>
#include <QFont>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/BoardDlg.h"
#include "platform/Tr.h"
#include "platform/qt/CommandLine.h"
#include "platform/qt/QtHost.h"
#include "players/Export.h"

namespace {

// --export-games: every kept game into a folder, with no window.
int ExportGames(const std::string& dir) {
    std::error_code ec;
    const std::string dataFolder = (std::filesystem::current_path(ec) / players::kDataFolder).string();
    const players::CExportResult r = players::ExportGames(dir, players::kDataFolder);
    for (const auto& path : r.damaged)
        std::fprintf(stderr, platform::Tr("kelmora: файл %s повреждён; его партии не записаны\n"), path.c_str());
    if (r.nSkipped > 0)
        std::fprintf(stderr, platform::Tr("kelmora: партий без единого хода пропущено: %d\n"), r.nSkipped);
    if (!r.bOk) {
        const std::string why = r.nError == EEXIST || r.nError == ENOTDIR ? std::string(platform::Tr("это не папка"))
                                                                          : players::WriteErrorReason(r.nError);
        std::fprintf(stderr, platform::Tr("kelmora: не удалось записать «%s»: %s\n"), r.strFailedPath.c_str(),
                     why.c_str());
        if (r.nFiles > 0)
            std::fprintf(stderr, platform::Tr("kelmora: до ошибки записано партий: %d, в папку «%s»\n"), r.nFiles,
                         dir.c_str());
        return 1;
    }
    std::printf(platform::Tr("kelmora: записано партий: %d, из папки данных «%s» в папку «%s»\n"), r.nFiles,
                dataFolder.c_str(), dir.c_str());
    // The desktop menu starts the game with --user-data: its games are not where a plain start looks.
    if (r.nFiles == 0 && r.nSkipped == 0 && r.damaged.empty()) {
        const std::string user = UserDataFolder();
        std::error_code same;
        if (!std::filesystem::equivalent(user, std::filesystem::current_path(ec), same)) {
            const int there = players::CountKeptGames(user + "/" + players::kDataFolder);
            if (there > 0)
                std::printf(platform::Tr("kelmora: в папке данных меню «%s» сохранено партий: %d; чтобы записать их: "
                                         "kelmora --user-data --export-games <папка>\n"),
                            (user + "/" + players::kDataFolder).c_str(), there);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Before QApplication: --help, --version and --export-games need no display.
    std::string exportDir;
    if (const int code = HandleCommandLine(argc, argv, exportDir); code >= 0) return code;
    if (!exportDir.empty()) return ExportGames(exportDir);
    Q_INIT_RESOURCE(kelmora);  // the resources live in a static library
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    QApplication::setDesktopFileName(QStringLiteral("kelmora"));
    // The faces the program names stand for the Liberation fonts.
    QFont::insertSubstitution(QStringLiteral("Times New Roman Cyr"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    CBoardDlg dlg;
    RunTopLevel(dlg);
    return 0;
}
