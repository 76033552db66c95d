#include <QApplication>
#include <QFont>

#include <cerrno>
#include <cstdio>
#include <string>

#include "app/BoardDlg.h"
#include "platform/Tr.h"
#include "platform/qt/CommandLine.h"
#include "platform/qt/QtHost.h"
#include "players/Export.h"

namespace {

// --export-games: every kept game into a folder, with no window.
int ExportGames(const std::string& dir) {
    const players::CExportResult r = players::ExportGames(dir);
    for (const auto& path : r.damaged)
        std::fprintf(stderr, platform::Tr("kelmora: файл %s повреждён; его партии не записаны\n"), path.c_str());
    if (!r.bOk) {
        const std::string why = r.nError == EEXIST || r.nError == ENOTDIR ? std::string(platform::Tr("это не папка"))
                                                                          : players::WriteErrorReason(r.nError);
        std::fprintf(stderr, platform::Tr("kelmora: не удалось записать «%s»: %s\n"), r.strFailedPath.c_str(),
                     why.c_str());
        return 1;
    }
    const unsigned long n = r.nFiles > 0 ? static_cast<unsigned long>(r.nFiles) : 0;
    std::fputs(platform::TrPluralFormat("kelmora: записана %d партия, в папку «%s»\n",
                                        "kelmora: записаны %d партии, в папку «%s»\n",
                                        "kelmora: записано %d партий, в папку «%s»\n", n, r.nFiles, dir)
                   .c_str(),
               stdout);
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
