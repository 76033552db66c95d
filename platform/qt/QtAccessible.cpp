#include "platform/qt/QtAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <vector>

#include "platform/Accessible.h"
#include "platform/Tr.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtText.h"

using platform::CAccessibleView;
using platform::CAccItem;

namespace {

class CCanvasAcc;

// A part of the painted area; it lives as long as the canvas and holds no object of its own.
class CPartAcc : public QAccessibleInterface {
public:
    CPartAcc(CCanvasAcc& canvas, QAccessibleInterface* parent) : m_canvas(canvas), m_pParent(parent) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_pParent; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

protected:
    CAccessibleView& View() const;
    QRect Global(const CRect& rc) const;

    CCanvasAcc& m_canvas;
    QAccessibleInterface* m_pParent;
};

// A text box, a button or a row of the ratings table: item i of the view's list.
class CItemAcc : public CPartAcc, public QAccessibleTextInterface, public QAccessibleActionInterface {
public:
    CItemAcc(CCanvasAcc& canvas, QAccessibleInterface* parent, CAccItem::Kind kind, int nth)
        : CPartAcc(canvas, parent), m_kind(kind), m_nth(nth) {}

    CAccItem Item() const;
    QString Text() const { return ToQString(Item().text); }

    QString text(QAccessible::Text t) const override {
        const CAccItem item = Item();
        if (t == QAccessible::Name) return ToQString(m_kind == CAccItem::Kind::Button ? item.name : item.text);
        if (t == QAccessible::Description && m_kind == CAccItem::Kind::Text) return ToQString(item.name);
        return {};
    }
    QRect rect() const override { return Global(Item().rect); }
    QAccessible::Role role() const override {
        switch (m_kind) {
            case CAccItem::Kind::Button: return QAccessible::Button;
            case CAccItem::Kind::Row: return QAccessible::ListItem;
            case CAccItem::Kind::Text: break;
        }
        return QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = Item().rect.IsRectEmpty();
        s.readOnly = m_kind != CAccItem::Kind::Button;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && m_kind != CAccItem::Kind::Button)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ActionInterface && m_kind == CAccItem::Kind::Button)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleTextInterface: a read-only text without a caret.
    void selection(int /*i*/, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int /*start*/, int /*end*/) override {}
    void removeSelection(int /*i*/) override {}
    void setSelection(int /*i*/, int /*start*/, int /*end*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QString text(int start, int end) const override { return Text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Text().size()); }
    QRect characterRect(int /*offset*/) const override { return rect(); }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*start*/, int /*end*/) override {}
    QString attributes(int /*offset*/, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // QAccessibleActionInterface: a button is pressed.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

private:
    CAccItem::Kind m_kind;
    int m_nth;  // among the items of its kind
};

// What just happened, for a screen reader to say whatever has the focus: a notification shown
// with every piece of news. Orca says a notification as it shows; name changes and text
// changes of objects without the focus it does not say. The news take turns on a few of them:
// a reader still busy keeps only the last change of each object, and news that come quickly
// (a ball and the answer) must each be said.
class CNewsAcc : public CPartAcc {
public:
    using CPartAcc::CPartAcc;
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_news : QString(); }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = m_news.isEmpty();
        s.readOnly = true;
        return s;
    }
    QString m_news;
};

class CBoardAcc;

class CCellAcc : public CPartAcc {
public:
    CCellAcc(CCanvasAcc& canvas, CBoardAcc& board, int x, int y);

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? ToQString(View().AccCellName(m_x, m_y)) : QString();
    }
    QRect rect() const override { return Global(View().AccCellRect(m_x, m_y)); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.readOnly = true;
        int cx = 0, cy = 0;
        s.focused = View().AccCursor(cx, cy) && cx == m_x && cy == m_y;
        s.invisible = m_x >= View().AccBoardCells() || m_y >= View().AccBoardCells();
        return s;
    }
    int X() const { return m_x; }
    int Y() const { return m_y; }

private:
    int m_x, m_y;
};

// The board: a table of the cells shown, row 0 at the top, each cell's index y * n + x. It shows
// no rows: a reader that knows the rows of a table reads a whole row (17 cells) on every Up and
// Down, where the player asked for one cell.
class CBoardAcc : public CPartAcc {
public:
    CBoardAcc(CCanvasAcc& canvas, QAccessibleInterface* parent) : CPartAcc(canvas, parent) {}
    ~CBoardAcc() override {
        for (CCellAcc* cell : m_cells) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    }

