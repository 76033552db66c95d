// The accessibility objects of the real windows (offscreen, no bus): the board as a table of
// named cells, the focus on the keyboard cursor, the announcements of a changed cell and
// status, the panel buttons' press action, the ratings rows, and the dialogs' edits named by
// their labels.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "QtTestApp.h"
#include "app/BoardDlg.h"
#include "platform/qt/QtHost.h"
#include "players/PlayerDialogs.h"
#include "windows/RulesDlg.h"
#include "windows/StatsDlg.h"

namespace {

struct Event {
    QAccessible::Event type;
    std::string name;
};
std::vector<Event>* g_events = nullptr;
void Record(QAccessibleEvent* e) {
    if (g_events == nullptr) return;
    QAccessibleInterface* iface = e->accessibleInterface();
    g_events->push_back({e->type(), iface != nullptr ? iface->text(QAccessible::Name).toStdString() : std::string()});
}

class QtAccessible : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        char tmpl[] = "/tmp/kelmora-qtacc-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_dir);
        QAccessible::installUpdateHandler(Record);
        QAccessible::setActive(true);
        g_events = &m_events;
    }
    void TearDown() override {
        g_events = nullptr;
        QAccessible::installUpdateHandler(nullptr);
        std::filesystem::current_path(m_old);
        std::filesystem::remove_all(m_dir);
    }
    static QAccessibleInterface* Find(QAccessibleInterface* root, QAccessible::Role role) {
        for (int i = 0; i < root->childCount(); ++i)
            if (QAccessibleInterface* c = root->child(i); c != nullptr && c->role() == role) return c;
        return nullptr;
    }
    static std::vector<QAccessibleInterface*> All(QAccessibleInterface* root, QAccessible::Role role) {
        std::vector<QAccessibleInterface*> out;
        for (int i = 0; i < root->childCount(); ++i)
            if (QAccessibleInterface* c = root->child(i); c != nullptr && c->role() == role) out.push_back(c);
        return out;
    }
    bool Announced(QAccessible::Event type, const std::string& name) const {
        for (const Event& e : m_events)
            if (e.type == type && e.name == name) return true;
        return false;
    }

    std::filesystem::path m_dir, m_old;
    std::vector<Event> m_events;
};

TEST_F(QtAccessible, TheBoardIsATableOfNamedCellsWithTheCursorAsFocus) {
    CBoardDlg board;
    CQtDialogWindow main(board, nullptr);
    main.resize(1000, 630);
    main.show();
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(main.Canvas());
    ASSERT_NE(canvas, nullptr);
    QAccessibleInterface* table = Find(canvas, QAccessible::Table);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->childCount(), 0);  // the greeting screen
    const std::vector<QAccessibleInterface*> texts = All(canvas, QAccessible::StaticText);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->text(QAccessible::Name).toStdString(), "Привет!");
    ASSERT_NE(texts[0]->textInterface(), nullptr);
    EXPECT_EQ(texts[0]->textInterface()->text(0, 7).toStdString(), "Привет!");

    board.m_nSize = board.m_game.m_nSize = 17;
    board.StartNewGame();
    main.Canvas()->grab();  // painted: the cells laid out
    QApplication::processEvents();
    ASSERT_EQ(table->childCount(), 17 * 17);
    // No rows for a reader to read whole on Up and Down: cell y * 17 + x is the point (x, y).
    EXPECT_EQ(table->tableInterface(), nullptr);
    EXPECT_EQ(table->text(QAccessible::Name).toStdString(), "Доска 17 x 17");
    QAccessibleInterface* centre = table->child(8 * 17 + 8);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->role(), QAccessible::Cell);
    EXPECT_FALSE(centre->state().invisible) << "a cell shown is showing and visible";
    EXPECT_EQ(centre->text(QAccessible::Name).toStdString(), "I9, свободно");
    EXPECT_EQ(table->child(8 * 17 + 8), centre);
    EXPECT_EQ(table->indexOfChild(centre), 8 * 17 + 8);
    EXPECT_EQ(centre->rect(),
              QRect(main.Canvas()->mapToGlobal(
                        QPoint(board.m_game.Cell(8, 8).m_rect.left, board.m_game.Cell(8, 8).m_rect.top)),
                    QSize(board.m_game.Cell(8, 8).m_rect.Width(), board.m_game.Cell(8, 8).m_rect.Height())));

    m_events.clear();
    board.OnKeyDown(VK_RIGHT);
    QApplication::processEvents();
    EXPECT_TRUE(centre->state().focused);
    EXPECT_EQ(canvas->focusChild(), centre);
    board.OnKeyDown(VK_SPACE);
    QApplication::processEvents();
    EXPECT_EQ(centre->text(QAccessible::Name).toStdString(), "I9, зеленый шар, последний ход");
    // The news: a notification that says the ball and whose turn it is.
    QAccessibleInterface* news = Find(canvas, QAccessible::Notification);
    ASSERT_NE(news, nullptr);
    if (QAccessible::isActive()) {
        EXPECT_EQ(news->text(QAccessible::Name).toStdString(), "Вы: I9. Ход программы.");
        EXPECT_FALSE(news->state().invisible);
    }
    // The main window is the application's frame.
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&main);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    // The offscreen platform has no accessibility bridge, so nothing is announced here (the
    // announcements are read on the bus by tests/reader): only with one are they made.
    if (QAccessible::isActive()) {
        EXPECT_TRUE(Announced(QAccessible::Focus, "I9, свободно"));
        EXPECT_TRUE(Announced(QAccessible::NameChanged, "I9, зеленый шар, последний ход"));
        int cells = 0;  // only the changed cell
        for (const Event& e : m_events)
            cells += e.type == QAccessible::NameChanged && e.name.find(", ") != std::string::npos;
        EXPECT_EQ(cells, 1);
    } else {
        EXPECT_TRUE(m_events.empty());
    }
    main.EndDialog(IDCANCEL);
}

