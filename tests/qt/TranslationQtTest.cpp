// The Qt host shows the resources in the language chosen: with a pseudo-translation every
// window title, label, button and menu item comes out marked; the language menu switches the
// menus at once and is kept in the user's settings; Qt's own dialogs follow the language; in
// each language every template text, and in English every line of the rules, fits its place
// with the real fonts.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "QtTestApp.h"
#include "app/BoardDlg.h"
#include "platform/Tr.h"
#include "platform/qt/QtDc.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtLanguage.h"
#include "players/PlayerDialogs.h"
#include "windows/AboutDlg.h"
#include "windows/FirstGameDlg.h"
#include "windows/RulesDlg.h"
#include "windows/StatsDlg.h"
#include "windows/Swap2ChoiceDlg.h"

namespace {

namespace fs = std::filesystem;

// The suites compare Russian texts: whatever the developer's locale, they read Russian unless a
// test asks for a language (the test presets set the same).
const bool kRussianByDefault = [] {
    ::setenv("LANGUAGE", "", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    return true;
}();

class Translation : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        QFont::insertSubstitution(QStringLiteral("Times New Roman Cyr"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        char tmpl[] = "/tmp/kelmora-qttr-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        m_old = fs::current_path();
        fs::current_path(m_dir);
        // The settings go to the test's own folder, never the user's.
        SetSettingsFolder(QString::fromStdString((m_dir / "config").string()));
    }
    void TearDown() override {
        platform::SetCatalogueFolder("");
        platform::SetLanguage(platform::Language::System);
        fs::current_path(m_old);
        fs::remove_all(m_dir);
    }
    fs::path m_dir, m_old;
};

// A menu title's mnemonic is the host's own, put before the translated title.
bool Marked(const QString& text) {
    const QString s = text.startsWith(QLatin1Char('&')) ? text.mid(1) : text;
    return s.startsWith(QStringLiteral("⟦")) && s.endsWith(QStringLiteral("⟧"));
}

bool NeedsMark(const QString& s) {
    static const QStringList kSame = {"13 x 13", "17 x 17", "21 x 21", "English"};
    bool letter = false;
    for (const QChar ch : s) letter |= ch.isLetter();
    return letter && !kSame.contains(s);
}

void CollectMenu(const QList<QAction*>& actions, QStringList& out) {
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        out << a->text();
        if (a->menu() != nullptr) CollectMenu(a->menu()->actions(), out);
    }
}

QStringList MenuTexts(CQtDialogWindow& w) {
    QStringList out;
    auto* bar = w.findChild<QMenuBar*>();
    if (bar != nullptr) CollectMenu(bar->actions(), out);
    return out;
}

// The windows built from templates with controls or a title, each with its dialog.
struct TemplateWindows {
    CNewbieDlg newbie;
    CVeteranDlg veteran;
    CAboutDlg about;
    CRulesDlg rules;
    CStatsDlg stats{CPlayerResults{}, "anna"};
    CFirstGameDlg firstGame;
    CSwap2ChoiceDlg swap2Second{true}, swap2First{false};
    std::vector<CDialog*> All() {
        return {&newbie, &veteran, &about, &rules, &stats, &firstGame, &swap2Second, &swap2First};
    }
};

#ifdef KELMORA_PSEUDO_DIR
TEST_F(Translation, WithAPseudoTranslationEveryTitleControlAndMenuItemIsTranslated) {
    platform::SetCatalogueFolder(KELMORA_PSEUDO_DIR);
    platform::SetLanguage(platform::Language::English);
    ASSERT_FALSE(platform::ShowsRussian());
    TemplateWindows t;
    int texts = 0;
    for (CDialog* dlg : t.All()) {
        CQtDialogWindow window(*dlg, nullptr);
        EXPECT_TRUE(Marked(window.windowTitle())) << window.windowTitle().toStdString();
        for (QLabel* label : window.findChildren<QLabel*>())
            if (NeedsMark(label->text())) {
                EXPECT_TRUE(Marked(label->text())) << label->text().toStdString();
                ++texts;
            }
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            EXPECT_TRUE(Marked(button->text())) << button->text().toStdString();
            ++texts;
        }
    }
    EXPECT_GE(texts, 14);

    CBoardDlg board;
    CQtDialogWindow main(board, nullptr);
    const QStringList items = MenuTexts(main);
    EXPECT_GE(items.size(), 20);
    for (const QString& shown : items) {
        // A key shown after a tab (H) is no text of the catalogue.
        const QString item = shown.section(QLatin1Char('\t'), 0, 0);
        if (NeedsMark(item)) {
            EXPECT_TRUE(Marked(item)) << item.toStdString();
        }
    }
}
#endif

