// The Qt window host's own parts: painting through the dialog, the window icon, the window
// menu of Alt+Space with the main window's About item, and caption-less windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include "QtTestApp.h"
#include "platform/Dc.h"
#include "platform/qt/QtHost.h"
#include "resources/Resources.h"

namespace {

// A window of the given template that paints its client red and records system commands.
class CProbe : public CDialog {
public:
    explicit CProbe(int templateId) : CDialog(templateId) {}
    void OnPaint(CDC& dc) override {
        ++m_nPaints;
        dc.FillSolidRect(GetClientRect(), RGB(200, 0, 0));
    }
    void OnSysCommand(unsigned id) override { m_nSysCommand = id; }
    int m_nPaints = 0;
    unsigned m_nSysCommand = 0;
};

// The items of the window menu Alt+Space opens ("-" for a separator), read once the popup is
// up; the item named `choose`, if any, is chosen, else the menu is closed.
QStringList WindowMenuItems(CQtDialogWindow& window, const QString& choose = {}) {
    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* a : menu->actions()) seen << (a->isSeparator() ? QStringLiteral("-") : a->text());
        for (QAction* a : menu->actions())
            if (!choose.isEmpty() && a->text() == choose) a->trigger();
        menu->close();
    });
    window.ShowSystemMenu();
    return seen;
}

class HostWindow : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
};

TEST_F(HostWindow, PaintsThroughTheDialogAndCarriesTheIcon) {
    CProbe probe(res::IDD_BOARD);
    CQtDialogWindow window(probe, nullptr);
    const QImage image = window.Canvas()->grab().toImage();
    EXPECT_GT(probe.m_nPaints, 0);
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(200, 0, 0));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_FALSE(window.windowIcon().pixmap(32, 32).isNull());
    bool altSpace = false;
    for (QShortcut* s : window.findChildren<QShortcut*>())
        altSpace |= s->key() == QKeySequence(Qt::ALT | Qt::Key_Space);
    EXPECT_TRUE(altSpace);
}

TEST_F(HostWindow, MainWindowMenuEndsWithTheAboutItem) {
    CProbe probe(res::IDD_BOARD);
    CQtDialogWindow window(probe, nullptr);
    window.show();
    const QStringList seen = WindowMenuItems(window, QStringLiteral("&About Kelmora..."));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), QStringLiteral("&About Kelmora..."));
    EXPECT_EQ(seen[seen.size() - 2], QStringLiteral("-"));
    EXPECT_TRUE(seen.contains(QStringLiteral("&Закрыть\tAlt+F4")));
    EXPECT_TRUE(seen.contains(QStringLiteral("&Переместить")));
    EXPECT_EQ(probe.m_nSysCommand & 0xFFF0u, static_cast<unsigned>(res::IDM_ABOUTBOX));
    window.hide();
}

TEST_F(HostWindow, DialogsHaveNoAboutItemAndCaptionlessWindowsNoMenu) {
    CProbe rules(res::IDD_RULES);
    CQtDialogWindow window(rules, nullptr);
    window.show();
    const QStringList seen = WindowMenuItems(window);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_FALSE(seen.contains(QStringLiteral("&About Kelmora...")));
    window.hide();

    CProbe credits(res::IDD_CREDITS);
    CQtDialogWindow frameless(credits, nullptr);
    EXPECT_TRUE(frameless.windowFlags() & Qt::FramelessWindowHint);
    frameless.ShowSystemMenu();  // returns at once: there is no window menu
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
