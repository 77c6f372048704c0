// List views on a table view of our own rows: selection and focus live in
// the rows' state bits (not in Qt's selection model), so that every change
// raises its notification synchronously and travels with a row exchange.

#include "platform/qt/impl.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <cstring>

namespace plat {

// ----- model -----

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows.size()))
        return {};
    const Row& r = rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: {
        auto col = static_cast<std::size_t>(index.column());
        return col < r.cells.size() ? FromBytes(r.cells[col]) : QString();
    }
    case Qt::BackgroundRole:
        if (r.state & LVIS_SELECTED)
            return QApplication::palette().brush(QPalette::Active, QPalette::Highlight);
        return {};
    case Qt::ForegroundRole:
        if (r.state & LVIS_SELECTED)
            return QApplication::palette().brush(QPalette::Active, QPalette::HighlightedText);
        return {};
    default:
        return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(headers.size()))
        return FromBytes(headers[static_cast<std::size_t>(section)]);
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

void ListModel::InsertRow(int row, Row r) {
    beginInsertRows(QModelIndex(), row, row);
    rows.insert(rows.begin() + row, std::move(r));
    endInsertRows();
}

void ListModel::RemoveRow(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    rows.erase(rows.begin() + row);
    endRemoveRows();
}

void ListModel::Clear() {
    beginResetModel();
    rows.clear();
    endResetModel();
}

void ListModel::InsertColumn(int col, const std::string& header) {
    beginInsertColumns(QModelIndex(), col, col);
    headers.insert(headers.begin() + col, header);
    for (Row& r : rows)
        if (static_cast<std::size_t>(col) <= r.cells.size())
            r.cells.insert(r.cells.begin() + col, std::string());
    endInsertColumns();
}

void ListModel::CellChanged(int row, int col) {
    QModelIndex i = index(row, col);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

void ListModel::RowChanged(int row) {
    if (headers.empty())
        return;
    emit dataChanged(index(row, 0), index(row, static_cast<int>(headers.size()) - 1));
}

// ----- view -----

ListViewImpl::ListViewImpl(ControlImpl* c, QWidget* parent) : QTableView(parent), ctl(c) {
    setModel(&model);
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
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(1);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        Notification n;
        n.event = Event::ColumnClick;
        n.subItem = col;
        Notify(n);
    });
}

void ListViewImpl::Notify(Notification n) {
    n.id = ctl->id;
    if (ctl->owner)
        ctl->owner->OnNotify(n);
}

void ListViewImpl::Sync() {
    executeDelayedItemsLayout();
    updateGeometries();
}

int ListViewImpl::RowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

int ListViewImpl::HeaderHeight() const {
    return horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
}

