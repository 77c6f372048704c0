// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons, edits, combo boxes, progress bars and statics on Qt widgets.

#include "platform/qt/impl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace plat {

namespace {

// Operations find the Qt widget behind their handle, cast it to the class they need and do
// nothing, or return a neutral value, when the handle or the cast gives null. LineEditOf lets a
// plain edit and the edit part of a combo box share the code for text, limit and cursor. Calls
// standing for the program's choice in a combo block its signals, while those standing for a
// user's act leave a disabled control alone and raise what a real gesture would. EditValidator
// carries the typing limit, and the functions at the end translate keys and modifiers between Qt's
// codes and the VK_ and MOD_ values.
QLineEdit* LineEditOf(const ControlImpl* c) {
    if (!c)
        return nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(c->widget))
        return e;
    if (auto* cb = qobject_cast<QComboBox*>(c->widget))
        return cb->lineEdit();
    return nullptr;
}

} // namespace

// ----- any control -----

int Control::Id() const {
    return m_impl ? m_impl->id : 0;
}

namespace {

// Needs a non-null c, which the callers check. The line edit is asked first, so an editable combo
// gives what was typed and only one without an edit part falls through to its current item.
QString WidgetText(const ControlImpl* c) {
    QWidget* w = c->widget;
    if (auto* e = LineEditOf(c))
        return e->text();
    if (auto* cb = qobject_cast<QComboBox*>(w))
        return cb->currentText();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    // Undoes the doubling SetWidgetText does, so a format of "50%%" reads back as "50%"; a bar
    // whose text is switched off reads as empty.
    if (auto* p = qobject_cast<QProgressBar*>(w))
        return p->isTextVisible() ? p->format().replace(QStringLiteral("%%"), QStringLiteral("%"))
                                  : QString();
    return {};
}

void SetWidgetText(ControlImpl* c, const QString& t) {
    QWidget* w = c->widget;
    if (auto* e = LineEditOf(c)) {
        // Setting the text a field already holds must not move the cursor of
        // someone typing in it; a new text keeps the cursor where it was.
        if (e->text() == t)
            return;
        // Taken before setText, which moves the cursor to the end. A cursor at 7 goes to 4 when
        // the new text has only four characters.
        int cursor = e->cursorPosition();
        e->setText(t);
        e->setCursorPosition(std::min(cursor, static_cast<int>(t.size())));
    } else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(t);
    else if (auto* p = qobject_cast<QProgressBar*>(w)) {
        // Drawn on the bar as it is: a '%' of the text is no placeholder.
        p->setFormat(QString(t).replace(QStringLiteral("%"), QStringLiteral("%%")));
        p->setTextVisible(!t.isEmpty());
    }
}

} // namespace

std::string Control::GetText() const {
    return m_impl ? ToBytes(WidgetText(m_impl)) : std::string();
}

void Control::SetText(const std::string& bytes) {
    if (m_impl)
        SetWidgetText(m_impl, FromBytes(bytes));
}

std::string Control::GetTextUtf8() const {
    return m_impl ? WidgetText(m_impl).toUtf8().toStdString() : std::string();
}

void Control::SetTextUtf8(const std::string& utf8) {
    if (m_impl)
        SetWidgetText(m_impl, QString::fromUtf8(utf8.c_str()));
}

void Control::Enable(bool enable) {
    if (!m_impl)
        return;
    // While the window is disabled the control keeps the state asked for
    // until the window is enabled again.
    DialogImpl* d = m_impl->owner ? m_impl->owner->Impl() : nullptr;
    // A control listed in keptEnabled skips the deferral and changes at once, even while the rest
    // of the window is disabled.
    if (d && d->windowDisabled && !d->keptEnabled.count(m_impl->id)) {
        auto& later = d->enableWithWindow;
        // Dropping any earlier entry first keeps the widget in the list at most once and makes the
        // last request win: Enable(true) followed by Enable(false) leaves it out.
        later.erase(std::remove(later.begin(), later.end(), m_impl->widget), later.end());
        if (enable)
            later.push_back(m_impl->widget);
        return;
    }
    m_impl->widget->setEnabled(enable);
}

bool Control::IsEnabled() const {
    // This is the widget's present state, so a request that Enable has put off until the window is
    // enabled does not show here yet.
    return m_impl && m_impl->widget->isEnabled();
}

void Control::Show(bool show) {
    if (m_impl)
        m_impl->widget->setVisible(show);
}

bool Control::IsVisible() const {
    // isVisible would be false for every control of a window that is not shown; isHidden tells
    // only whether the control itself was hidden.
    return m_impl && !m_impl->widget->isHidden();
}

void Control::SetFocus() {
    if (m_impl)
        m_impl->widget->setFocus(Qt::OtherFocusReason);
}

