// SPDX-License-Identifier: GPL-3.0-or-later
// List view handles: rows, cells, state, scrolling, hit testing, and the
// gestures that tests and lumetra-cli replay through real mouse and key
// events.

#include "platform/qt/impl.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace plat {

// ----- handle -----

ListView::ListView(ControlImpl* impl) : Control(impl) {}

// Null when the handle stands for no list. The methods below then answer with 0, -1, false or an
// empty value, or do nothing.
ListViewImpl* ListView::Lv() const {
    return m_impl ? m_impl->list : nullptr;
}

// Returns the place the column really got, which may differ from the one asked for, or -1 without
// a list.
int ListView::InsertColumn(int col, const std::string& header, int widthPx) {
    ListViewImpl* lv = Lv();
    if (!lv)
        return -1;
    int n = static_cast<int>(lv->model.headers.size());
    // Out of range places go to the nearest end: 9 in a list of three columns appends at 3.
    col = std::clamp(col, 0, n);
    // The stretch is tied to a column index, which the insertion may shift or make no longer the
    // last, so it is taken back first and given anew at the end.
    lv->Unstretch();
    lv->model.InsertColumn(col, header);
    // userSized runs parallel to the columns and must grow at the same place. False lets the
    // cells' texts widen the new column.
    lv->userSized.insert(lv->userSized.begin() + col, false);
    // Widths are given for 96 dots per inch; the font grows with the dpi.
    int dpi = 96;
    // Without a screen, widths stay as given. The scaling below rounds to the nearest pixel: 103
    // at 120 dpi is 128.75 and becomes 129.
    if (QScreen* s = QGuiApplication::primaryScreen())
        dpi = static_cast<int>(s->logicalDotsPerInchX() + 0.5);
    // Never narrower than its header's text, in whatever font the machine
    // gives.
    lv->SetWidthByProgram(col, std::max((widthPx * dpi + 48) / 96, lv->HeaderWidthNeeded(col)));
    lv->StretchLastColumn();
    return col;
}

// Takes pixels as they are, without the dpi scaling of InsertColumn, and marks the column as sized
// so that later texts don't widen it.
void ListView::SetColumnWidth(int col, int widthPx) {
    ListViewImpl* lv = Lv();
    if (!lv || col < 0 || col >= GetHeaderItemCount() || widthPx <= 0)
        return;
    // The extra must be gone before a new width is set, since OwnWidth subtracts it: with 30
    // pixels of stretch left in place, a width of 80 would read back as 50.
    if (col == lv->stretchCol)
        lv->Unstretch();
    lv->SetWidthByProgram(col, widthPx);
    lv->userSized[static_cast<std::size_t>(col)] = true;
    lv->StretchLastColumn();
}

// Uses the measured width rather than the cheap upper bound, which could call a text cut that
// fits. The column's stretch counts as room.
bool ListView::IsCellTextWhole(int row, int col) const {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount() || col < 0 || col >= GetHeaderItemCount())
        return false;
    return lv->TextWidthNeeded(GetItemText(row, col)) <= lv->columnWidth(col);
}

bool ListView::IsHeaderTextWhole(int col) const {
    ListViewImpl* lv = Lv();
    if (!lv || col < 0 || col >= GetHeaderItemCount())
        return false;
    return lv->HeaderWidthNeeded(col) <= lv->columnWidth(col);
}

// Also true when the columns are wider than the view and it scrolls sideways.
bool ListView::ColumnsFillTheList() const {
    ListViewImpl* lv = Lv();
    return lv && lv->horizontalHeader()->length() >= lv->viewport()->width();
}