int ListViewImpl::HitRow(QPoint vp) const {
    if (vp.x() < 0 || vp.y() < 0 || vp.x() >= viewport()->width() || vp.y() >= viewport()->height())
        return -1;
    int col = columnAt(vp.x());
    if (col < 0)
        return -1;
    return rowAt(vp.y());
}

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
    std::uint32_t taking = now & ~old & exclusive;
    if (taking) {
        for (int r = 0; r < count; ++r) {
            if (r == row)
                continue;
            std::uint32_t s = model.rows[static_cast<std::size_t>(r)].state;
            if (s & taking)
                ApplyState(r, 0, taking);
            count = static_cast<int>(model.rows.size());
        }
        if (row >= count)
            return false;
        old = model.rows[static_cast<std::size_t>(row)].state;
        now = (old & ~mask) | (state & mask);
    }
    if (now == old)
        return true;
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
        int from = anchor >= 0 && anchor < count ? anchor : row;
        int lo = std::min(from, row), hi = std::max(from, row);
        if (!(mods & MOD_CONTROL))
            for (int r = 0; r < static_cast<int>(model.rows.size()); ++r)
                if (r < lo || r > hi)
                    ApplyState(r, 0, LVIS_SELECTED);
        for (int r = lo; r <= hi && r < static_cast<int>(model.rows.size()); ++r)
            ApplyState(r, LVIS_SELECTED, LVIS_SELECTED);
        ApplyState(row, LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (multi && (mods & MOD_CONTROL)) {
        std::uint32_t s = model.rows[static_cast<std::size_t>(row)].state;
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
    m_pressed = e->button() == Qt::LeftButton;
    m_dragStarted = false;
    PressAt(m_pressRow, Modifiers(e->modifiers()));
}

void ListViewImpl::mouseMoveEvent(QMouseEvent* e) {
    if (!m_pressed || m_dragStarted || m_pressRow < 0)
        return;
    if ((e->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
    m_dragStarted = true;
    Notification n;
    n.event = Event::BeginDrag;
    n.item = m_pressRow;
    QPoint p = viewport()->mapTo(this, m_pressPos);
    n.point = {p.x(), p.y()};
    Notify(n);
}

void ListViewImpl::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (m_dragStarted)
        return;
    Notification n;
    n.event = Event::Click;
    QPoint vp = e->position().toPoint();
    n.item = HitRow(vp);
    QPoint p = viewport()->mapTo(this, vp);
    n.point = {p.x(), p.y()};
    Notify(n);
}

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
    Sync();
    auto count = static_cast<int>(model.rows.size());
    if (count == 0)
        return;
    int focus = -1;
    for (int r = 0; r < count; ++r)
        if (model.rows[static_cast<std::size_t>(r)].state & LVIS_FOCUSED)
            focus = r;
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
    scrollTo(model.index(to, 0));
    PressAt(to, mods & MOD_SHIFT);
}

void ListViewImpl::keyPressEvent(QKeyEvent* e) {
    int vk = VirtualKey(e->key());
    unsigned mods = Modifiers(e->modifiers());
    if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB || vk == 0) {
        e->ignore(); // the dialog's own keys
        return;
    }
    Notification n;
    n.event = Event::KeyDown;
    n.key = vk;
    Notify(n);
    if (vk == 'A' && (mods & MOD_CONTROL) && !(ctl->styles & style::SINGLE_SEL)) {
        for (int r = 0; r < static_cast<int>(model.rows.size()); ++r)
            ApplyState(r, LVIS_SELECTED, LVIS_SELECTED);
        return;
    }
    KeyNavigate(vk, mods);
}

// ----- handle -----

ListView::ListView(ControlImpl* impl) : Control(impl) {}

ListViewImpl* ListView::Lv() const {
    return m_impl ? m_impl->list : nullptr;
}

int ListView::InsertColumn(int col, const std::string& header, int widthPx) {
    ListViewImpl* lv = Lv();
    if (!lv)
        return -1;
    int n = static_cast<int>(lv->model.headers.size());
    col = std::clamp(col, 0, n);
    lv->model.InsertColumn(col, header);
    lv->setColumnWidth(col, widthPx);
    return col;
}

int ListView::GetHeaderItemCount() const {
    ListViewImpl* lv = Lv();
    return lv ? static_cast<int>(lv->model.headers.size()) : 0;
}

int ListView::GetColumnWidth(int col) const {
    ListViewImpl* lv = Lv();
    return lv && col >= 0 && col < GetHeaderItemCount() ? lv->columnWidth(col) : 0;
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

int ListView::InsertItem(int row, const std::string& text) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0)
        return -1;
    int n = static_cast<int>(lv->model.rows.size());
    row = std::min(row, n);
    ListModel::Row r;
    r.cells.resize(std::max<std::size_t>(1, lv->model.headers.size()));
    r.cells[0] = text;
    lv->model.InsertRow(row, std::move(r));
    if (lv->anchor >= row)
        ++lv->anchor;
    return row;
}

bool ListView::DeleteItem(int row) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount())
        return false;
    lv->model.RemoveRow(row);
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
    return true;
}

std::string ListView::GetItemText(int row, int col) const {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount() || col < 0)
        return {};
    const auto& cells = lv->model.rows[static_cast<std::size_t>(row)].cells;
    return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)]
                                                        : std::string();
}

