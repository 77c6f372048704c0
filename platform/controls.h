// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Handles to the controls of a dialog. A handle stays valid while its dialog
// exists; every operation on a handle whose dialog has no window yet does
// nothing and reads as empty or 0.

#include "platform/types.h"

#include <cstdint>
#include <functional>
#include <string>

namespace plat {

struct ControlImpl;
class ListViewImpl;

// Any control: text, enabling, visibility, focus, placement.
class Control {
public:
    explicit Control(ControlImpl* impl = nullptr) : m_impl(impl) {}
    int Id() const;
    bool Exists() const { return m_impl != nullptr; }

    // Texts are bytes of the box's 8-bit code page, shown one byte per
    // character, so that every byte comes back unchanged.
    std::string GetText() const;
    void SetText(const std::string& bytes);
    // The same as UTF-8, for the window's own fixed texts.
    std::string GetTextUtf8() const;
    void SetTextUtf8(const std::string& utf8);

    void Enable(bool enable);
    bool IsEnabled() const;
    void Show(bool show);
    bool IsVisible() const; // shown by its own state (whatever its window's)
    void SetFocus();
    bool HasFocus() const;
    // The control's rectangle in its dialog's client coordinates, in pixels.
    Rect WindowRect() const;

protected:
    ControlImpl* m_impl;
};

class Button : public Control {
public:
    using Control::Control;
    bool GetCheck() const;
    // Ticking a radio button unticks the others of its group; unticking one
    // can leave its group with none ticked.
    void SetCheck(bool checked);
    // A user's click: raises Clicked as a mouse click would.
    void Click();
};

class Edit : public Control {
public:
    using Control::Control;
    // Most characters a user can type (0: no limit of the dialog's own). A
    // longer text set by the program stays whole; typing can then only
    // shorten it.
    void SetLimitText(int chars);
    int GetLimitText() const; // 0 when none was set
    // A user's typing: replaces the text and raises EditUpdate.
    void Type(const std::string& bytes);
    // A user's typing key by key at the cursor (the end of the text, unless
    // moved): every byte is one key press, so that the limit and a
    // digits-only edit refuse keys as they would a person's, and every key
    // that changes the text raises its own EditUpdate. Control bytes (below
    // 0x20, 0x7F to 0x9F) are no keys a person can type and change nothing.
    void TypeKeys(const std::string& bytes);
    void SetSel(int start, int end); // selects [start, end); -1 for end: to the end
    int GetCursor() const;           // the cursor's place, in characters
    // A user's Delete key: removes the selection (or the character after
    // the cursor), raising EditUpdate when the text changes.
    void PressDelete();
};

class ComboBox : public Control {
public:
    using Control::Control;
    void ResetContent();
    int AddString(const std::string& bytes);
    int InsertString(int index, const std::string& bytes);
    // Removes an item; returns the items left, -1 for a bad index. The edit
    // field keeps its text and cursor, and a deleted selection leaves none.
    int DeleteString(int index);
    int GetCount() const;
    int GetCurSel() const;     // -1 when none
    void SetCurSel(int index); // raises nothing, as a program's choice
    std::string GetLBText(int index) const;
    // A user's choice from the drop-down list: selects and raises SelChange.
    void Choose(int index);
    // A user's typing in the edit part: replaces the text and raises EditUpdate.
    void Type(const std::string& bytes);
};

class ProgressBar : public Control {
public:
    using Control::Control;
    void SetRange(int low, int high);
    void SetPos(int pos);
    int GetPos() const;
};

// Report-style list view whose rows hold text only (plus an image index,
// an item data word and state bits, which travel with a row when it is
// exchanged). State changes raise ItemChanged synchronously.
class ListView : public Control {
public:
    ListView() = default;
    explicit ListView(ControlImpl* impl);

