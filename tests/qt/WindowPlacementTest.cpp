// The main window's size, place and maximised state kept in the user's settings across starts
// (a temporary settings folder here), brought back onto a screen when its own is gone; the menu
// bar's shortcuts, underlined titles and lack of a context menu; grid lines of one width at
// fractional pixel ratios.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <string>

#include "PaintOf.h"
#include "QtTestApp.h"
#include "app/BoardDlg.h"
#include "platform/qt/QtHost.h"
#include "resources/Resources.h"
#include "support/FakeHost.h"

namespace {

class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        ASSERT_TRUE(m_data.isValid() && m_config.isValid());
        m_old = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_data.path()));
        SetSettingsFolder(m_config.path());
    }
    void TearDown() override { QDir::setCurrent(m_old); }
    QSettings Settings() const {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelmora"),
                         QStringLiteral("kelmora"));
    }
    QTemporaryDir m_data, m_config;
    QString m_old;
};

TEST_F(Placement, TheFirstStartKeepsItsSizeAndTheNextStartComesBackAsTheLastEnded) {
    QRect first;
    {
        CBoardDlg dlg;
        CQtDialogWindow window(dlg, nullptr);
        first = window.geometry();
        window.show();
        QApplication::processEvents();
        // Within the test's screen (800 x 600): a size no screen shows is not taken back.
        window.setGeometry(QRect(30, 40, 700, 500));
        QApplication::processEvents();
        dlg.OnClose();  // the close box: the game kept, the window ended
    }
    const res::DialogTemplate* t = res::FindDialog(res::IDD_BOARD);
    EXPECT_EQ(first.width(), DialogUnitsToPixels(0, 0, t->cx, t->cy).width()) << "the first size, untouched";
    QSettings s = Settings();
    EXPECT_EQ(s.value("WindowWidth").toInt(), 700);
    EXPECT_EQ(s.value("WindowHeight").toInt(), 500);
    EXPECT_EQ(s.value("WindowMaximized").toInt(), 0);
    {
        CBoardDlg dlg;
        CQtDialogWindow window(dlg, nullptr);
        EXPECT_EQ(window.geometry(), QRect(30, 40, 700, 500));
        EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
    }
    // Nothing of it in the game's data folder.
    for (const QString& name : QDir(m_data.path() + "/GamesFiles").entryList(QDir::Files))
        EXPECT_TRUE(name.startsWith("List")) << name.toStdString();
}

TEST_F(Placement, AMaximisedWindowComesBackMaximisedAndAWindowOffEveryScreenComesOntoOne) {
    {
        QSettings s = Settings();
        s.setValue("WindowX", 20000);
        s.setValue("WindowY", -9000);
        s.setValue("WindowWidth", 900);
        s.setValue("WindowHeight", 700);
        s.setValue("WindowMaximized", 1);
    }
    CBoardDlg dlg;
    CQtDialogWindow window(dlg, nullptr);
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect rc = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    EXPECT_TRUE(avail.contains(rc.center())) << rc.x() << "," << rc.y();
    EXPECT_LE(rc.width(), std::max(avail.width(), 900));
}

// What the settings file may say that no screen can show: the window starts as at the first
// start, never 30000 pixels wide (gigabytes of window) or one pixel (nothing to see).
struct KeptPlace {
    const char* name;
    int x, y, width, height;
    bool bSizeKept;
};
void PrintTo(const KeptPlace& c, std::ostream* os) { *os << c.name; }

class KeptPlacement : public Placement, public ::testing::WithParamInterface<KeptPlace> {};

TEST_P(KeptPlacement, IsUsedOnlyWhereAScreenShowsItWhole) {
    const KeptPlace& c = GetParam();
    {
        QSettings s = Settings();
        s.setValue("WindowX", c.x);
        s.setValue("WindowY", c.y);
        s.setValue("WindowWidth", c.width);
        s.setValue("WindowHeight", c.height);
    }
    QSize first;
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_data.path() + "/none");
        qputenv("XDG_CONFIG_HOME", (m_data.path() + "/none").toLocal8Bit());
        CBoardDlg dlg;
        CQtDialogWindow window(dlg, nullptr);
        first = window.size();
        SetSettingsFolder(m_config.path());
    }
    CBoardDlg dlg;
    CQtDialogWindow window(dlg, nullptr);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    if (c.bSizeKept) {
        EXPECT_EQ(window.size(), QSize(c.width, c.height));
    } else {
        EXPECT_EQ(window.size(), first);
    }
    EXPECT_TRUE(avail.contains(window.geometry()))
        << window.geometry().x() << "," << window.geometry().y() << " " << window.width() << " x " << window.height();
}

