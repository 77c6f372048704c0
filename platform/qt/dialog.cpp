// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs on QDialog: the modal loop, control handles, the window, the menu
// and the routing of commands and notifications.

#include "platform/application.h"
#include "platform/qt/impl.h"
#include "platform/user_agent.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace plat {

namespace {

// Gives a * b / c rounded to the nearest integer, halves away from zero, for a positive c. The
// product is taken in 64 bits so that it can't overflow. With 7, 6 and 4: 42 + 2 = 44, and 44 / 4
// = 11 for 10.5; with -7 it gives -11.
int MulDiv(int a, int b, int c) {
    long long v = static_cast<long long>(a) * b;
    return static_cast<int>((v + (v >= 0 ? c / 2 : -c / 2)) / c);
}

} // namespace

// No window exists yet: Create builds it, so the methods here must cope with a dialog that has
// none.
Dialog::Dialog(const DialogTemplate& tmpl, Dialog* parent)
    : m_template(tmpl), m_parent(parent), m_impl(std::make_unique<DialogImpl>()) {
    m_impl->owner = this;
}

Dialog::~Dialog() {
    DestroyWindow();
}

bool Dialog::HasWindow() const {
    return !m_impl->widget.isNull();
}

void Dialog::ShowWindow(bool show) {
    if (!HasWindow())
        return;
    QWidget* w = m_impl->widget;
    if (show)
        PutOnScreen(m_impl.get());
    w->setVisible(show);
}

// OnInitDialog may already have called EndDialog during Create. The dialog is then no longer open,
// and its stored result is returned without entering the loop.
int Dialog::RunModalLoop() {
    DialogImpl* d = m_impl.get();
    if (!HasWindow() || !d->open)
        return d->result;
    PutOnScreen(d);
    d->inLoop = true;
    d->widget->exec();
    d->inLoop = false;
    return d->result;
}

// Also run by Create when a window already exists. The result, the ids given to KeepEnabled and
// the registered handlers stay, so they outlast a rebuild of the window.
void Dialog::DestroyWindow() {
    DialogImpl* d = m_impl.get();
    ReleaseCapture();
    RestoreCursor();
    d->pressed = nullptr;
    d->pressedMods = 0;
    d->windowDisabled = false;
    d->enableWithWindow.clear();
    d->timers.clear();
    d->open = false;
    d->controls.clear();
    d->byId.clear();
    d->actions.clear();
    d->menuBar = nullptr;
    if (d->widget) {
        // Cut before the delete: the widget's event filter and close handler test this pointer and
        // must not reach the dialog while the widget is being torn down.
        d->widget->impl = nullptr;
        delete d->widget.data();
    }
}

void Dialog::EndDialog(int result) {
    DialogImpl* d = m_impl.get();
    if (!d->open)
        return;
    // Cleared before done(), so that only the first EndDialog counts and the key filter and close
    // box, which test it, send no more commands. The window itself stays until DestroyWindow, so
    // its controls can still be read after the loop.
    d->open = false;
    d->result = result;
    if (d->widget)
        d->widget->done(result);
}

bool Dialog::IsOpen() const {
    return m_impl->open && HasWindow();
}

int Dialog::GetResult() const {
    return m_impl->result;
}

int Dialog::DoModal() {
    return Agent().RunModal(*this);
}

// An unknown id gives a handle on a null control. Create registers no negative ids, and of several
// controls with one id only the first is found.
Control Dialog::Item(int id) const {
    return Control(m_impl->Find(id));
}

ListView Dialog::List(int id) const {
    ControlImpl* c = m_impl->Find(id);
    // The list pointer is set only for list view controls, so an id of another kind gives an empty
    // handle.
    return ListView(c && c->list ? c : nullptr);
}

ComboBox Dialog::Combo(int id) const {
    return ComboBox(m_impl->Find(id));
}

Edit Dialog::EditBox(int id) const {
    return Edit(m_impl->Find(id));
}

Button Dialog::Btn(int id) const {
    return Button(m_impl->Find(id));
}

ProgressBar Dialog::Progress(int id) const {
    return ProgressBar(m_impl->Find(id));
}

int Dialog::GetFocusId() const {
    if (!HasWindow())
        return 0;
    QWidget* f = m_impl->widget->focusWidget();
    // The focus may sit in a widget inside the control, such as the line edit of an editable combo
    // box, so ancestors count as well.
    for (const auto& c : m_impl->controls)
        if (f && (c->widget == f || c->widget->isAncestorOf(f)))
            return c->id;
    return 0;
}