void ListView::SetSortIndicator(int col, bool ascending) {
    ListViewImpl* lv = Lv();
    if (!lv || col < 0 || col >= GetHeaderItemCount())
        return;
    QHeaderView* h = lv->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(col, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Gives -1 while no arrow is shown, as after DeleteAllItems, and then leaves *ascending untouched.
// The pointer may be null.
int ListView::GetSortIndicator(bool* ascending) const {
    ListViewImpl* lv = Lv();
    if (!lv || !lv->horizontalHeader()->isSortIndicatorShown())
        return -1;
    QHeaderView* h = lv->horizontalHeader();
    if (ascending)
        *ascending = h->sortIndicatorOrder() == Qt::AscendingOrder;
    return h->sortIndicatorSection();
}

void ListView::SetCellColorCallback(CellColorFn fn) {
    ListViewImpl* lv = Lv();
    if (!lv)
        return;
    lv->model.colors = std::move(fn);
    // No cell data changed, so the view has to be told to repaint for the new colours to show.
    lv->viewport()->update();
}

CellColors ListView::GetDrawnColors(int row, int col) const {
    ListViewImpl* lv = Lv();
    return lv ? lv->model.Drawn(row, col) : CellColors{};
}

// Reads a pixel of the rendered view, where GetDrawnColors asks the model. It scrolls the cell
// into view and leaves it there. CLR_DEFAULT stands for no such cell or no such pixel.
ColorRef ListView::GetPaintedBackground(int row, int col) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount() || col < 0 || col >= GetHeaderItemCount())
        return CLR_DEFAULT;
    lv->Sync();
    QModelIndex i = lv->model.index(row, col);
    lv->scrollTo(i);
    // Scrolling may move the cell, so the layout is brought up to date again before its rectangle
    // is read.
    lv->Sync();
    QRect r = lv->visualRect(i);
    QImage image = lv->viewport()->grab().toImage();
    // Beside the text's left margin and away from the grid lines drawn on
    // the right and bottom edges.
    QPoint p(r.left() + 1, r.top() + r.height() / 2);
    if (!image.rect().contains(p))
        return CLR_DEFAULT;
    QColor c = image.pixelColor(p);
    return RGB(c.red(), c.green(), c.blue());
}

int ListView::GetHeaderItemCount() const {
    ListViewImpl* lv = Lv();
    return lv ? static_cast<int>(lv->model.headers.size()) : 0;
}

// A last column of 120 stretched by 30 gives 120, so a width saved from here can go back through
// SetColumnWidth without growing each time.
int ListView::GetColumnWidth(int col) const {
    ListViewImpl* lv = Lv();
    // Its own width: what the stretch of the last column adds is the list's.
    return lv && col >= 0 && col < GetHeaderItemCount() ? lv->OwnWidth(col) : 0;
}

std::string ListView::GetColumnText(int col) const {
    ListViewImpl* lv = Lv();
    return lv && col >= 0 && col < GetHeaderItemCount()
               ? lv->model.headers[static_cast<std::size_t>(col)]
               : std::string();
}

int ListView::GetItemCount() const {
    ListViewImpl* lv = Lv();
    return lv ? static_cast<int>(lv->model.rows.size()) : 0;
}

// A row past the end is appended and a negative one refused. Returns where the item landed.
int ListView::InsertItem(int row, const std::string& text) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0)
        return -1;
    int n = static_cast<int>(lv->model.rows.size());
    row = std::min(row, n);
    ListModel::Row r;
    // At least one cell, even before any column exists, because the label goes into cells[0].
    r.cells.resize(std::max<std::size_t>(1, lv->model.headers.size()));
    r.cells[0] = text;
    lv->model.InsertRow(row, std::move(r));
    lv->FitCell(0, text);
    // The anchor stays with its row: with the anchor at 5, inserting at 5 or above moves it to 6,
    // inserting at 6 leaves it. An anchor of -1 is never touched, as row is not negative here.
    if (lv->anchor >= row)
        ++lv->anchor;
    return row;
}

bool ListView::DeleteItem(int row) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount())
        return false;
    lv->model.RemoveRow(row);
    // Without its row the range start is dropped. Rows below the deleted one move up, so an anchor
    // at 5 becomes 4 when row 3 goes.
    if (lv->anchor == row)
        lv->anchor = -1;
    else if (lv->anchor > row)
        --lv->anchor;
    return true;
}

