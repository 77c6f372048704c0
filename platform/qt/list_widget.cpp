// SPDX-License-Identifier: GPL-3.0-or-later
// The list view widget: a table view of our own rows. Selection and focus
// live in the rows' state bits (not in Qt's selection model), so that every
// change raises its notification synchronously and travels with a row
// exchange; mouse and keys act on them as the box's lists do.

#include "platform/qt/impl.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

// ----- model -----

int ListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means Qt asks for the children of a cell. A table has none, so only the root
    // reports rows.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    // Only the row is checked against the data here; the column is checked where the text is read.
    if (!index.isValid() || index.row() >= static_cast<int>(rows.size()))
        return {};
    const Row& r = rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: {
        auto col = static_cast<std::size_t>(index.column());
        // A row may hold fewer cells than there are headers; the cells it lacks read as empty
        // text.
        return col < r.cells.size() ? FromBytes(r.cells[col]) : QString();
    }
    case Qt::BackgroundRole:
        // Selection is read from the row's own state bit and wins over the colours callback. The
        // Active group is asked for by name, so a selected row keeps its look when the window is
        // inactive.
        if (r.state & LVIS_SELECTED)
            return QApplication::palette().brush(QPalette::Active, QPalette::Highlight);
        if (colors) {
            ColorRef c = colors(index.row(), index.column()).back;
            // CLR_DEFAULT leaves the role unset, and the view then paints with its palette.
            if (c != CLR_DEFAULT)
                return QBrush(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
        return {};
    case Qt::ForegroundRole:
        if (r.state & LVIS_SELECTED)
            return QApplication::palette().brush(QPalette::Active, QPalette::HighlightedText);
        if (colors) {
            ColorRef c = colors(index.row(), index.column()).text;
            if (c != CLR_DEFAULT)
                return QBrush(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
        return {};
    default:
        return {};
    }
}

namespace {

ColorRef ToColorRef(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace

// Asks data() for the same roles the view paints with, so the selection and the callback's colours
// count here too. A cell outside the table gives a default CellColors.
CellColors ListModel::Drawn(int row, int col) const {
    CellColors out;
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return out;
    QModelIndex i = index(row, col);
    QVariant back = data(i, Qt::BackgroundRole);
    QVariant text = data(i, Qt::ForegroundRole);
    // Unset roles fall back to the palette the view paints with.
    const QPalette pal = QApplication::palette();
    out.back = ToColorRef(back.isValid() ? back.value<QBrush>().color()
                                         : pal.color(QPalette::Active, QPalette::Base));
    out.text = ToColorRef(text.isValid() ? text.value<QBrush>().color()
                                         : pal.color(QPalette::Active, QPalette::Text));
    return out;
}

QVariant ListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(headers.size()))
        return FromBytes(headers[static_cast<std::size_t>(section)]);
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// The caller passes a row from 0 to rows.size(). A row may arrive already selected, after an
// exchange for example, so it is counted here: selected must equal the number of rows with
// LVIS_SELECTED.
void ListModel::InsertRow(int row, Row r) {
    beginInsertRows(QModelIndex(), row, row);
    if (r.state & LVIS_SELECTED)
        ++selected;
    rows.insert(rows.begin() + row, std::move(r));
    endInsertRows();
}

void ListModel::RemoveRow(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    // Counted before the erase, while the row's state can still be read. No notification is raised
    // for the lost selection.
    if (rows[static_cast<std::size_t>(row)].state & LVIS_SELECTED)
        --selected;
    rows.erase(rows.begin() + row);
    endRemoveRows();
}

// Drops the rows but keeps the headers. The count is reset by hand, since no row passes through
// RemoveRow.
void ListModel::Clear() {
    beginResetModel();
    rows.clear();
    selected = 0;
    endResetModel();
}

void ListModel::InsertColumn(int col, const std::string& header) {
    beginInsertColumns(QModelIndex(), col, col);
    headers.insert(headers.begin() + col, header);
    // Keeps the cells under their headers. With cells {a, b}, a column inserted at 1 gives {a,
    // empty, b}; one inserted at 3 leaves the row alone, as data() already reads the missing cells
    // as empty.
    for (Row& r : rows)
        if (static_cast<std::size_t>(col) <= r.cells.size())
            r.cells.insert(r.cells.begin() + col, std::string());
    endInsertColumns();
}

void ListModel::CellChanged(int row, int col) {
    QModelIndex i = index(row, col);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

// Names no roles, which tells the view that all may have changed: a state bit alters both
// background and text colour. Without columns there is no valid index to report.
void ListModel::RowChanged(int row) {
    if (headers.empty())
        return;
    emit dataChanged(index(row, 0), index(row, static_cast<int>(headers.size()) - 1));
}

// ----- view -----

ListViewImpl::ListViewImpl(ControlImpl* c, QWidget* parent) : QTableView(parent), ctl(c) {
    setModel(&model);
    // Qt's own selection would be a second one beside the rows' state bits, so it is switched off.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(true);
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    verticalHeader()->hide();
    // Rows keep the default height, which RowHeight() reports for all of them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Qt's own minimum depends on the style and would widen a column that is meant to be narrower.
    horizontalHeader()->setMinimumSectionSize(1);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        Notification n;
        n.event = Event::ColumnClick;
        n.subItem = col;
        Notify(n);
    });
    // What moves rows, columns or the header makes the next Sync measure.
    auto dirty = [this] { layoutDirty = true; };
    // Qt puts off its layout after such changes; the flag lets Sync do the work once for any
    // number of them.
    connect(&model, &QAbstractItemModel::rowsInserted, this, dirty);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, dirty);
    connect(&model, &QAbstractItemModel::modelReset, this, dirty);
    connect(&model, &QAbstractItemModel::columnsInserted, this, dirty);
    connect(&model, &QAbstractItemModel::columnsRemoved, this, dirty);
    connect(&model, &QAbstractItemModel::layoutChanged, this, dirty);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, dirty);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col) {
        // A width that did not come through SetWidthByProgram counts as the user's, and FitCell
        // leaves that column alone from then on.
        if (!resizingByProgram && col >= 0 && static_cast<std::size_t>(col) < userSized.size()) {
            userSized[static_cast<std::size_t>(col)] = true;
            if (col == stretchCol)
                stretchExtra = 0; // the user's width, all of it
        }
    });
    connect(horizontalHeader(), &QHeaderView::geometriesChanged, this, dirty);
}