bool Control::HasFocus() const {
    if (!m_impl)
        return false;
    // The window remembers its focus widget even while it is not the active window, so this works
    // without real keyboard focus. Focus on a child inside the control counts as the control's
    // own.
    QWidget* f = m_impl->widget->window()->focusWidget();
    return f && (f == m_impl->widget || m_impl->widget->isAncestorOf(f));
}

Rect Control::WindowRect() const {
    if (!m_impl)
        return {};
    QWidget* w = m_impl->widget;
    QWidget* top = w->window();
    // mapTo counts from the top of the whole window, menu included, while client coordinates start
    // below the menu. With a menu 20 high, a control at y 50 and 25 high gets top 30 and bottom
    // 55; right and bottom lie just past the last pixel.
    QPoint tl = w->mapTo(top, QPoint(0, 0));
    int menu = m_impl->owner && m_impl->owner->Impl() ? m_impl->owner->Impl()->menuHeight : 0;
    return {tl.x(), tl.y() - menu, tl.x() + w->width(), tl.y() - menu + w->height()};
}

// ----- buttons -----

bool Button::GetCheck() const {
    auto* b = m_impl ? qobject_cast<QAbstractButton*>(m_impl->widget) : nullptr;
    return b && b->isChecked();
}

void Button::SetCheck(bool checked) {
    // setChecked does not emit clicked, so a tick set by the program does not look like a user's
    // click.
    auto* b = m_impl ? qobject_cast<QAbstractButton*>(m_impl->widget) : nullptr;
    if (!b)
        return;
    QButtonGroup* group = b->group();
    if (!checked && group && group->exclusive() && b->isChecked()) {
        // An exclusive group refuses to untick its ticked button.
        group->setExclusive(false);
        b->setChecked(false);
        // Turning exclusivity back on ticks nothing by itself, so the group stays with no button
        // ticked until the next choice.
        group->setExclusive(true);
        return;
    }
    b->setChecked(checked);
}

void Button::Click() {
    // QAbstractButton::click does nothing on a disabled button and toggles a checkable one before
    // it emits clicked.
    if (auto* b = m_impl ? qobject_cast<QAbstractButton*>(m_impl->widget) : nullptr)
        b->click();
}

// ----- edits -----

EditValidator::EditValidator(QLineEdit* edit, bool digits)
    : QValidator(edit), digitsOnly(digits), knownLength(static_cast<int>(edit->text().size())) {
    // textChanged also fires for texts set by the program, so knownLength follows these too, and
    // validate can compare a proposed text with the length of the one before it. With the
    // validator as context, the connection ends when it is destroyed.
    QObject::connect(edit, &QLineEdit::textChanged, this,
                     [this](const QString& t) { knownLength = static_cast<int>(t.size()); });
}