void Dialog::SetCaption(const std::string& utf8) {
    if (HasWindow())
        m_impl->widget->setWindowTitle(QString::fromUtf8(utf8.c_str()));
}

std::string Dialog::GetCaption() const {
    return HasWindow() ? m_impl->widget->windowTitle().toUtf8().toStdString() : std::string();
}

bool DialogImpl::IsKept(const QWidget* w) const {
    for (int id : keptEnabled)
        if (ControlImpl* c = Find(id); c && w && (c->widget == w || c->widget->isAncestorOf(w)))
            return true;
    return false;
}

void Dialog::KeepEnabled(int id) {
    m_impl->keptEnabled.insert(id);
}

// With no kept controls the whole widget is switched. Otherwise the widget stays enabled, since Qt
// disables the children of a disabled parent, and its other children are switched one by one. Call
// KeepEnabled before disabling, as the choice depends on that set.
void Dialog::EnableWindow(bool enable) {
    if (!HasWindow())
        return;
    DialogImpl* d = m_impl.get();
    if (d->keptEnabled.empty()) {
        d->widget->setEnabled(enable);
        return;
    }
    // Nothing to do when the state is already as asked: enabling needs windowDisabled to be true,
    // disabling needs it to be false.
    if (enable != d->windowDisabled)
        return;
    d->windowDisabled = !enable;
    if (enable) {
        for (const QPointer<QWidget>& w : d->enableWithWindow)
            if (w)
                w->setEnabled(true);
        d->enableWithWindow.clear();
        return;
    }
    for (QObject* o : d->widget->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // A control disabled of its own stays so when the window comes back.
        if (!w || w->isWindow() || d->IsKept(w) || !w->isEnabledTo(d->widget))
            continue;
        w->setEnabled(false);
        // Only widgets disabled here are recorded, so that enabling brings back exactly these.
        d->enableWithWindow.emplace_back(w);
    }
}

bool Dialog::IsWindowEnabled() const {
    // The two ways of disabling leave different marks: the widget's own state, or windowDisabled
    // when some controls are kept.
    return HasWindow() && m_impl->widget->isEnabled() && !m_impl->windowDisabled;
}

Rect Dialog::ClientRect() const {
    if (!HasWindow())
        return {};
    // The menu bar lies inside the widget, so its height is taken off: a widget of 300 by 220 with
    // a menu of 20 gives 300 by 200.
    return {0, 0, m_impl->widget->width(), m_impl->widget->height() - m_impl->menuHeight};
}

Point Dialog::WindowSize() const {
    if (!HasWindow())
        return {};
    return {m_impl->widget->width(), m_impl->widget->height()};
}

Point Dialog::DialogUnitsToPixels(Point du) const {
    // A horizontal unit is a quarter of baseX, a vertical one an eighth of baseY. With bases 6 and
    // 13, (7, 14) becomes (11, 23), from 10.5 and 22.75.
    return {MulDiv(du.x, m_impl->baseX, 4), MulDiv(du.y, m_impl->baseY, 8)};
}

void Dialog::EnableMenuItem(int command, bool enable) {
    auto it = m_impl->actions.find(command);
    if (it != m_impl->actions.end())
        it->second->setEnabled(enable);
}

bool Dialog::IsMenuItemEnabled(int command) const {
    auto it = m_impl->actions.find(command);
    return it != m_impl->actions.end() && it->second->isEnabled();
}

std::string Dialog::GetMenuItemText(int command) const {
    auto it = m_impl->actions.find(command);
    return it == m_impl->actions.end() ? std::string() : it->second->text().toUtf8().toStdString();
}

std::string Dialog::GetMenuItemShortcut(int command) const {
    auto it = m_impl->actions.find(command);
    return it == m_impl->actions.end() ? std::string()
                                       : it->second->shortcut().toString().toStdString();
}

// The title must match the menu's text exactly, or a new menu is added at the end of the bar.
// Without a menu bar nothing happens.
void Dialog::AppendMenuItem(const std::string& menuTitleUtf8, const std::string& textUtf8,
                            int command) {
    DialogImpl* d = m_impl.get();
    if (!d->menuBar)
        return;
    QString title = QString::fromUtf8(menuTitleUtf8.c_str());
    QMenu* menu = nullptr;
    for (QAction* a : d->menuBar->actions())
        if (a->menu() && a->text() == title)
            menu = a->menu();
    if (!menu)
        menu = d->menuBar->addMenu(title);
    QAction* a = menu->addAction(QString::fromUtf8(textUtf8.c_str()));
    QObject::connect(a, &QAction::triggered, a,
                     [this, command] { OnCommand(command, Event::Clicked); });
    // A command already in the map now leads to the new item; the older item stays in its menu,
    // out of reach of the lookups by command.
    d->actions[command] = a;
}