bool ListView::DeleteAllItems() {
    ListViewImpl* lv = Lv();
    if (!lv)
        return false;
    lv->model.Clear();
    lv->anchor = -1;
    // Rows filled anew are in no sorted order.
    lv->horizontalHeader()->setSortIndicatorShown(false);
    return true;
}

std::string ListView::GetItemText(int row, int col) const {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount() || col < 0)
        return {};
    // A row may hold fewer cells than the list has columns; a cell it lacks reads as empty.
    const auto& cells = lv->model.rows[static_cast<std::size_t>(row)].cells;
    return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)]
                                                        : std::string();
}

// Cuts as a copy into a buffer of that size would, with one place kept for the end mark: size 10
// gives at most 9 characters, size 1 none. Sizes of 0 or less are turned away before the
// subtraction, which would otherwise wrap to a huge length in the cast.
std::string ListView::GetItemText(int row, int col, int bufferSize) const {
    std::string s = GetItemText(row, col);
    if (bufferSize <= 0)
        return {};
    if (s.size() > static_cast<std::size_t>(bufferSize - 1))
        s.resize(static_cast<std::size_t>(bufferSize - 1));
    return s;
}

// Exchanges the texts from fromCol to the last column. The label in column 0, the state, image and
// data stay with their rows, so fromCol must be at least 1. Each column keeps the same texts
// overall, so no width needs fitting.
void ListView::SwapSubItemTexts(int a, int b, int fromCol) {
    ListViewImpl* lv = Lv();
    const int rows = GetItemCount();
    if (!lv || a < 0 || b < 0 || a >= rows || b >= rows || a == b || fromCol < 1)
        return;
    const auto cols = static_cast<std::size_t>(GetHeaderItemCount());
    auto& ca = lv->model.rows[static_cast<std::size_t>(a)].cells;
    auto& cb = lv->model.rows[static_cast<std::size_t>(b)].cells;
    // Both rows are filled up to the column count first, so that the loop can index either one.
    ca.resize(std::max(ca.size(), cols));
    cb.resize(std::max(cb.size(), cols));
    for (std::size_t c = static_cast<std::size_t>(fromCol); c < cols; ++c)
        ca[c].swap(cb[c]);
    lv->model.RowChanged(a);
    lv->model.RowChanged(b);
}

// False only for a cell that does not exist. Setting the text already there succeeds without
// repainting, fitting or notifying.
bool ListView::SetItemText(int row, int col, const std::string& text) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount() || col < 0 || col >= GetHeaderItemCount())
        return false;
    auto& cells = lv->model.rows[static_cast<std::size_t>(row)].cells;
    if (cells.size() <= static_cast<std::size_t>(col))
        cells.resize(static_cast<std::size_t>(col) + 1);
    std::string& cell = cells[static_cast<std::size_t>(col)];
    if (cell == text)
        return true;
    cell = text;
    // The text is stored before the view and the owner hear of it, so whoever reads the cell in
    // response finds the new one.
    lv->model.CellChanged(row, col);
    lv->FitCell(col, text);
    if (col == 0) {
        // The label is the item's own text: its change is an item change.
        Notification n;
        n.event = Event::ItemChanged;
        n.item = row;
        n.changed = LVIF_TEXT;
        // Old and new state are equal, so a handler that compares them sees no change of selection
        // or focus. The notification comes last because a handler may add or remove rows, after
        // which the references to this row's cells would no longer hold.
        std::uint32_t s = lv->model.rows[static_cast<std::size_t>(row)].state;
        n.oldState = s;
        n.newState = s;
        lv->Notify(n);
    }
    return true;
}

int ListView::GetItemImage(int row) const {
    ListViewImpl* lv = Lv();
    return lv && row >= 0 && row < GetItemCount()
               ? lv->model.rows[static_cast<std::size_t>(row)].image
               : 0;
}

