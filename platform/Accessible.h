// What a screen reader is told of a window whose content is painted. The window answers from
// its state; the host builds the desktop's accessibility objects from the answers and compares
// them after every repaint to announce what changed.
#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

// One painted object beside the board.
struct CAccItem {
    enum class Kind { Text, Button, Row };
    Kind kind;
    std::string name;  // what the object is (a text box's purpose, a button's caption)
    std::string text;  // what it shows now
    CRect rect;        // in client coordinates; empty while not shown
};

class CAccessibleView {
public:
    virtual ~CAccessibleView() = default;
    // The board: n x n cells, x the column from the left and y the row from the top; 0 while
    // no board is shown.
    virtual int AccBoardCells() const = 0;
    virtual std::string AccCellName(int x, int y) const = 0;
    virtual CRect AccCellRect(int x, int y) const = 0;
    // The keyboard cursor's cell; false while the cursor is hidden.
    virtual bool AccCursor(int& x, int& y) const = 0;
    // The texts, buttons and table rows of the panels, in an order that stays the same.
    virtual std::vector<CAccItem> AccItems() const = 0;
    // Presses the button that is item i of AccItems, as a click on it would.
    virtual void AccPress(int i) = 0;
    // What happened since the last call, as a sentence or a few to be said at once ("Программа:
    // J8. Ваш ход."); empty when nothing did. The first call only learns the state.
    virtual std::string AccTakeNews() { return {}; }
};

// A window that paints text only: no board, no buttons of its own.
class CTextView : public CAccessibleView {
public:
    int AccBoardCells() const override { return 0; }
    std::string AccCellName(int /*x*/, int /*y*/) const override { return {}; }
    CRect AccCellRect(int /*x*/, int /*y*/) const override { return {}; }
    bool AccCursor(int& /*x*/, int& /*y*/) const override { return false; }
    void AccPress(int /*i*/) override {}
};

// The centre of item i when it is a button shown, where a press clicks it; false otherwise.
bool AccButtonCentre(const std::vector<CAccItem>& items, int i, CPoint& centre);

// The text as a reader should say it: runs of blanks (kept to line up painted columns) as one.
std::string AccSpoken(const std::string& text);

}  // namespace platform