// Calls the owner directly, so its handler has finished when this returns. The handler may have
// changed the rows: callers must look at them again before using a row number.
void ListViewImpl::Notify(Notification n) {
    n.id = ctl->id;
    if (ctl->owner)
        ctl->owner->OnNotify(n);
}

void ListViewImpl::Sync() {
    if (!layoutDirty)
        return;
    executeDelayedItemsLayout();
    updateGeometries();
    // Cleared last, because the two calls above can themselves emit the signals that set it.
    layoutDirty = false;
}

void ListViewImpl::resizeEvent(QResizeEvent* e) {
    layoutDirty = true;
    // The base class goes first, so that the stretch measures a viewport whose geometry is
    // settled.
    QTableView::resizeEvent(e);
    StretchLastColumn();
}

int ListViewImpl::HeaderWidthNeeded(int col) const {
    const QHeaderView* h = horizontalHeader();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const QString text = model.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    int need = h->fontMetrics().horizontalAdvance(text) + 2 * margin;
    // The sort mark needs its own width and one more margin, but only in the column that shows it.
    if (h->isSortIndicatorShown() && h->sortIndicatorSection() == col)
        need += style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + margin;
    return need;
}

void ListViewImpl::StretchLastColumn() {
    // So that a larger window shows no empty band at the lists' right.
    const int last = model.columnCount() - 1;
    if (last < 0)
        return;
    if (stretchCol != last)
        Unstretch();
    const int room = viewport()->width() - horizontalHeader()->length();
    // Widens by the free room, or gives back at most what was added before. With columns of 420 in
    // a viewport of 500, the last one gains 80. At 450 it returns 50 and 30 remain. At 400 it
    // returns only those 30: the columns are 420 wide again and the list scrolls.
    const int change = room > 0 ? room : -std::min(stretchExtra, -room);
    if (change == 0)
        return;
    stretchCol = last;
    stretchExtra += change;
    SetWidthByProgram(last, columnWidth(last) + change);
}

// Takes the added width back from the column that has it. That column may have been removed since;
// then there is nothing to narrow and only the bookkeeping is reset.
void ListViewImpl::Unstretch() {
    if (stretchCol >= 0 && stretchCol < model.columnCount() && stretchExtra > 0)
        SetWidthByProgram(stretchCol, columnWidth(stretchCol) - stretchExtra);
    stretchCol = -1;
    stretchExtra = 0;
}

