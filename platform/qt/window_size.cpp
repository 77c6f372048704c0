// The size of a resizable window: its controls following the window, and
// the window fitted to its screen when it is first shown there.

#include "platform/qt/impl.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace plat {

namespace {

int Share(int extra, int percent) {
    const int v = extra * percent;
    return (v + (v >= 0 ? 50 : -50)) / 100;
}

QScreen* ScreenOf(const QWidget* w) {
    QScreen* s = w ? w->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

// The frame around the client area; before the window manager has framed
// the window it is estimated from the style's title bar.
QMargins FrameOf(const QWidget* w) {
    const QRect frame = w->frameGeometry();
    const QRect inner = w->geometry();
    QMargins m(inner.left() - frame.left(), inner.top() - frame.top(),
               frame.right() - inner.right(), frame.bottom() - inner.bottom());
    if (m.isNull()) {
        const int title = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
        const int border = 4;
        m = QMargins(border, std::max(title, 24) + border, border, border);
    }
    return m;
}

} // namespace

void PutOnScreen(DialogImpl* d) {
    QWidget* w = d->widget;
    if (!w)
        return;
    if (w->testAttribute(Qt::WA_DontShowOnScreen)) {
        w->hide();
        w->setAttribute(Qt::WA_DontShowOnScreen, false);
    }
    d->FitToScreen();
}

void DialogImpl::LayOut() {
    if (!widget || !resizable)
        return;
    const int dx = widget->width() - templateSize.width();
    const int dy = widget->height() - templateSize.height();
    for (const auto& c : controls) {
        const QRect& p = c->placed;
        const int left = p.left() + Share(dx, c->grow.left);
        const int top = p.top() + Share(dy, c->grow.top);
        const int right = p.left() + p.width() + Share(dx, c->grow.right);
        const int bottom = p.top() + p.height() + Share(dy, c->grow.bottom);
        c->widget->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
    }
    if (menuBar)
        menuBar->setGeometry(0, 0, widget->width(), menuHeight);
}

void DialogImpl::FitToScreen() {
    if (!widget || !resizable || fitted)
        return;
    fitted = true;
    const QRect area = ScreenOf(widget)->availableGeometry();
    const QMargins m = FrameOf(widget);
    const QSize room(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
    // On a small screen (or at a large scale) the smallest size gives way,
    // down to half the template's, below which the controls would overlap.
    const QSize least = templateSize / 2;
    widget->setMinimumSize(templateSize.boundedTo(room).expandedTo(least));
    widget->resize(widget->size().boundedTo(room).expandedTo(widget->minimumSize()));
    // Kept whole on the screen, where it was put or else centred.
    QRect frame(widget->pos(), widget->size().grownBy(m));
    if (!placedByProgram)
        frame.moveCenter(area.center());
    frame.moveLeft(std::clamp(frame.left(), area.left(),
                              std::max(area.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::clamp(frame.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - frame.height())));
    widget->move(frame.topLeft());
}

void DialogWidget::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (impl)
        impl->LayOut();
}

// ----- handle -----

void Dialog::ResizeWindow(Point size) {
    if (!HasWindow())
        return;
    QWidget* w = m_impl->widget;
    w->resize(QSize(size.x, size.y).expandedTo(w->minimumSize()).boundedTo(w->maximumSize()));
}

Point Dialog::MinimumWindowSize() const {
    if (!HasWindow())
        return {};
    const QSize s = m_impl->widget->minimumSize();
    return {s.width(), s.height()};
}

void Dialog::MoveWindow(Point topLeft) {
    if (!HasWindow())
        return;
    m_impl->placedByProgram = true;
    m_impl->widget->move(topLeft.x, topLeft.y);
}

Point Dialog::WindowPos() const {
    if (!HasWindow())
        return {};
    const QPoint p = m_impl->widget->pos();
    return {p.x(), p.y()};
}

Rect Dialog::FrameRect() const {
    if (!HasWindow())
        return {};
    const QWidget* w = m_impl->widget;
    const QRect r(w->pos(), w->size().grownBy(FrameOf(w)));
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Rect Dialog::ScreenArea() const {
    const QRect a = ScreenOf(HasWindow() ? m_impl->widget.data() : nullptr)->availableGeometry();
    return {a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
}

} // namespace plat
