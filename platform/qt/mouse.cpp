// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse capture, the application's cursor, and the mouse gestures that tests
// and lumetra-cli replay through real mouse events.

#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/qt/impl.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPixmap>

namespace plat {

namespace {

unsigned MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    unsigned f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

// On the application while a dialog has the capture. It sees every event
// before its widget does, so the widget under the pointer (or the one that
// got the press) never learns of the captured mouse: the capturing window
// is the only one that sees it.
class CaptureFilter : public QObject {
public:
    explicit CaptureFilter(DialogImpl* d) : m_dialog(d) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!watched->isWidgetType())
            return false;
        // The handlers and ReleaseCapture may delete this filter: from
        // there on, nothing of it is used.
        Dialog* owner = m_dialog->owner;
        QWidget* top = m_dialog->widget;
        if (!top) {
            // The window went with its parent's.
            owner->ReleaseCapture();
            return false;
        }
        switch (e->type()) {
        case QEvent::Show: {
            // A modal window would get none of its clicks.
            auto* w = static_cast<QWidget*>(watched);
            if (w != top && w->isWindow() && w->isModal())
                owner->ReleaseCapture();
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
        }
        auto* me = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonRelease && me->button() != Qt::LeftButton)
            return true;
        QPoint p = top->mapFromGlobal(me->globalPosition()).toPoint();
        Point client{p.x(), p.y() - m_dialog->menuHeight};
        unsigned flags = MouseFlags(me->buttons(), me->modifiers());
        if (e->type() == QEvent::MouseMove)
            owner->OnMouseMove(flags, client);
        else
            owner->OnLButtonUp(flags, client);
        return true;
    }

private:
    DialogImpl* m_dialog;
};

void SendMouse(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    QPointF local(target->mapFromGlobal(global));
    QMouseEvent e(type, local, QPointF(global), button, buttons, mods);
    QApplication::sendEvent(target, &e);
}

// Where the mouse's event goes, as Qt's implicit grab has it: to the widget
// that got the press while its button is held, else to the one under the
// point.
QWidget* MouseTarget(DialogImpl* d, QPoint windowPt) {
    if (d->pressed)
        return d->pressed;
    QWidget* w = d->widget->childAt(windowPt);
    return w ? w : d->widget.data();
}

} // namespace

// ----- capture -----

void Dialog::SetCapture() {
    DialogImpl* d = m_impl.get();
    if (!HasWindow() || d->capture)
        return;
    // There is one mouse: another dialog's capture ends here.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* other = dynamic_cast<DialogWidget*>(w);
        if (other && other->impl && other->impl != d && other->impl->capture)
            other->impl->owner->ReleaseCapture();
    }
    d->capture = std::make_unique<CaptureFilter>(d);
    qApp->installEventFilter(d->capture.get());
}

void Dialog::ReleaseCapture() {
    std::unique_ptr<QObject> filter = std::move(m_impl->capture);
    if (filter)
        qApp->removeEventFilter(filter.get());
}

bool Dialog::HasCapture() const {
    return m_impl->capture != nullptr;
}

void Dialog::OnMouseMove(unsigned, Point) {}

void Dialog::OnLButtonUp(unsigned, Point) {}

// ----- cursor -----

void Dialog::SetCursorImage(const char* const* xpm, Point hotSpot) {
    if (!xpm)
        return;
    EnsureApplication();
    QPixmap image(xpm);
    if (image.isNull())
        return;
    QCursor cursor(image, hotSpot.x, hotSpot.y);
    DialogImpl* d = m_impl.get();
    // Replaced in place, so that one RestoreCursor undoes any number of
    // settings.
    if (d->cursorSet)
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
    d->cursorSet = true;
    d->cursorKey = image.cacheKey();
}

void Dialog::RestoreCursor() {
    DialogImpl* d = m_impl.get();
    if (!d->cursorSet)
        return;
    d->cursorSet = false;
    QGuiApplication::restoreOverrideCursor();
}

// The image set here is the one the application shows now (not covered by
// another's).
bool Dialog::HasCursorImage() const {
    if (!m_impl->cursorSet)
        return false;
    const QCursor* shown = QGuiApplication::overrideCursor();
    return shown && shown->pixmap().cacheKey() == m_impl->cursorKey;
}

// ----- gestures -----

void Dialog::MouseMoveTo(Point clientPt) {
    DialogImpl* d = m_impl.get();
    if (!HasWindow())
        return;
    QPoint windowPt(clientPt.x, clientPt.y + d->menuHeight);
    SendMouse(MouseTarget(d, windowPt), QEvent::MouseMove, d->widget->mapToGlobal(windowPt),
              Qt::NoButton, Qt::LeftButton, QtModifiers(d->pressedMods));
}

void Dialog::MouseReleaseAt(Point clientPt) {
    DialogImpl* d = m_impl.get();
    if (!HasWindow())
        return;
    QPoint windowPt(clientPt.x, clientPt.y + d->menuHeight);
    QWidget* target = MouseTarget(d, windowPt);
    QPoint global = d->widget->mapToGlobal(windowPt);
    Qt::KeyboardModifiers mods = QtModifiers(d->pressedMods);
    // The button is up before anything hears of it; a handler may even end
    // this dialog.
    d->pressed = nullptr;
    d->pressedMods = 0;
    SendMouse(target, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton, mods);
}

} // namespace plat