    int N() const { return View().AccBoardCells(); }
    CCellAcc* Cell(int x, int y) const {
        const int key = x * 64 + y;
        auto it = m_cells.find(key);
        if (it != m_cells.end()) return *it;
        auto* cell = new CCellAcc(m_canvas, const_cast<CBoardAcc&>(*this), x, y);
        QAccessible::registerAccessibleInterface(cell);
        m_cells.insert(key, cell);
        return cell;
    }

    QAccessibleInterface* child(int index) const override {
        const int n = N();
        if (index < 0 || index >= n * n) return nullptr;
        return Cell(index % n, index / n);
    }
    int childCount() const override { return N() * N(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int n = N();
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
            if (*it == child) return (*it)->X() < n && (*it)->Y() < n ? (*it)->Y() * n + (*it)->X() : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int n = N();
        for (int cy = 0; cy < n; ++cy)
            for (int cx = 0; cx < n; ++cx)
                if (Global(View().AccCellRect(cx, cy)).contains(x, y)) return Cell(cx, cy);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        int x = 0, y = 0;
        return View().AccCursor(x, y) ? Cell(x, y) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return {};
        const int n = N();
        const QString name = QString::fromUtf8(platform::Tr("Доска"));
        return n == 0 ? name : name + QStringLiteral(" %1 x %1").arg(n);
    }
    QRect rect() const override {
        const int n = N();
        if (n == 0) return {};
        CRect rc;
        rc.UnionRect(View().AccCellRect(0, 0), View().AccCellRect(n - 1, n - 1));
        return Global(rc);
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = N() == 0;
        s.readOnly = true;
        return s;
    }

private:
    mutable QMap<int, CCellAcc*> m_cells;
};

CCellAcc::CCellAcc(CCanvasAcc& canvas, CBoardAcc& board, int x, int y) : CPartAcc(canvas, &board), m_x(x), m_y(y) {}

// The ratings table: a list of its rows while it is shown.
class CListAcc : public CPartAcc {
public:
    CListAcc(CCanvasAcc& canvas, QAccessibleInterface* parent) : CPartAcc(canvas, parent) {}
    ~CListAcc() override {
        for (CItemAcc* row : m_rows) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(row));
    }

    int Rows() const;
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= Rows()) return nullptr;
        while (static_cast<int>(m_rows.size()) <= index) {
            auto* row = new CItemAcc(m_canvas, const_cast<CListAcc*>(this), CAccItem::Kind::Row,
                                     static_cast<int>(m_rows.size()));
            QAccessible::registerAccessibleInterface(row);
            m_rows.push_back(row);
        }
        return m_rows[index];
    }
    int childCount() const override { return Rows(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < static_cast<int>(m_rows.size()) && i < Rows(); ++i)
            if (m_rows[i] == child) return i;
        return -1;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QString::fromUtf8(platform::Tr("Таблица рейтингов")) : QString();
    }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = Rows() == 0;
        s.readOnly = true;
        return s;
    }

private:
    mutable std::vector<CItemAcc*> m_rows;
};

// The painted client area: its controls (if any), then the board, the panels' items and the
// ratings table.
class CCanvasAcc : public QAccessibleWidget {
public:
    CCanvasAcc(QWidget* canvas, CAccessibleView& view) : QAccessibleWidget(canvas, QAccessible::Client), m_view(view) {
        m_pBoard = Register(new CBoardAcc(*this, this));
        int texts = 0, buttons = 0;
        for (const CAccItem& item : view.AccItems()) {
            if (item.kind == CAccItem::Kind::Row) continue;
            const int nth = item.kind == CAccItem::Kind::Text ? texts++ : buttons++;
            m_fixed.push_back(Register(new CItemAcc(*this, this, item.kind, nth)));
        }
        m_pList = Register(new CListAcc(*this, this));
        for (CNewsAcc*& news : m_news) news = Register(new CNewsAcc(*this, this));
        m_snapshot = Take();
        // What happened before a reader came is not news.
        (void)view.AccTakeNews();
    }
    ~CCanvasAcc() override {
        for (QAccessibleInterface* part : m_parts) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
    }