bool ListView::SetItemImage(int row, int image) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount())
        return false;
    lv->model.rows[static_cast<std::size_t>(row)].image = image;
    return true;
}

std::intptr_t ListView::GetItemData(int row) const {
    ListViewImpl* lv = Lv();
    return lv && row >= 0 && row < GetItemCount()
               ? lv->model.rows[static_cast<std::size_t>(row)].data
               : 0;
}

bool ListView::SetItemData(int row, std::intptr_t data) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount())
        return false;
    lv->model.rows[static_cast<std::size_t>(row)].data = data;
    return true;
}

// Only the bits in mask are returned; a row out of range gives 0.
std::uint32_t ListView::GetItemState(int row, std::uint32_t mask) const {
    ListViewImpl* lv = Lv();
    return lv && row >= 0 && row < GetItemCount()
               ? lv->model.rows[static_cast<std::size_t>(row)].state & mask
               : 0;
}

// Row -1 means every row, and the result is then true only if each row succeeded.
bool ListView::SetItemState(int row, std::uint32_t state, std::uint32_t mask) {
    ListViewImpl* lv = Lv();
    if (!lv)
        return false;
    if (row == -1) {
        bool ok = true;
        // ApplyState stands before ok in the condition, so a failure on one row does not keep the
        // rest from being set. The count is read anew at each step, as the notifications raised
        // may change the rows.
        for (int r = 0; r < GetItemCount(); ++r)
            ok = lv->ApplyState(r, state, mask) && ok;
        return ok;
    }
    return lv->ApplyState(row, state, mask);
}

int ListView::GetSelectedCount() const {
    ListViewImpl* lv = Lv();
    if (!lv)
        return 0;
    // The model keeps this count as states change, so no rows are walked.
    return lv->model.selected;
}

// Start with -1 and pass each result back in to walk the selection; -1 ends it. With rows 2 and 5
// selected, -1 gives 2, 2 gives 5 and 5 gives -1.
int ListView::GetNextSelected(int after) const {
    ListViewImpl* lv = Lv();
    if (!lv)
        return -1;
    for (int r = std::max(0, after + 1); r < GetItemCount(); ++r)
        if (lv->model.rows[static_cast<std::size_t>(r)].state & LVIS_SELECTED)
            return r;
    return -1;
}

// ApplyState keeps a single focused row, so the first one found is the one.
int ListView::GetFocusedItem() const {
    ListViewImpl* lv = Lv();
    if (!lv)
        return -1;
    for (int r = 0; r < GetItemCount(); ++r)
        if (lv->model.rows[static_cast<std::size_t>(r)].state & LVIS_FOCUSED)
            return r;
    return -1;
}

int ListView::GetTopIndex() const {
    ListViewImpl* lv = Lv();
    if (!lv || GetItemCount() == 0)
        return 0;
    lv->Sync();
    // The vertical scroll bar counts in rows, not pixels, so its value is the index of the top
    // row. ScrollLines relies on the same.
    return lv->verticalScrollBar()->value();
}

// Whole rows only: a view 105 high with rows of 20 gives 5. The lower bound of 1 guards the
// division.
int ListView::GetCountPerPage() const {
    ListViewImpl* lv = Lv();
    if (!lv)
        return 0;
    lv->Sync();
    return lv->viewport()->height() / std::max(1, lv->RowHeight());
}

// With top row 10 and 5 rows to a page this is row 14. In a list too short to fill its page no row
// qualifies, not even the last.
bool ListView::IsLastFullyVisible(int row) const {
    return row >= 0 && row < GetItemCount() && row == GetTopIndex() + GetCountPerPage() - 1;
}

bool ListView::EnsureVisible(int row) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount())
        return false;
    // Without this, a row just inserted could lie beyond the scroll range the view still knows.
    lv->Sync();
    lv->scrollTo(lv->model.index(row, 0), QAbstractItemView::EnsureVisible);
    return true;
}