void ListViewImpl::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    // The row with the focus, framed so that it is seen at a glance while
    // the list has the keyboard (the style's own dotted line is barely
    // visible on a selected row).
    if (!hasFocus() || model.columnCount() == 0)
        return;
    // rowAt gives -1 where no row lies. At the bottom that means the rows end above it, so the
    // last row closes the range. In an empty list the range is 0 to -1 and the loop does not run.
    const int first = std::max(0, rowAt(0));
    const int below = rowAt(viewport()->height() - 1);
    const int last = below < 0 ? model.rowCount() - 1 : below;
    for (int r = first; r <= last; ++r) {
        if (!(model.rows[static_cast<std::size_t>(r)].state & LVIS_FOCUSED))
            continue;
        // The first and last cells span the whole row, including what is scrolled out sideways.
        const QRect row = visualRect(model.index(r, 0))
                              .united(visualRect(model.index(r, model.columnCount() - 1)));
        if (row.isValid()) {
            QPainter painter(viewport());
            painter.setPen(QPen(palette().color(QPalette::Text), 2, Qt::SolidLine));
            // The pen is two pixels wide and centred on its line, so the frame is drawn one pixel
            // inside to stay within the row.
            painter.drawRect(row.adjusted(1, 1, -1, -1));
        }
        break;
    }
}

void ListViewImpl::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        layoutDirty = true;
        // The cached advances belong to the old font. Empty, they make the next TextWidthBound
        // measure again.
        advances.clear();
    }
    QTableView::changeEvent(e);
}

int ListViewImpl::TextWidthNeeded(const std::string& text) const {
    // As the item view lays out a cell: a text margin on either side, and
    // the grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return fontMetrics().horizontalAdvance(FromBytes(text)) + 2 * margin + (showGrid() ? 1 : 0);
}

// A quick estimate for filling many cells: it adds up one stored advance per byte instead of
// laying out the text. With margins of 9 and three bytes of 6.4 each, 19.2 is rounded up to 20 and
// the result is 9 + 20 + 1 = 30. It is not const because the first call fills the table.
int ListViewImpl::TextWidthBound(const std::string& text) {
    if (advances.empty()) {
        // Fractional advances, so that a long text's sum is not rounded
        // below what it really takes.
        const QFontMetricsF fm(font());
        advances.resize(256);
        for (int b = 0; b < 256; ++b)
            advances[static_cast<std::size_t>(b)] = fm.horizontalAdvance(QChar(b));
        cellMargins = TextWidthNeeded(std::string());
    }
    qreal width = 0;
    for (unsigned char b : text)
        width += advances[b];
    return cellMargins + static_cast<int>(std::ceil(width)) + 1;
}

void ListViewImpl::SetWidthByProgram(int col, int width) {
    // setColumnWidth emits sectionResized before it returns. The flag tells that handler not to
    // take the new width for the user's.
    resizingByProgram = true;
    setColumnWidth(col, width);
    resizingByProgram = false;
}

// Only ever widens a column, and never one the user has sized. A column without an entry in
// userSized is skipped as well.
void ListViewImpl::FitCell(int col, const std::string& text) {
    const auto c = static_cast<std::size_t>(col);
    if (col < 0 || c >= userSized.size() || userSized[c])
        return;
    const int needed = TextWidthBound(text);
    if (needed > columnWidth(col)) {
        // Its cells need all of it now: none of it is the stretch's.
        if (col == stretchCol)
            stretchExtra = 0;
        SetWidthByProgram(col, needed);
    }
}

int ListViewImpl::RowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

int ListViewImpl::HeaderHeight() const {
    return horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
}

// Gives -1 for a point outside the viewport, below the rows or right of the last column. The
// column must be checked too, as rowAt looks at the height alone.
int ListViewImpl::HitRow(QPoint vp) const {
    if (vp.x() < 0 || vp.y() < 0 || vp.x() >= viewport()->width() || vp.y() >= viewport()->height())
        return -1;
    int col = columnAt(vp.x());
    if (col < 0)
        return -1;
    return rowAt(vp.y());
}