    CAccessibleView& View() const { return m_view; }
    QWidget* Canvas() const { return widget(); }

    int childCount() const override { return Widgets() + 2 + kNews + static_cast<int>(m_fixed.size()); }
    QAccessibleInterface* child(int index) const override {
        const int w = Widgets();
        if (index < w) return QAccessibleWidget::child(index);
        index -= w;
        if (index == 0) return m_pBoard;
        if (index <= static_cast<int>(m_fixed.size())) return m_fixed[index - 1];
        if (index == static_cast<int>(m_fixed.size()) + 1) return m_pList;
        index -= static_cast<int>(m_fixed.size()) + 2;
        if (index >= 0 && index < kNews) return m_news[index];
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* c = child(i);
            if (c != nullptr && !c->state().invisible && c->rect().contains(x, y))
                return c == m_pBoard ? m_pBoard->childAt(x, y) : c;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override { return m_pBoard->focusChild(); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return Canvas()->window()->windowTitle();
        return QAccessibleWidget::text(t);
    }

    // The view compared with what was last announced; every difference announced.
    void Refresh();
    bool m_bPending = false;

private:
    struct CSnapshot {
        int n = 0;
        std::vector<std::string> cells;
        bool cursor = false;
        int cx = 0, cy = 0;
        std::vector<CAccItem> items;
    };
    CSnapshot Take() const {
        CSnapshot s;
        s.n = m_view.AccBoardCells();
        for (int y = 0; y < s.n; ++y)
            for (int x = 0; x < s.n; ++x) s.cells.push_back(m_view.AccCellName(x, y));
        s.cursor = m_view.AccCursor(s.cx, s.cy);
        s.items = m_view.AccItems();
        return s;
    }
    int Widgets() const { return QAccessibleWidget::childCount(); }
    template <typename T>
    T* Register(T* part) {
        QAccessible::registerAccessibleInterface(part);
        m_parts.push_back(part);
        return part;
    }

    CAccessibleView& m_view;
    CBoardAcc* m_pBoard = nullptr;
    std::vector<CItemAcc*> m_fixed;
    CListAcc* m_pList = nullptr;
    static constexpr int kNews = 4;
    CNewsAcc* m_news[kNews] = {};
    int m_nNews = 0;  // the one that said the latest news
    std::vector<QAccessibleInterface*> m_parts;
    CSnapshot m_snapshot;
};

bool CPartAcc::isValid() const { return m_canvas.isValid(); }
QWindow* CPartAcc::window() const { return m_canvas.window(); }
CAccessibleView& CPartAcc::View() const { return m_canvas.View(); }
QRect CPartAcc::Global(const CRect& rc) const {
    if (rc.IsRectEmpty()) return {};
    return QRect(m_canvas.Canvas()->mapToGlobal(QPoint(rc.left, rc.top)), QSize(rc.Width(), rc.Height()));
}

CAccItem CItemAcc::Item() const {
    int n = 0;
    for (const CAccItem& item : View().AccItems())
        if (item.kind == m_kind && n++ == m_nth) return item;
    return CAccItem{m_kind, {}, {}, {}};
}

void CItemAcc::doAction(const QString& name) {
    if (name != pressAction()) return;
    // The press may open a modal dialog: it runs once the reader's call has been answered.
    QWidget* canvas = m_canvas.Canvas();
    const int nth = m_nth;
    CCanvasAcc* owner = &m_canvas;
    QMetaObject::invokeMethod(
        canvas,
        [owner, nth] {
            const std::vector<CAccItem> items = owner->View().AccItems();
            int n = 0;
            for (int i = 0; i < static_cast<int>(items.size()); ++i)
                if (items[i].kind == CAccItem::Kind::Button && n++ == nth) {
                    owner->View().AccPress(i);
                    break;
                }
        },
        Qt::QueuedConnection);
}

int CListAcc::Rows() const {
    int n = 0;
    for (const CAccItem& item : View().AccItems()) n += item.kind == CAccItem::Kind::Row;
    return n;
}

QRect CNewsAcc::rect() const { return m_news.isEmpty() ? QRect() : m_canvas.rect(); }

QRect CListAcc::rect() const {
    CRect rc;
    for (const CAccItem& item : View().AccItems())
        if (item.kind == CAccItem::Kind::Row) rc.UnionRect(rc, item.rect);
    return Global(rc);
}

void CCanvasAcc::Refresh() {
    m_bPending = false;
    CSnapshot now = Take();
    if (now.n != m_snapshot.n) {
        QAccessibleEvent reorder(m_pBoard, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    } else {
        for (int i = 0; i < now.n * now.n; ++i)
            if (now.cells[i] != m_snapshot.cells[i]) {
                QAccessibleEvent changed(m_pBoard->Cell(i % now.n, i / now.n), QAccessible::NameChanged);
                QAccessible::updateAccessibility(&changed);
            }
    }
    if (now.cursor &&
        (!m_snapshot.cursor || now.cx != m_snapshot.cx || now.cy != m_snapshot.cy || now.n != m_snapshot.n)) {
        QAccessibleEvent focus(m_pBoard->Cell(now.cx, now.cy), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    size_t fixed = 0, rows = 0, oldRows = 0;
    for (const CAccItem& item : m_snapshot.items) oldRows += item.kind == CAccItem::Kind::Row;
    for (size_t i = 0; i < now.items.size(); ++i) {
        const CAccItem& item = now.items[i];
        const CAccItem* before = i < m_snapshot.items.size() ? &m_snapshot.items[i] : nullptr;
        const bool changed =
            before == nullptr || before->kind != item.kind || before->text != item.text || before->name != item.name;
        if (item.kind == CAccItem::Kind::Row) {
            QAccessibleInterface* row = rows < oldRows ? m_pList->child(static_cast<int>(rows)) : nullptr;
            ++rows;
            if (changed && row != nullptr) {
                QAccessibleEvent e(row, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&e);
            }
            continue;
        }
        if (fixed >= m_fixed.size()) continue;
        CItemAcc* part = m_fixed[fixed++];
        if (!changed) continue;
        QAccessibleEvent name(part, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
        if (item.kind == CAccItem::Kind::Text) {
            QAccessibleTextUpdateEvent text(part, 0, before != nullptr ? ToQString(before->text) : QString(),
                                            ToQString(item.text));
            QAccessible::updateAccessibility(&text);
        }
    }
    if (rows != oldRows) {
        QAccessibleEvent reorder(m_pList, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    m_snapshot = std::move(now);
    const QString news = ToQString(m_view.AccTakeNews());
    if (!news.isEmpty()) {
        // The oldest one says it; the one before stays shown until its turn comes again.
        m_nNews = (m_nNews + 1) % kNews;
        CNewsAcc* part = m_news[m_nNews];
        if (!part->m_news.isEmpty()) {
            part->m_news.clear();
            QAccessibleEvent hide(part, QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&hide);
        }
        part->m_news = news;
        QAccessibleEvent name(part, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
        QAccessibleEvent show(part, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&show);
    }
}

// The main window: the application's frame, active while it has the keys (a reader speaks
// only for the active frame).
class CMainWindowAcc : public QAccessibleWidget {
public:
    explicit CMainWindowAcc(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.active = widget()->isActiveWindow();
        return s;
    }
};

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
    auto* canvas = qobject_cast<QWidget*>(object);
    if (canvas == nullptr) return nullptr;
    // The main window is the application's frame, not a dialog, whatever Qt's class for it.
    if (auto* main = dynamic_cast<CQtDialogWindow*>(canvas); main != nullptr && main->IsMainWindow())
        return new CMainWindowAcc(main);
    auto* window = dynamic_cast<CQtDialogWindow*>(canvas->parentWidget());
    if (window == nullptr || window->Canvas() != canvas) return nullptr;
    CAccessibleView* view = window->Dialog().AccessibleView();
    return view != nullptr ? new CCanvasAcc(canvas, *view) : nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void AccessibleViewChanged(QWidget* canvas) {
    if (canvas == nullptr || !QAccessible::isActive()) return;
    auto* acc = dynamic_cast<CCanvasAcc*>(QAccessible::queryAccessibleInterface(canvas));
    if (acc == nullptr || acc->m_bPending) return;
    acc->m_bPending = true;
    QMetaObject::invokeMethod(
        canvas,
        [canvas] {
            if (auto* a = dynamic_cast<CCanvasAcc*>(QAccessible::queryAccessibleInterface(canvas))) a->Refresh();
        },
        Qt::QueuedConnection);
}