void ListView::ScrollLines(int lines) {
    ListViewImpl* lv = Lv();
    if (!lv)
        return;
    lv->Sync();
    QScrollBar* sb = lv->verticalScrollBar();
    // Positive lines go down. The scroll bar limits the value to its range, so overshooting stops
    // at either end.
    sb->setValue(sb->value() + lines);
}

void ListView::Scroll(int dxPx, int dyPx) {
    ListViewImpl* lv = Lv();
    if (!lv)
        return;
    lv->Sync();
    if (dxPx) {
        QScrollBar* h = lv->horizontalScrollBar();
        h->setValue(h->value() + dxPx);
    }
    // Vertical movement is in whole rows, rounded towards zero: with rows of 20, 50 pixels scroll
    // two rows and 19 or -19 none.
    if (dyPx)
        ScrollLines(dyPx / std::max(1, lv->RowHeight()));
}

int ListView::GetRowHeight() const {
    ListViewImpl* lv = Lv();
    return lv ? lv->RowHeight() : 0;
}

// In the list's own coordinates, header included, not the viewport's. A row scrolled out of view
// still gets its rectangle, which then lies outside the list.
Rect ListView::GetItemRect(int row) const {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount())
        return {};
    lv->Sync();
    int y = lv->rowViewportPosition(row);
    QPoint tl = lv->viewport()->mapTo(lv, QPoint(0, y));
    int w = 0;
    for (int c = 0; c < GetHeaderItemCount(); ++c)
        w += lv->columnWidth(c);
    // Columns of 100 and 80, a viewport starting at x 1 and a scroll of 30 give left -29 and right
    // 151.
    int x0 = tl.x() - lv->horizontalScrollBar()->value();
    return {x0, tl.y(), x0 + w, tl.y() + lv->rowHeight(row)};
}

// Takes a point in the coordinates GetItemRect gives and maps it back to the viewport, where rows
// are looked up.
int ListView::HitTest(Point pt) const {
    ListViewImpl* lv = Lv();
    if (!lv)
        return -1;
    lv->Sync();
    QPoint vp = lv->viewport()->mapFrom(lv, QPoint(pt.x, pt.y));
    return lv->HitRow(vp);
}

namespace {

// The position is in the target's coordinates, and buttons are those held after the event: the
// left one for a press, none for a release. sendEvent delivers at once, so the handlers have run
// when this returns and the event can live on the stack.
void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods) {
    QPointF local(pos);
    QPointF global(target->mapToGlobal(pos));
    QMouseEvent e(type, local, global, Qt::LeftButton, buttons, mods);
    QApplication::sendEvent(target, &e);
}

// Qt reports the second press of a double click as MouseButtonDblClick in place of a press, so the
// order is press, release, double click, release.
void SendClick(QWidget* vp, QPoint pos, Qt::KeyboardModifiers mods, bool twice) {
    SendMouse(vp, QEvent::MouseButtonPress, pos, Qt::LeftButton, mods);
    SendMouse(vp, QEvent::MouseButtonRelease, pos, Qt::NoButton, mods);
    if (twice) {
        SendMouse(vp, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, mods);
        SendMouse(vp, QEvent::MouseButtonRelease, pos, Qt::NoButton, mods);
    }
}

// Scrolls the row into view before reading its position, which the scrolling changes. The row must
// exist and the layout be up to date, so callers check and Sync first.
QPoint RowPoint(ListViewImpl* lv, int row) {
    lv->scrollTo(lv->model.index(row, 0), QAbstractItemView::EnsureVisible);
    int y = lv->rowViewportPosition(row) + lv->rowHeight(row) / 2;
    // The middle of the first column, held inside the view: a column of 400 in a view 150 wide
    // gives 149, not 200.
    int x = std::min(lv->columnWidth(0) / 2, std::max(0, lv->viewport()->width() - 1));
    return {std::max(0, x), y};
}

} // namespace