// Changes the bits in mask to those in state and leaves the others: state 0 with mask
// LVIS_SELECTED deselects a row but keeps its focus. The result is false only if the row does not
// exist, or no longer exists after the handlers ran; a change that alters nothing still gives true
// and raises no notification.
bool ListViewImpl::ApplyState(int row, std::uint32_t state, std::uint32_t mask) {
    auto count = static_cast<int>(model.rows.size());
    if (row < 0 || row >= count)
        return false;
    std::uint32_t old = model.rows[static_cast<std::size_t>(row)].state;
    std::uint32_t now = (old & ~mask) | (state & mask);
    // Only one row holds the focus, and a single-selection list one selected
    // row: the others lose it first, each with its own notification.
    std::uint32_t exclusive = LVIS_FOCUSED;
    if (ctl->styles & style::SINGLE_SEL)
        exclusive |= LVIS_SELECTED;
    // The exclusive bits this row is about to gain. Bits it already has, or loses, do not concern
    // the other rows.
    std::uint32_t taking = now & ~old & exclusive;
    if (taking) {
        for (int r = 0; r < count; ++r) {
            if (r == row)
                continue;
            std::uint32_t s = model.rows[static_cast<std::size_t>(r)].state;
            // The inner call only clears bits, so it takes nothing itself and does not go round
            // the rows again.
            if (s & taking)
                ApplyState(r, 0, taking);
            // The handler behind that call may have added or removed rows.
            count = static_cast<int>(model.rows.size());
        }
        if (row >= count)
            return false;
        // The handlers may have changed this row as well, so the old state and the result are
        // worked out afresh.
        old = model.rows[static_cast<std::size_t>(row)].state;
        now = (old & ~mask) | (state & mask);
    }
    if (now == old)
        return true;
    // Count, state and view are all up to date before the notification goes out, so a handler that
    // asks sees the new selection. Nothing of the model is used after it.
    if ((old ^ now) & LVIS_SELECTED)
        model.selected += (now & LVIS_SELECTED) ? 1 : -1;
    model.rows[static_cast<std::size_t>(row)].state = now;
    model.RowChanged(row);
    Notification n;
    n.event = Event::ItemChanged;
    n.item = row;
    n.changed = LVIF_STATE;
    n.oldState = old;
    n.newState = now;
    Notify(n);
    return true;
}

