#include <QApplication>
#include <QFont>

#include "app/BoardDlg.h"
#include "platform/qt/CommandLine.h"
#include "platform/qt/QtHost.h"

int main(int argc, char** argv) {
    // Before QApplication: --help and --version need no display.
    if (const int code = HandleCommandLine(argc, argv); code >= 0) return code;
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
