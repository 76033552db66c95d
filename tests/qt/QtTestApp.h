// The one application object of the Qt tests, made on first use and kept for the whole run,
// with the program's resources registered (they live in a static library).
#pragma once

#include <QApplication>
#include <QSettings>

inline void InitKelmoraTestResources() { Q_INIT_RESOURCE(kelmora); }

inline void EnsureApp() {
    InitKelmoraTestResources();
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "kelmora_qt_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives for the whole run
}

// The user's settings of the program and of the test itself in a folder of the test's own:
// the program names the file as Qt does, from XDG_CONFIG_HOME.
inline void SetSettingsFolder(const QString& dir) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
    qputenv("XDG_CONFIG_HOME", dir.toLocal8Bit());
}