// The one place where a press or a navigation key becomes selection and focus. The loops here read
// the row count on every pass, because each ApplyState may run a handler that removes rows.
void ListViewImpl::PressAt(int row, unsigned mods) {
    setFocus(Qt::MouseFocusReason);
    auto count = static_cast<int>(model.rows.size());
    bool multi = !(ctl->styles & style::SINGLE_SEL);
    if (row < 0) {
        // A click beside the rows drops the selection, as the box's own
        // lists do, unless Ctrl or Shift is held in a multiple-selection list.
        if (!(multi && mods))
            for (int r = 0; r < static_cast<int>(model.rows.size()); ++r)
                ApplyState(r, 0, LVIS_SELECTED);
        return;
    }
    if (row >= count)
        return;
    if (multi && (mods & MOD_SHIFT)) {
        // A Shift press selects from the anchor and does not move it. With the anchor at 3, a
        // press on 7 selects 3 to 7, and one on 1 then selects 1 to 3 and drops 4 to 7. An anchor
        // that no longer names a row gives way to the pressed row.
        int from = anchor >= 0 && anchor < count ? anchor : row;
        int lo = std::min(from, row), hi = std::max(from, row);
        // With Ctrl held too, the range is added to what is already selected.
        if (!(mods & MOD_CONTROL))
            for (int r = 0; r < static_cast<int>(model.rows.size()); ++r)
                if (r < lo || r > hi)
                    ApplyState(r, 0, LVIS_SELECTED);
        for (int r = lo; r <= hi && r < static_cast<int>(model.rows.size()); ++r)
            ApplyState(r, LVIS_SELECTED, LVIS_SELECTED);
        ApplyState(row, LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (multi && (mods & MOD_CONTROL)) {
        std::uint32_t s = model.rows[static_cast<std::size_t>(row)].state;
        // The mask covers both bits, so leaving LVIS_SELECTED out of the state deselects the row.
        // The focus comes here either way.
        ApplyState(row, (s & LVIS_SELECTED) ? LVIS_FOCUSED : (LVIS_SELECTED | LVIS_FOCUSED),
                   LVIS_SELECTED | LVIS_FOCUSED);
        anchor = row;
    } else {
        // The other rows lose selection and focus in one change each.
        for (int r = 0; r < static_cast<int>(model.rows.size()); ++r)
            if (r != row)
                ApplyState(r, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ApplyState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        anchor = row;
    }
}

void ListViewImpl::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
        return;
    m_pressPos = e->position().toPoint();
    m_pressRow = HitRow(m_pressPos);
    // A right press selects too, but leads to neither a drag nor a click.
    m_pressed = e->button() == Qt::LeftButton;
    m_dragStarted = false;
    const unsigned mods = Modifiers(e->modifiers());
    const bool multi = !(ctl->styles & style::SINGLE_SEL);
    // A plain press on one of several selected rows must not drop the others yet, since a drag may
    // be about to take them all. Only the focus moves now; the release makes the row the sole
    // selection if no drag came between.
    m_selectOnRelease = m_pressed && multi && mods == 0 && m_pressRow >= 0 &&
                        m_pressRow < static_cast<int>(model.rows.size()) &&
                        (model.rows[static_cast<std::size_t>(m_pressRow)].state & LVIS_SELECTED) &&
                        std::count_if(model.rows.begin(), model.rows.end(), [](const auto& r) {
                            return (r.state & LVIS_SELECTED) != 0;
                        }) > 1;
    if (m_selectOnRelease) {
        setFocus(Qt::MouseFocusReason);
        ApplyState(m_pressRow, LVIS_FOCUSED, LVIS_FOCUSED);
        return;
    }
    PressAt(m_pressRow, mods);
}

void ListViewImpl::mouseMoveEvent(QMouseEvent* e) {
    if (!m_pressed || m_dragStarted || m_pressRow < 0)
        return;
    // Small movements of the hand are no drag. The distance is the sum of both axes: 3 across and
    // 4 down count as 7.
    if ((e->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
    m_dragStarted = true;
    Notification n;
    n.event = Event::BeginDrag;
    n.item = m_pressRow;
    // The drag reports where the button went down, not where the pointer is now. mapTo turns the
    // viewport's point into the whole widget's, which includes the header.
    QPoint p = viewport()->mapTo(this, m_pressPos);
    n.point = {p.x(), p.y()};
    Notify(n);
}

void ListViewImpl::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // After a drag there is no click, and the selection stays as it was dragged.
    if (m_dragStarted)
        return;
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        PressAt(m_pressRow, 0);
    }
    Notification n;
    n.event = Event::Click;
    QPoint vp = e->position().toPoint();
    // The row under the release, which may differ from the pressed one, or -1 beside the rows.
    n.item = HitRow(vp);
    QPoint p = viewport()->mapTo(this, vp);
    n.point = {p.x(), p.y()};
    Notify(n);
}

// Leaves the selection as the first press of the pair set it.
void ListViewImpl::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragStarted = true; // the release after a double click raises no click
    Notification n;
    n.event = Event::DoubleClick;
    QPoint vp = e->position().toPoint();
    n.item = HitRow(vp);
    QPoint p = viewport()->mapTo(this, vp);
    n.point = {p.x(), p.y()};
    Notify(n);
}

void ListViewImpl::KeyNavigate(int vk, unsigned mods) {
    // The page size and scrollTo below need a finished layout, also when rows were added just
    // before the key.
    Sync();
    auto count = static_cast<int>(model.rows.size());
    if (count == 0)
        return;
    int focus = -1;
    for (int r = 0; r < count; ++r)
        if (model.rows[static_cast<std::size_t>(r)].state & LVIS_FOCUSED)
            focus = r;
    // The number of whole rows that fit, and at least one. In a height of 205 with rows of 20 it
    // is 10, and Page Down from row 4 goes to 4 + 10 - 1 = 13.
    int page = std::max(1, viewport()->height() / std::max(1, RowHeight()));
    int to = focus;
    switch (vk) {
    case VK_UP:
        to = focus < 0 ? 0 : std::max(0, focus - 1);
        break;
    case VK_DOWN:
        to = focus < 0 ? 0 : std::min(count - 1, focus + 1);
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = count - 1;
        break;
    case VK_PRIOR:
        to = std::max(0, (focus < 0 ? 0 : focus) - page + 1);
        break;
    case VK_NEXT:
        to = std::min(count - 1, (focus < 0 ? 0 : focus) + page - 1);
        break;
    default:
        return;
    }
    // Scrolls before PressAt, whose handlers may change the rows and leave the number pointing
    // elsewhere.
    scrollTo(model.index(to, 0));
    // Ctrl is not passed on, so an arrow with Ctrl selects as the plain arrow does instead of
    // toggling the row.
    PressAt(to, mods & MOD_SHIFT);
}

void ListViewImpl::keyPressEvent(QKeyEvent* e) {
    int vk = VirtualKey(e->key());
    unsigned mods = Modifiers(e->modifiers());
    if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB || vk == 0) {
        // An ignored event goes on to the parent widget.
        e->ignore(); // the dialog's own keys
        return;
    }
    Notification n;
    n.event = Event::KeyDown;
    n.key = vk;
    // The owner hears of the key before the focus moves. KeyNavigate reads the rows afresh, so the
    // handler may change them. The base class is not called, which keeps Qt's own navigation out.
    Notify(n);
    KeyNavigate(vk, mods);
}

} // namespace plat