void ListView::ClickRow(int row, unsigned modifiers) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount())
        return;
    lv->Sync();
    SendClick(lv->viewport(), RowPoint(lv, row), QtModifiers(modifiers), false);
}

// Leaves the button down, so that a drag can follow. The target is recorded before the press is
// sent, so the press's own handlers already find it.
void ListView::PressRow(int row, unsigned modifiers) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount())
        return;
    lv->Sync();
    QWidget* vp = lv->viewport();
    // The moves and the release that follow go where this press went, as
    // Qt's implicit grab sends a real mouse's.
    if (DialogImpl* d = m_impl->owner ? m_impl->owner->Impl() : nullptr) {
        d->pressed = vp;
        d->pressedMods = modifiers;
    }
    SendMouse(vp, QEvent::MouseButtonPress, RowPoint(lv, row), Qt::LeftButton,
              QtModifiers(modifiers));
}

// Scrolls the row into view as a side effect, through RowPoint. Under a menu 20 high, a point at y
// 70 of the window is returned as 50.
Point ListView::RowCenter(int row) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount())
        return {};
    lv->Sync();
    QPoint p = lv->viewport()->mapTo(lv->window(), RowPoint(lv, row));
    // Client coordinates start below the menu bar, as WindowRect's do.
    int menu = m_impl->owner && m_impl->owner->Impl() ? m_impl->owner->Impl()->menuHeight : 0;
    return {p.x(), p.y() - menu};
}

void ListView::DoubleClickRow(int row) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount())
        return;
    lv->Sync();
    SendClick(lv->viewport(), RowPoint(lv, row), Qt::NoModifier, true);
}

// Clicks where no row is: below the last one if there is room, else right of the columns. When
// rows and columns fill the view, nothing is sent.
void ListView::ClickBeside() {
    ListViewImpl* lv = Lv();
    if (!lv)
        return;
    lv->Sync();
    QWidget* vp = lv->viewport();
    int n = GetItemCount();
    // One pixel past the last row: at 80 with a height of 20, y is 101. An empty list takes the
    // click near its top.
    int y = n ? lv->rowViewportPosition(n - 1) + lv->rowHeight(n - 1) + 1 : 1;
    if (y >= vp->height()) {
        // Every pixel holds a row: beside the columns instead, or nowhere.
        int w = 0;
        for (int c = 0; c < GetHeaderItemCount(); ++c)
            w += lv->columnWidth(c);
        if (w >= vp->width())
            return;
        SendClick(vp, QPoint(vp->width() - 1, 1), Qt::NoModifier, false);
        return;
    }
    SendClick(vp, QPoint(1, y), Qt::NoModifier, false);
}

// The events go to the header's own viewport, which receives its mouse input, at the middle of the
// section as currently scrolled.
void ListView::ClickHeader(int col) {
    ListViewImpl* lv = Lv();
    if (!lv || col < 0 || col >= GetHeaderItemCount())
        return;
    lv->Sync();
    QHeaderView* h = lv->horizontalHeader();
    QPoint p(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
    QWidget* vp = h->viewport();
    SendMouse(vp, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::NoModifier);
    SendMouse(vp, QEvent::MouseButtonRelease, p, Qt::NoButton, Qt::NoModifier);
}

// Sends to the list itself rather than its viewport, as keys go to the widget with the focus,
// which is why the focus is moved there first.
void ListView::PressKey(int vk, unsigned modifiers) {
    ListViewImpl* lv = Lv();
    if (!lv)
        return;
    lv->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, QtKey(vk), QtModifiers(modifiers));
    QApplication::sendEvent(lv, &press);
    QKeyEvent release(QEvent::KeyRelease, QtKey(vk), QtModifiers(modifiers));
    QApplication::sendEvent(lv, &release);
}

} // namespace plat