    // Columns.
    int InsertColumn(int col, const std::string& header, int widthPx);
    int GetHeaderItemCount() const;
    // Column widths: InsertColumn's are for 96 dots per inch and grow with
    // the screen's; a column then widens to show its cells' texts whole,
    // until the user sizes it, or the program does with SetColumnWidth.
    int GetColumnWidth(int col) const;
    void SetColumnWidth(int col, int widthPx);
    std::string GetColumnText(int col) const;
    // The cell's text shows whole (it is not cut to "1...").
    bool IsCellTextWhole(int row, int col) const;
    bool IsHeaderTextWhole(int col) const; // the sort arrow, where shown, included
    bool ColumnsFillTheList() const;       // no empty band at the right of the last column
    // The arrow in the header of the column last sorted (DeleteAllItems
    // takes it away); GetSortIndicator gives -1 when there is none.
    void SetSortIndicator(int col, bool ascending);
    int GetSortIndicator(bool* ascending = nullptr) const;

    // Rows.
    int GetItemCount() const;
    int InsertItem(int row, const std::string& text); // returns the row, -1 on failure
    bool DeleteItem(int row);
    bool DeleteAllItems();
    std::string GetItemText(int row, int col) const; // "" for a missing cell
    // Reads a cell into a buffer of the given size, as the window's code
    // reads numbers back from the rows (the text is cut to size - 1 bytes).
    std::string GetItemText(int row, int col, int bufferSize) const;
    bool SetItemText(int row, int col, const std::string& text);
    // Exchanges the texts of rows a and b from column fromCol (1 or more) on,
    // as SetItemText of each of those cells would, in one repaint.
    void SwapSubItemTexts(int a, int b, int fromCol);
    int GetItemImage(int row) const;
    bool SetItemImage(int row, int image);
    std::intptr_t GetItemData(int row) const;
    bool SetItemData(int row, std::intptr_t data);

    // State: row -1 addresses every row.
    std::uint32_t GetItemState(int row, std::uint32_t mask) const;
    bool SetItemState(int row, std::uint32_t state, std::uint32_t mask);
    int GetSelectedCount() const;
    int GetNextSelected(int after) const; // -1 starts at row 0; -1 when none is left
    int GetFocusedItem() const;

    // Scrolling and geometry.
    int GetTopIndex() const;     // first visible row
    int GetCountPerPage() const; // rows that fit fully in the visible part
    bool IsLastFullyVisible(int row) const;
    bool EnsureVisible(int row);
    void ScrollLines(int lines);     // positive: down
    void Scroll(int dxPx, int dyPx); // by pixels, rounded to whole rows vertically
    int GetRowHeight() const;
    Rect GetItemRect(int row) const;   // in the list's client coordinates
    int HitTest(Point clientPt) const; // row under the point, -1 for none

    // Custom drawing: the callback gives the colours of cell (row, col),
    // asked again whenever the cell is painted; CLR_DEFAULT in a field keeps
    // the platform's colour. The highlight of a selected row is drawn on top,
    // in the platform's colours. An empty callback ends custom drawing.
    using CellColorFn = std::function<CellColors(int row, int col)>;
    void SetCellColorCallback(CellColorFn fn);
    // The colours cell (row, col) is drawn in, every default resolved:
    // custom drawing, then the selection highlight. Both CLR_DEFAULT for a
    // missing cell.
    CellColors GetDrawnColors(int row, int col) const;
    // The background colour really painted in the cell, read from a fresh
    // paint of the list (the row scrolled into view first); CLR_DEFAULT for
    // a missing cell.
    ColorRef GetPaintedBackground(int row, int col);

    // A user's gestures, through the same path as the mouse and keyboard.
    void ClickRow(int row, unsigned modifiers = 0); // scrolls the row into view first
    void ClickBeside();                             // below the last row
    void DoubleClickRow(int row);
    void ClickHeader(int col);
    void PressKey(int vk, unsigned modifiers = 0);
    // The left button pressed on the row (scrolled into view first) and
    // held: Dialog::MouseMoveTo and MouseReleaseAt go on from there.
    void PressRow(int row, unsigned modifiers = 0);
    // Where ClickRow and PressRow press, in the dialog's client coordinates
    // (the row scrolled into view first); (0, 0) for a missing row.
    Point RowCenter(int row);

private:
    ListViewImpl* Lv() const;
};

} // namespace plat