INSTANTIATE_TEST_SUITE_P(Settings, KeptPlacement,
                         ::testing::Values(KeptPlace{"Huge", 0, 0, 30000, 30000, false},
                                           KeptPlace{"OnePixel", 10, 10, 1, 1, false},
                                           KeptPlace{"WiderThanTheScreen", 0, 0, 5000, 400, false},
                                           KeptPlace{"OffTheScreen", -5000, 40000, 500, 400, true},
                                           KeptPlace{"HalfOffTheScreen", -250, 10, 500, 400, true},
                                           KeptPlace{"Whole", 20, 30, 500, 400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a plain file is read: a FIFO would hold the start for ever, a folder or a device says
// nothing. Neither is replaced, and the window starts at its first size.
TEST_F(Placement, ASettingsFileThatIsNoPlainFileIsNeitherReadNorReplaced) {
    const QString conf = m_config.path() + "/Kelmora/kelmora.conf";
    ASSERT_TRUE(QDir().mkpath(m_config.path() + "/Kelmora"));
    for (const char* kind : {"fifo", "folder", "device"}) {
        SCOPED_TRACE(kind);
        QFile::remove(conf);
        QDir().rmdir(conf);
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(::mkfifo(conf.toLocal8Bit().constData(), 0600), 0);
        } else if (std::string(kind) == "folder") {
            ASSERT_TRUE(QDir().mkdir(conf));
        } else {
            ASSERT_TRUE(QFile::link("/dev/zero", conf));
        }
        QSize first;
        {
            CBoardDlg dlg;
            CQtDialogWindow window(dlg, nullptr);
            first = window.size();
            window.show();
            QApplication::processEvents();
            window.setGeometry(QRect(30, 40, 500, 400));
            QApplication::processEvents();
            dlg.OnClose();
        }
        const QFileInfo info(conf);
        EXPECT_FALSE(info.isFile()) << "replaced";
        CBoardDlg dlg;
        CQtDialogWindow window(dlg, nullptr);
        EXPECT_EQ(window.size(), first);
    }
    QFile::remove(conf);
}

class MenuBar : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
};

TEST_F(MenuBar, TitlesAreUnderlinedTheCommonKeysShowAndTheBarHasNoContextMenu) {
    CBoardDlg dlg;
    CQtDialogWindow window(dlg, nullptr);
    auto* bar = window.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (QAction* a : bar->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&Файл", "&Игра", "&Параметры", "&Справка"}));
    EXPECT_EQ(bar->contextMenuPolicy(), Qt::PreventContextMenu);
    std::map<int, QString> keys;
    for (QAction* a : window.findChildren<QAction*>())
        if (!a->shortcut().isEmpty()) keys[a->data().toInt()] = a->shortcut().toString();
    EXPECT_EQ(keys[res::ID_GAME_NEW], "Ctrl+N");
    EXPECT_EQ(keys[res::ID_FILE_EXIT], "Ctrl+Q");
    EXPECT_EQ(keys[res::ID_HELP_RULES], "F1");
    // Taken anywhere in the window, the popups closed.
    for (QAction* a : window.findChildren<QAction*>())
        if (!a->shortcut().isEmpty()) {
            EXPECT_TRUE(window.actions().contains(a)) << a->text().toStdString();
        }
}

TEST_F(MenuBar, F11FillsTheScreenAndGivesTheWindowBack) {
    CBoardDlg dlg;
    CQtDialogWindow window(dlg, nullptr);
    window.show();
    QApplication::processEvents();
    // F11 is the shortcut of "Параметры → Во весь экран", a checkable item.
    QAction* f11 = nullptr;
    for (QAction* a : window.actions())
        if (a->shortcut() == QKeySequence(Qt::Key_F11)) f11 = a;
    ASSERT_NE(f11, nullptr);
    EXPECT_TRUE(f11->isCheckable());
    f11->trigger();
    EXPECT_TRUE(window.isFullScreen());
    f11->trigger();
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_FALSE(window.isMaximized());
    window.showMaximized();
    f11->trigger();
    f11->trigger();
    EXPECT_TRUE(window.isMaximized()) << "back to maximised, as it was";
    window.hide();
}

// The longest run of rows (or columns) of the image holding nothing but the background.
int LongestEmptyRun(const QImage& image, QColor background, bool rows) {
    const int outer = rows ? image.height() : image.width(), inner = rows ? image.width() : image.height();
    int longest = 0, run = 0;
    for (int a = 0; a < outer; ++a) {
        bool empty = true;
        for (int b = 0; b < inner && empty; ++b) empty = image.pixelColor(rows ? b : a, rows ? a : b) == background;
        run = empty ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST_F(MenuBar, ANearSquareWindowOnScreenHasNoEmptyBandWiderThanACell) {
    for (const QSize size : {QSize(700, 700), QSize(700, 680), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        CBoardDlg dlg;
        CQtDialogWindow window(dlg, nullptr);
        dlg.m_aNames = {"Всего", "Константин"};
        dlg.m_aResults.resize(2);
        dlg.m_aPlayers = {"Dr. Ambrose Quillfeather", "Константин"};
        dlg.m_aRatings = {6830, 0};
        dlg.m_nPlayer = 1;
        dlg.m_bGreeting = 0;
        dlg.m_bShowTable = 1;
        dlg.m_game.m_bRunning = 1;
        // The window as the user sizes it: the client below the menu bar.
        window.resize(size.width(), size.height() + window.findChild<QMenuBar*>()->sizeHint().height());
        window.layout()->activate();
        const QImage image = window.Canvas()->grab().toImage();
        ASSERT_EQ(image.size(), size);
        const QColor background = window.Canvas()->palette().window().color();
        const int cell = dlg.m_game.Cell(0, 0).m_rect.Width();
        EXPECT_LE(LongestEmptyRun(image, background, true), cell) << "rows";
        EXPECT_LE(LongestEmptyRun(image, background, false), cell) << "columns";
    }
}

// The widths of the runs of one colour along a row of device pixels.
std::map<int, int> RunWidths(const QImage& image, int y, int x0, int x1, QColor color) {
    std::map<int, int> widths;
    int run = 0;
    for (int x = x0; x < x1; ++x) {
        if (image.pixelColor(x, y) == color) {
            ++run;
        } else if (run > 0) {
            ++widths[run];
            run = 0;
        }
    }
    return widths;
}

TEST(GridLines, OneWidthAtEveryRatioAndThePixelsOfOneAsBefore) {
    EnsureApp();
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        CBoardDlg dlg;
        CFakeHost host(&dlg, 800, 600);
        dlg.m_aNames = {"Всего"};
        dlg.m_aResults.resize(1);
        dlg.m_bGreeting = 0;
        dlg.m_game.m_bRunning = 1;
        const QImage image = PaintOf(dlg, 800, 600, ratio);
        // Across the board through the middle of the cells of row 5: dark right edges and light
        // left edges in turn.
        const CRect cell = dlg.m_game.Cell(0, 5).m_rect;
        const int y = static_cast<int>((cell.top + cell.Height() / 2) * ratio);
        const int x0 = static_cast<int>(dlg.m_rcBoard.left * ratio), x1 = static_cast<int>(dlg.m_rcBoard.right * ratio);
        const std::map<int, int> dark = RunWidths(image, y, x0, x1, QColor(50, 50, 50));
        const std::map<int, int> light = RunWidths(image, y, x0, x1, QColor(245, 245, 245));
        ASSERT_EQ(dark.size(), 1u) << "dark lines of " << dark.begin()->first << " and " << dark.rbegin()->first;
        ASSERT_EQ(light.size(), 1u);
        EXPECT_GE(dark.begin()->second, 16);
        EXPECT_EQ(dark.begin()->first, ratio == 1.0 ? 1 : static_cast<int>(std::lround(ratio)));
        // And down the board.
        const int x = static_cast<int>((cell.left + cell.Width() / 2) * ratio);
        std::map<int, int> down;
        int run = 0;
        for (int yy = static_cast<int>(dlg.m_rcBoard.top * ratio); yy < static_cast<int>(dlg.m_rcBoard.bottom * ratio);
             ++yy) {
            if (image.pixelColor(x, yy) == QColor(50, 50, 50)) {
                ++run;
            } else if (run > 0) {
                ++down[run];
                run = 0;
            }
        }
        EXPECT_EQ(down.size(), 1u);
    }
}

}  // namespace
