#include "platform/qt/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStringList>

#include <cstdio>

#include "platform/File.h"
#include "platform/Tr.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kFolderError = 1;

// The terminal reads the language of the environment: the menu's choice is the window's.
QString Tr(const char* msgid) { return QString::fromUtf8(platform::Tr(msgid)); }

struct Option {
    QStringList names;
    const char* valueName;  // nullptr: a flag
    const char* help;
};

const Option kOptions[] = {
    {{"h", "help"}, nullptr, TR_NOOP("показать эту справку и выйти")},
    {{"v", "version"}, nullptr, TR_NOOP("показать версию и выйти")},
    {{"data-dir"}, TR_NOOP("папка"), TR_NOOP("хранить данные игры (папку GamesFiles) в этой папке,\nа не в текущей")},
    {{"user-data"},
     nullptr,
     TR_NOOP("хранить данные в $XDG_DATA_HOME/kelmora (обычно\n~/.local/share/kelmora); так игру запускает меню")},
    {{"export-games"},
     TR_NOOP("папка"),
     TR_NOOP("записать все сохранённые партии всех игроков в эту\nпапку, по файлу .psq на партию, и выйти без окна")},
};

QString Usage() {
    QString text =
        Tr("Использование: kelmora [параметры]\n"
           "Kelmora — игра «пять в ряд» против компьютера. Данные игры лежат в папке\n"
           "GamesFiles, по умолчанию в текущей папке.\n\nПараметры:\n");
    for (const Option& o : kOptions) {
        QString left;
        for (const QString& n : o.names) {
            if (!left.isEmpty()) left += ", ";
            left += (n.size() == 1 ? "-" : "--") + n;
        }
        if (o.valueName) left += QString::fromUtf8(" <%1>").arg(Tr(o.valueName));
        const QString help = Tr(o.help).replace("\n", "\n" + QString(24, ' '));
        // A long option takes a line of its own, its help below it in the column.
        if (left.size() > 20)
            text += QString::fromUtf8("  %1\n%2%3\n").arg(left, QString(24, ' '), help);
        else
            text += QString::fromUtf8("  %1  %2\n").arg(left, -20).arg(help);
    }
    return text;
}

void Print(std::FILE* to, const QString& text) { std::fputs(text.toUtf8().constData(), to); }

int UsageError(const QString& why) {
    Print(stderr, "kelmora: " + why + "\n\n" + Usage());
    return kUsageError;
}

// $XDG_DATA_HOME/kelmora; a relative or empty XDG_DATA_HOME counts as unset.
QString UserDataFolderOf() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.local/share";
    return base + "/kelmora";
}

int EnterFolder(const QString& folder) {
    // Every data file is named relative to the working directory: moving there is all it takes.
    // Made for the user alone, the folders above it too (the umask may take more away).
    if (!platform::CreateDirectories(folder.toLocal8Bit().toStdString(), platform::kPrivateFolderMode) ||
        !QDir::setCurrent(folder)) {
        Print(stderr, Tr("kelmora: не удалось открыть папку данных «%1»\n").arg(folder));
        return kFolderError;
    }
    return -1;
}

}  // namespace

std::string UserDataFolder() { return UserDataFolderOf().toLocal8Bit().toStdString(); }

int HandleCommandLine(int argc, char** argv) {
    std::string exportDir;
    const int code = HandleCommandLine(argc, argv, exportDir);
    // A caller that cannot export has no use for the option.
    if (code < 0 && !exportDir.empty()) return UsageError(Tr("--export-games здесь не поддерживается"));
    return code;
}

int HandleCommandLine(int argc, char** argv, std::string& exportDir) {
    exportDir.clear();
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    for (const Option& o : kOptions)
        parser.addOption(o.valueName ? QCommandLineOption(o.names, Tr(o.help), Tr(o.valueName))
                                     : QCommandLineOption(o.names, Tr(o.help)));
    if (!parser.parse(args)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().first();
            return UsageError(Tr("неизвестный параметр «%1%2»").arg(name.size() == 1 ? "-" : "--", name));
        }
        // The options with a value; anything else is a value given to a flag.
        if (parser.errorText().startsWith("Missing value"))
            return UsageError(parser.errorText().contains("export-games") ? Tr("параметру --export-games нужна папка")
                                                                          : Tr("параметру --data-dir нужна папка"));
        return UsageError(Tr("неверный параметр: ") + parser.errorText());
    }
    if (parser.isSet("help")) {
        Print(stdout, Usage());
        return 0;
    }
    if (parser.isSet("version")) {
        Print(stdout, "kelmora " KELMORA_VERSION "\n");
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return UsageError(Tr("лишний аргумент «%1»").arg(parser.positionalArguments().first()));
    const bool bDataDir = parser.isSet("data-dir"), bUserData = parser.isSet("user-data");
    if (bDataDir && bUserData) return UsageError(Tr("--data-dir и --user-data вместе не задаются"));
    if (parser.isSet("export-games")) {
        const QString to = parser.value("export-games");
        if (to.isEmpty()) return UsageError(Tr("параметру --export-games нужна папка"));
        // Named from where the program was started, before it moves into the data folder.
        exportDir = QDir::current().absoluteFilePath(to).toStdString();
    }
    if (bDataDir) {
        const QString dir = parser.value("data-dir");
        if (dir.isEmpty()) return UsageError(Tr("параметру --data-dir нужна папка"));
        return EnterFolder(dir);
    }
    if (bUserData) return EnterFolder(UserDataFolderOf());
    return -1;
}
