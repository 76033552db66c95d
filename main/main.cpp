#include <QApplication>
#include <QFont>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/BoardDlg.h"
#include "platform/qt/CommandLine.h"
#include "platform/qt/QtHost.h"
#include "players/Export.h"

namespace {

// --export-games: every kept game into a folder, with no window.
int ExportGames(const std::string& dir) {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    const players::CExportResult r = players::ExportGames(dir, players::kDataFolder);
    // The menu's folder named only when it is not the one just read.
    const std::string menu = UserDataFolder();
    std::error_code other;
    const bool bSame = std::filesystem::equivalent(menu, here, other);
    const players::CExportReport report =
        players::ReportExport(r, (here / players::kDataFolder).string(), dir, bSame ? std::string() : menu);
    std::fputs(report.err.c_str(), stderr);
    std::fputs(report.out.c_str(), stdout);
    return report.nExitCode;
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