void Dialog::SetMenuItemText(int command, const std::string& textUtf8) {
    auto it = m_impl->actions.find(command);
    if (it != m_impl->actions.end())
        it->second->setText(QString::fromUtf8(textUtf8.c_str()));
}

void Dialog::ShowMenuItem(int command, bool show) {
    auto it = m_impl->actions.find(command);
    if (it == m_impl->actions.end())
        return;
    it->second->setVisible(show);
    // A submenu with nothing to show is greyed.
    for (QObject* o : it->second->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(o);
        // Menus that sit directly on the bar are left alone; only nested ones are greyed.
        if (!menu || !menu->menuAction() || m_impl->menuBar->actions().contains(menu->menuAction()))
            continue;
        bool any = false;
        // Separators don't count, so a submenu left with nothing else is greyed.
        for (QAction* a : menu->actions())
            any = any || (a->isVisible() && !a->isSeparator());
        menu->menuAction()->setEnabled(any);
    }
}

bool Dialog::IsMenuItemVisible(int command) const {
    auto it = m_impl->actions.find(command);
    return it != m_impl->actions.end() && it->second->isVisible();
}

void Dialog::RedrawMenuBar() {
    if (m_impl->menuBar)
        m_impl->menuBar->update();
}

bool Dialog::ChooseMenuItem(int command) {
    auto it = m_impl->actions.find(command);
    if (it == m_impl->actions.end() || !it->second->isEnabled() || !it->second->isVisible() ||
        !IsWindowEnabled())
        return false;
    // Runs OnCommand through the triggered signal before returning, so the handler has finished
    // when the caller gets true.
    it->second->trigger();
    return true;
}

// The events go through QApplication, so the window's key filter sees them as it does real keys,
// with PreTranslateKey, Enter and Escape handled there.
void Dialog::PressKey(int vk, unsigned modifiers) {
    if (!HasWindow())
        return;
    QWidget* target = m_impl->widget->focusWidget();
    if (!target)
        target = m_impl->widget;
    // The press may run a command that destroys the target; the release is then left out.
    QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, QtKey(vk), QtModifiers(modifiers));
    QApplication::sendEvent(target, &press);
    if (guard) {
        QKeyEvent release(QEvent::KeyRelease, QtKey(vk), QtModifiers(modifiers));
        QApplication::sendEvent(guard.data(), &release);
    }
}

void Dialog::CloseBox() {
    // closeEvent ignores the close and sends IDCANCEL instead, so the window goes only if that
    // command's handler ends the dialog.
    if (HasWindow())
        m_impl->widget->close();
}

bool Dialog::OnInitDialog() {
    return true;
}

// Registered handlers come first, so one set for IDOK or IDCANCEL replaces OnOK or OnCancel. False
// means that nobody took the command.
bool Dialog::OnCommand(int id, Event) {
    auto it = m_commands.find(id);
    if (it != m_commands.end()) {
        auto handler = it->second; // a handler may replace the map's entries
        handler();
        return true;
    }
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

long Dialog::OnNotify(const Notification& n) {
    auto it = m_notifications.find({n.id, n.event});
    if (it == m_notifications.end())
        return 0;
    // Copied, as in OnCommand, so that the handler may register another in its own place while it
    // runs.
    auto handler = it->second;
    return handler(n);
}

void Dialog::OnOK() {
    EndDialog(IDOK);
}

void Dialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// The key filter asks this before it handles Enter and Escape; an override that returns true
// swallows the key.
bool Dialog::PreTranslateKey(int, unsigned) {
    return false;
}

void Dialog::OnClicked(int id, std::function<void()> handler) {
    m_commands[id] = std::move(handler);
}

void Dialog::OnMenu(int command, std::function<void()> handler) {
    // Shares one map with OnClicked, so a button and a menu item with the same number run the same
    // handler, the last one set.
    m_commands[command] = std::move(handler);
}

void Dialog::OnNotification(int id, Event event, std::function<long(const Notification&)> handler) {
    m_notifications[{id, event}] = std::move(handler);
}

} // namespace plat
