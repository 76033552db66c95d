#include "platform/qt/QtLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

#include "platform/Tr.h"

std::string QtTranslationFile(const std::string& language) {
    return (QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") +
            QString::fromStdString(language) + QStringLiteral(".qm"))
        .toStdString();
}

bool ApplyQtLanguage() {
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const std::string language = platform::ShownLanguage();
    QLocale::setDefault(QLocale(QString::fromStdString(language)));
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromStdString(QtTranslationFile(language)))) return false;
    if (!QCoreApplication::installTranslator(translator.get())) return false;
    installed = std::move(translator);
    return true;
}