TEST_F(Translation, TheLanguageMenuSwitchesTheMenusAtOnceAndIsKeptInTheSettings) {
    platform::SetLanguage(platform::Language::Russian);
    CBoardDlg board;
    CQtDialogWindow main(board, nullptr);
    QStringList items = MenuTexts(main);
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.front(), QStringLiteral("&Файл"));
    EXPECT_TRUE(items.contains(QStringLiteral("&Язык")));
    EXPECT_EQ(board.IsCommandChecked(res::ID_LANG_RUSSIAN), 1);
    EXPECT_EQ(board.IsCommandChecked(res::ID_LANG_ENGLISH), 0);

    board.OnCommand(res::ID_LANG_ENGLISH);
    ASSERT_FALSE(platform::ShowsRussian()) << "no English catalogue beside the tests";
    items = MenuTexts(main);
    EXPECT_EQ(items.front(), QStringLiteral("&File"));
    EXPECT_TRUE(items.contains(QStringLiteral("&Language")));
    EXPECT_TRUE(items.contains(QStringLiteral("Русский")));
    EXPECT_EQ(board.IsCommandChecked(res::ID_LANG_ENGLISH), 1);
    EXPECT_EQ(main.Profile()->GetProfileInt("Language", -1), 2);
    std::ifstream conf(m_dir / "config" / "Kelmora" / "kelmora.conf");
    std::stringstream text;
    text << conf.rdbuf();
    EXPECT_NE(text.str().find("Language=2"), std::string::npos) << text.str();
    EXPECT_FALSE(fs::exists("GamesFiles/kelmora.conf"));

    board.OnCommand(res::ID_LANG_RUSSIAN);
    EXPECT_TRUE(platform::ShowsRussian());
    EXPECT_EQ(MenuTexts(main).front(), QStringLiteral("&Файл"));
    EXPECT_EQ(main.Profile()->GetProfileInt("Language", -1), 1);
    // The menus built again leave one action a shortcut, not one for each language seen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int newGame = 0;
    for (QAction* a : main.actions()) newGame += a->shortcut() == QKeySequence(QStringLiteral("Ctrl+N"));
    EXPECT_EQ(newGame, 1);
    EXPECT_EQ(main.findChildren<QMenu*>().size(), 6) << "the old menus are gone";
}

// Qt's own dialogs (the file dialog of "Открыть партию...") speak the interface's language, and
// switch with it at run time.
TEST_F(Translation, QtsOwnDialogsSpeakTheInterfacesLanguage) {
    if (!fs::exists(QtTranslationFile("ru"))) GTEST_SKIP() << "qt6-translations-l10n is not installed";
    const auto fileDialogText = [] { return QCoreApplication::translate("QFileDialog", "Files of type:"); };
    platform::SetLanguage(platform::Language::Russian);
    EXPECT_TRUE(ApplyQtLanguage());
    EXPECT_NE(fileDialogText(), QStringLiteral("Files of type:"));
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
    EXPECT_EQ(QLocale().toString(0.5, 'f', 1), QStringLiteral("0,5"));

    CBoardDlg board;
    CQtDialogWindow main(board, nullptr);
    board.OnCommand(res::ID_LANG_ENGLISH);
    ASSERT_FALSE(platform::ShowsRussian()) << "no English catalogue beside the tests";
    EXPECT_EQ(fileDialogText(), QStringLiteral("Files of type:"));
    EXPECT_EQ(QLocale().toString(0.5, 'f', 1), QStringLiteral("0.5"));
    board.OnCommand(res::ID_LANG_RUSSIAN);
    EXPECT_NE(fileDialogText(), QStringLiteral("Files of type:"));
    // A file dialog made now has the Russian texts.
    QFileDialog dialog(nullptr, QStringLiteral("t"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    bool russian = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        russian |= label->text() == QCoreApplication::translate("QFileDialog", "Files of type:");
    EXPECT_TRUE(russian);
    platform::SetLanguage(platform::Language::System);
    ApplyQtLanguage();
}

TEST_F(Translation, EveryTemplateTextFitsInEachLanguageAndEveryLineOfTheRulesInEnglish) {
    // Every template in each language; the rules in English.
    for (const platform::Language language : {platform::Language::Russian, platform::Language::English}) {
        platform::SetLanguage(language);
        TemplateWindows t;
        for (CDialog* dlg : t.All()) {
            CQtDialogWindow window(*dlg, nullptr);
            window.show();
            for (QLabel* label : window.findChildren<QLabel*>())
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                    << label->text().toStdString();
            for (QPushButton* button : window.findChildren<QPushButton*>())
                EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8)
                    << button->text().toStdString();
            // A check box's text beside its box.
            for (QCheckBox* box : window.findChildren<QCheckBox*>())
                EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 24)
                    << box->text().toStdString();
            window.EndDialog(IDCANCEL);
        }
    }
    platform::SetLanguage(platform::Language::English);
    ASSERT_FALSE(platform::ShowsRussian()) << "no English catalogue beside the tests";
    // The rules at their template's size, in the face they are painted in.
    CRulesDlg rules;
    CQtDialogWindow window(rules, nullptr);
    window.show();
    const QFont font = MakeQtFont(CFontSpec{rules.m_nHeight / 20, 0, FW_NORMAL, "Times New Roman Cyr"});
    const QFontMetrics fm(font);
    int widest = 0;
    for (int i = 0; i < 18; ++i) {
        const QString line = QString::fromUtf8(platform::Tr(CRulesDlg::kLines[i]));
        widest = std::max(widest, fm.horizontalAdvance(line));
        EXPECT_LE(fm.horizontalAdvance(line), rules.m_arcLines[i].Width()) << line.toStdString();
    }
    EXPECT_GT(widest, rules.m_arcLines[0].Width() / 2);
    window.EndDialog(IDCANCEL);
}

}  // namespace