TEST_F(QtAccessible, ButtonsPressOnceTheCallIsAnsweredAndRowsFollow) {
    CBoardDlg board;
    CQtDialogWindow main(board, nullptr);
    main.resize(1000, 630);
    main.show();
    main.Canvas()->grab();
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(main.Canvas());
    const std::vector<QAccessibleInterface*> buttons = All(canvas, QAccessible::Button);
    ASSERT_EQ(buttons.size(), 6u);  // the panel's four, the table's two scroll buttons
    QAccessibleInterface* points = buttons[2];
    EXPECT_EQ(points->text(QAccessible::Name).toStdString(), "Очки");
    ASSERT_NE(points->actionInterface(), nullptr);
    EXPECT_EQ(points->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QAccessibleInterface* list = Find(canvas, QAccessible::List);
    ASSERT_NE(list, nullptr);
    const int before = board.m_bShowTable;
    points->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(board.m_bShowTable, before);  // not inside the reader's call
    QApplication::processEvents();
    EXPECT_NE(board.m_bShowTable, before);
    main.Canvas()->grab();
    EXPECT_EQ(list->childCount(), board.m_bShowTable ? 15 : 0);
    if (board.m_bShowTable) {
        const std::string first = list->child(0)->text(QAccessible::Name).toStdString();
        EXPECT_EQ(first.rfind("1. ", 0), 0u) << first;
        EXPECT_EQ(first.substr(first.find_last_of(' ') + 1), std::to_string(board.m_aRatings[0])) << first;
    }
    main.EndDialog(IDCANCEL);
}

TEST_F(QtAccessible, DialogEditsAreNamedByTheirLabels) {
    CNewbieDlg newbie;
    CQtDialogWindow window(newbie, nullptr);
    window.show();
    std::vector<std::string> names;
    for (int id : {IDC_LOGIN, IDC_PASSWORD}) {
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(window.Control(id));
        ASSERT_NE(edit, nullptr);
        names.push_back(edit->text(QAccessible::Name).toStdString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Логин (максимум 10 символов):", "Пароль (максимум 10 символов):"}));
    window.EndDialog(IDCANCEL);
}

// The painted text windows read line by line, with no board or table of their own shown.
TEST_F(QtAccessible, RulesAndStatisticsAreReadAsTexts) {
    CRulesDlg rules;
    CQtDialogWindow window(rules, nullptr);
    window.show();
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(window.Canvas());
    ASSERT_NE(canvas, nullptr);
    const std::vector<QAccessibleInterface*> lines = All(canvas, QAccessible::StaticText);
    ASSERT_EQ(lines.size(), 12u);  // the eighteen less the six empty ones
    EXPECT_EQ(lines[0]->text(QAccessible::Name).toStdString(), CRulesDlg::kLines[0]);
    EXPECT_EQ(lines[5]->text(QAccessible::Name).toStdString(), "Уровень 0 1 2 3 4 5");
    EXPECT_TRUE(Find(canvas, QAccessible::Table)->state().invisible);
    EXPECT_TRUE(Find(canvas, QAccessible::List)->state().invisible);
    EXPECT_NE(Find(canvas, QAccessible::Button), nullptr);  // "Отменить", a real control
    window.EndDialog(IDCANCEL);

    CPlayerResults results;
    results.m_aGames[2][0] = 7;
    results.m_aGames[2][1] = 5;
    results.m_aSeries[2][1] = 2;
    results.m_aLevelPoints[2] = 400;
    CStatsDlg stats(results, "Петя");
    CQtDialogWindow statsWindow(stats, nullptr);
    statsWindow.show();
    const std::vector<QAccessibleInterface*> texts =
        All(QAccessible::queryAccessibleInterface(statsWindow.Canvas()), QAccessible::StaticText);
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0]->text(QAccessible::Name).toStdString(), "Петя: игры, серии и очки по уровням");
    EXPECT_EQ(texts[3]->text(QAccessible::Name).toStdString(),
              "Уровень 2: игры выиграны 7, проиграны 5; серии выиграны 2, проиграны 0; очки 400");
    statsWindow.EndDialog(IDCANCEL);
}

}  // namespace