std::string ListView::GetItemText(int row, int col, int bufferSize) const {
    std::string s = GetItemText(row, col);
    if (bufferSize <= 0)
        return {};
    if (s.size() > static_cast<std::size_t>(bufferSize - 1))
        s.resize(static_cast<std::size_t>(bufferSize - 1));
    return s;
}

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
    lv->model.CellChanged(row, col);
    if (col == 0) {
        // The label is the item's own text: its change is an item change.
        Notification n;
        n.event = Event::ItemChanged;
        n.item = row;
        n.changed = LVIF_TEXT;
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

std::uint32_t ListView::GetItemState(int row, std::uint32_t mask) const {
    ListViewImpl* lv = Lv();
    return lv && row >= 0 && row < GetItemCount()
               ? lv->model.rows[static_cast<std::size_t>(row)].state & mask
               : 0;
}

bool ListView::SetItemState(int row, std::uint32_t state, std::uint32_t mask) {
    ListViewImpl* lv = Lv();
    if (!lv)
        return false;
    if (row == -1) {
        bool ok = true;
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
    return static_cast<int>(std::count_if(lv->model.rows.begin(), lv->model.rows.end(),
                                          [](const auto& r) { return r.state & LVIS_SELECTED; }));
}

int ListView::GetNextSelected(int after) const {
    ListViewImpl* lv = Lv();
    if (!lv)
        return -1;
    for (int r = std::max(0, after + 1); r < GetItemCount(); ++r)
        if (lv->model.rows[static_cast<std::size_t>(r)].state & LVIS_SELECTED)
            return r;
    return -1;
}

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
    return lv->verticalScrollBar()->value();
}

int ListView::GetCountPerPage() const {
    ListViewImpl* lv = Lv();
    if (!lv)
        return 0;
    lv->Sync();
    return lv->viewport()->height() / std::max(1, lv->RowHeight());
}

bool ListView::IsLastFullyVisible(int row) const {
    return row >= 0 && row < GetItemCount() && row == GetTopIndex() + GetCountPerPage() - 1;
}

bool ListView::EnsureVisible(int row) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount())
        return false;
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
    if (dyPx)
        ScrollLines(dyPx / std::max(1, lv->RowHeight()));
}

int ListView::GetRowHeight() const {
    ListViewImpl* lv = Lv();
    return lv ? lv->RowHeight() : 0;
}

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
    int x0 = tl.x() - lv->horizontalScrollBar()->value();
    return {x0, tl.y(), x0 + w, tl.y() + lv->rowHeight(row)};
}

int ListView::HitTest(Point pt) const {
    ListViewImpl* lv = Lv();
    if (!lv)
        return -1;
    lv->Sync();
    QPoint vp = lv->viewport()->mapFrom(lv, QPoint(pt.x, pt.y));
    return lv->HitRow(vp);
}

namespace {

void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods) {
    QPointF local(pos);
    QPointF global(target->mapToGlobal(pos));
    QMouseEvent e(type, local, global, Qt::LeftButton, buttons, mods);
    QApplication::sendEvent(target, &e);
}

void SendClick(QWidget* vp, QPoint pos, Qt::KeyboardModifiers mods, bool twice) {
    SendMouse(vp, QEvent::MouseButtonPress, pos, Qt::LeftButton, mods);
    SendMouse(vp, QEvent::MouseButtonRelease, pos, Qt::NoButton, mods);
    if (twice) {
        SendMouse(vp, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, mods);
        SendMouse(vp, QEvent::MouseButtonRelease, pos, Qt::NoButton, mods);
    }
}

QPoint RowPoint(ListViewImpl* lv, int row) {
    lv->scrollTo(lv->model.index(row, 0), QAbstractItemView::EnsureVisible);
    int y = lv->rowViewportPosition(row) + lv->rowHeight(row) / 2;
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

void ListView::DoubleClickRow(int row) {
    ListViewImpl* lv = Lv();
    if (!lv || row < 0 || row >= GetItemCount())
        return;
    lv->Sync();
    SendClick(lv->viewport(), RowPoint(lv, row), Qt::NoModifier, true);
}

void ListView::ClickBeside() {
    ListViewImpl* lv = Lv();
    if (!lv)
        return;
    lv->Sync();
    QWidget* vp = lv->viewport();
    int n = GetItemCount();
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