QValidator::State EditValidator::validate(QString& input, int&) const {
    if (digitsOnly)
        for (QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
    // A text over the limit is refused only when it also grows. With limit 5 and a program-set
    // text of 8 characters, a change to 7 or to another 8 is accepted and one to 9 is refused.
    if (limit > 0 && input.size() > limit && input.size() > knownLength)
        return Invalid;
    return Acceptable;
}

// Gives the edit's EditValidator, making one without the digits rule when there is none. The edit
// is its parent and so deletes it; a validator of another class is replaced.
EditValidator* ValidatorOf(QLineEdit* edit) {
    if (auto* v = dynamic_cast<EditValidator*>(const_cast<QValidator*>(edit->validator())))
        return v;
    auto* v = new EditValidator(edit, false);
    edit->setValidator(v);
    return v;
}

void Edit::SetLimitText(int chars) {
    // Zero and negative values both mean no limit. Text already in the field is not cut.
    if (auto* e = LineEditOf(m_impl))
        ValidatorOf(e)->limit = chars > 0 ? chars : 0;
}

int Edit::GetLimitText() const {
    QLineEdit* e = LineEditOf(m_impl);
    // Only looks, unlike ValidatorOf: asking for the limit must not install a validator.
    auto* v = e ? dynamic_cast<const EditValidator*>(e->validator()) : nullptr;
    return v ? v->limit : 0;
}

void Edit::Type(const std::string& bytes) {
    QLineEdit* e = LineEditOf(m_impl);
    if (!e || !e->isEnabled())
        return;
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    // validate accepts or refuses a text whole and never shortens it, so the cut has to come
    // before the insertion: with limit 5, "1234567" goes in as "12345".
    QString text = FromBytes(bytes);
    // As much as the limit leaves room for, as a paste over the whole text.
    if (int limit = GetLimitText(); limit > 0 && text.size() > limit)
        text.truncate(limit);
    e->insert(text); // raises textEdited, as typing does
}

void Edit::TypeKeys(const std::string& bytes) {
    QLineEdit* e = LineEditOf(m_impl);
    if (!e || !e->isEnabled())
        return;
    e->setFocus(Qt::OtherFocusReason);
    // sendEvent runs the handlers before it returns, and one of them may destroy or disable the
    // edit. The guard turns null on destruction and is therefore checked before each event.
    QPointer<QLineEdit> guard(e);
    for (unsigned char byte : bytes) {
        if (!guard || !guard->isEnabled())
            return;
        // Each byte becomes the character with the same code, so 0xE9 is typed as U+00E9.
        QChar ch(static_cast<char16_t>(byte));
        // Qt's letter keys have the codes of the capitals: 'a' (0x61) gives 0x41, which is Key_A,
        // while the event's text keeps the small letter.
        int key = byte >= 0x20 && byte != 0x7F ? static_cast<int>(ch.toUpper().unicode())
                                               : static_cast<int>(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(guard.data(), &press);
        if (!guard)
            return;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(guard.data(), &release);
    }
}

void Edit::PressDelete() {
    QLineEdit* e = LineEditOf(m_impl);
    if (!e || !e->isEnabled())
        return;
    e->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(e, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(e, &release);
}

int Edit::GetCursor() const {
    QLineEdit* e = LineEditOf(m_impl);
    return e ? e->cursorPosition() : 0;
}

void Edit::SetSel(int start, int end) {
    QLineEdit* e = LineEditOf(m_impl);
    if (!e)
        return;
    int n = static_cast<int>(e->text().size());
    // A negative start selects nothing: it clears the selection and puts the cursor at the end,
    // whatever end is.
    if (start < 0) {
        e->deselect();
        e->setCursorPosition(n);
        return;
    }
    // Start is limited first because clamp requires its lower bound not to exceed the upper. In a
    // text of 5 characters, SetSel(2, 9) selects 3 characters from position 2, and SetSel(8, 9)
    // becomes an empty range at 5.
    start = std::min(start, n);
    end = end < 0 ? n : std::clamp(end, start, n);
    e->setSelection(start, end - start);
}

// ----- combo boxes -----

namespace {

QComboBox* ComboOf(const ControlImpl* c) {
    return c ? qobject_cast<QComboBox*>(c->widget) : nullptr;
}

} // namespace

void ComboBox::ResetContent() {
    if (auto* cb = ComboOf(m_impl)) {
        // Blocks the combo's own signals only; its line edit is a separate object and still emits.
        QSignalBlocker block(cb);
        cb->clear();
        if (cb->isEditable())
            cb->setEditText(QString());
    }
}

int ComboBox::AddString(const std::string& bytes) {
    auto* cb = ComboOf(m_impl);
    if (!cb)
        return -1;
    QSignalBlocker block(cb);
    // Read before addItem, because Qt makes the first item added to an empty combo current and
    // copies its text into the edit field.
    QString keep = cb->isEditable() ? cb->currentText() : QString();
    int selBefore = cb->currentIndex();
    cb->addItem(FromBytes(bytes));
    // An added string neither selects itself nor replaces the edit text.
    if (selBefore < 0) {
        cb->setCurrentIndex(-1);
        if (cb->isEditable() && cb->currentText() != keep)
            cb->setEditText(keep);
    }
    return cb->count() - 1;
}

int ComboBox::InsertString(int index, const std::string& bytes) {
    auto* cb = ComboOf(m_impl);
    if (!cb)
        return -1;
    // An index outside the items appends instead of failing: with 3 items, both -1 and 3 add at
    // the end and return 3.
    if (index < 0 || index >= cb->count())
        return AddString(bytes);
    QSignalBlocker block(cb);
    QString keep = cb->isEditable() ? cb->currentText() : QString();
    int selBefore = cb->currentIndex();
    cb->insertItem(index, FromBytes(bytes));
    // When an item was selected, Qt keeps it selected as its index shifts, so only the case
    // without a selection has to be put back.
    if (selBefore < 0) {
        cb->setCurrentIndex(-1);
        if (cb->isEditable() && cb->currentText() != keep)
            cb->setEditText(keep);
    }
    return index;
}

int ComboBox::DeleteString(int index) {
    auto* cb = ComboOf(m_impl);
    if (!cb || index < 0 || index >= cb->count())
        return -1;
    QSignalBlocker block(cb);
    QLineEdit* e = cb->isEditable() ? cb->lineEdit() : nullptr;
    QString keep = e ? e->text() : QString();
    int cursor = e ? e->cursorPosition() : 0;
    // Must be known before removeItem, after which Qt has already moved the selection to a
    // neighbouring item.
    bool wasCurrent = cb->currentIndex() == index;
    cb->removeItem(index);
    // Deleting the selected item leaves no item selected; the edit field
    // keeps what the user typed, cursor included.
    if (wasCurrent)
        cb->setCurrentIndex(-1);
    // The text differs when the change of selection overwrote the field. setText leaves the cursor
    // at the end, hence the restore after it.
    if (e && e->text() != keep) {
        e->setText(keep);
        e->setCursorPosition(cursor);
    }
    return cb->count();
}

int ComboBox::GetCount() const {
    auto* cb = ComboOf(m_impl);
    return cb ? cb->count() : 0;
}

int ComboBox::GetCurSel() const {
    auto* cb = ComboOf(m_impl);
    return cb ? cb->currentIndex() : -1;
}

void ComboBox::SetCurSel(int index) {
    if (auto* cb = ComboOf(m_impl)) {
        QSignalBlocker block(cb);
        // An index past the last item selects nothing, just as -1 does.
        cb->setCurrentIndex(index >= 0 && index < cb->count() ? index : -1);
        if (index < 0 && cb->isEditable())
            cb->setEditText(QString());
    }
}

std::string ComboBox::GetLBText(int index) const {
    auto* cb = ComboOf(m_impl);
    return cb && index >= 0 && index < cb->count() ? ToBytes(cb->itemText(index)) : std::string();
}

void ComboBox::Choose(int index) {
    auto* cb = ComboOf(m_impl);
    if (!cb || !cb->isEnabled() || index < 0 || index >= cb->count())
        return;
    cb->setFocus(Qt::OtherFocusReason);
    {
        // The inner scope ends the blocking before the emit below, which would otherwise be
        // swallowed. The combo's currentIndexChanged stays unheard, and activated is raised even
        // when the item was already the current one.
        QSignalBlocker block(cb);
        cb->setCurrentIndex(index);
    }
    emit cb->activated(index); // what a choice from the drop-down raises
}

void ComboBox::Type(const std::string& bytes) {
    auto* cb = ComboOf(m_impl);
    if (!cb || !cb->isEditable() || !cb->isEnabled())
        return;
    // The insertion over the selected text makes the line edit emit textEdited, which setEditText
    // would not. Unlike Edit::Type, nothing is cut to a limit first.
    QLineEdit* e = cb->lineEdit();
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    e->insert(FromBytes(bytes));
}

// ----- progress bars -----

void ProgressBar::SetRange(int low, int high) {
    if (auto* p = m_impl ? qobject_cast<QProgressBar*>(m_impl->widget) : nullptr)
        p->setRange(low, high);
}

void ProgressBar::SetPos(int pos) {
    // QProgressBar ignores a value outside its range, so SetRange has to come before positions
    // that need the new range.
    if (auto* p = m_impl ? qobject_cast<QProgressBar*>(m_impl->widget) : nullptr)
        p->setValue(pos);
}

int ProgressBar::GetPos() const {
    auto* p = m_impl ? qobject_cast<QProgressBar*>(m_impl->widget) : nullptr;
    return p ? p->value() : 0;
}

// ----- keys -----

int VirtualKey(int k) {
    // Letters, digits and F1 to F12 are consecutive in both code sets, so an offset is enough:
    // Key_F5 gives VK_F1 + 4. A key with no counterpart gives 0.
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return VK_F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; here it becomes a plain VK_TAB, and the Shift has
    // to be read from the modifiers.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

// The reverse of VirtualKey, except where that merges two keys: the keypad's Key_Enter becomes
// VK_RETURN and comes back as Key_Return, and Key_Backtab comes back as Key_Tab. Unknown codes
// give Key_unknown, not 0.
int QtKey(int vk) {
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9')
        return Qt::Key_0 + (vk - '0');
    if (vk >= VK_F1 && vk < VK_F1 + 12)
        return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_SHIFT:
        return Qt::Key_Shift;
    case VK_CONTROL:
        return Qt::Key_Control;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_END:
        return Qt::Key_End;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_UP:
        return Qt::Key_Up;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_DELETE:
        return Qt::Key_Delete;
    default:
        return Qt::Key_unknown;
    }
}

// Only Shift and Control are carried over; other modifiers, such as Alt or the keypad flag, are
// dropped.
unsigned Modifiers(Qt::KeyboardModifiers m) {
    unsigned r = 0;
    if (m & Qt::ShiftModifier)
        r |= MOD_SHIFT;
    if (m & Qt::ControlModifier)
        r |= MOD_CONTROL;
    return r;
}

Qt::KeyboardModifiers QtModifiers(unsigned m) {
    Qt::KeyboardModifiers r = Qt::NoModifier;
    if (m & MOD_SHIFT)
        r |= Qt::ShiftModifier;
    if (m & MOD_CONTROL)
        r |= Qt::ControlModifier;
    return r;
}

} // namespace plat
