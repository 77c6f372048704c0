// SPDX-License-Identifier: GPL-3.0-or-later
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
        // Generous, as window managers' title bars go.
        const int title = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
        const int border = 6;
        m = QMargins(border, std::max(title, 32) + border, border, border);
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
    const int w = widget->width(), h = widget->height();
    const int dx = w - templateSize.width();
    const int dy = h - templateSize.height();
    // Larger than the template: each edge follows by its Grow. Smaller (a
    // small screen): everything shrinks in proportion, so that controls
    // side by side never come to cover one another.
    auto x = [&](int at, int percent) {
        return dx >= 0 ? at + Share(dx, percent)
                       : static_cast<int>(static_cast<long long>(at) * w / templateSize.width());
    };
    const int body = std::max(1, templateSize.height() - menuHeight);
    auto y = [&](int at, int percent) {
        return dy >= 0 ? at + Share(dy, percent)
                       : menuHeight + static_cast<int>(static_cast<long long>(at - menuHeight) *
                                                       (h - menuHeight) / body);
    };
    for (const auto& c : controls) {
        const QRect& p = c->placed;
        const int left = x(p.left(), c->grow.left);
        const int top = y(p.top(), c->grow.top);
        const int right = x(p.left() + p.width(), c->grow.right);
        // A combo box keeps the height of its field.
        const bool combo =
            c->kind == ControlKind::ComboDropDown || c->kind == ControlKind::ComboDropList;
        const int bottom = combo ? top + p.height() : y(p.top() + p.height(), c->grow.bottom);
        c->widget->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
    }
    if (menuBar)
        menuBar->setGeometry(0, 0, w, menuHeight);
}

void DialogImpl::FitToScreen() {
    if (!widget || !resizable || fitted)
        return;
    fitted = true;
    const QRect area = ScreenOf(widget)->availableGeometry();
    const QMargins m = FrameOf(widget);
    const QSize room(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
    // Where the template at this dpi's font is larger than the screen (a
    // small screen, a large scale or font), the font gives way just enough
    // for it to fit: shrinking the controls instead would cut their texts.
    const int tooSmall = 7; // pixels: below it the text is no longer read
    if (font.pixelSize() > tooSmall && !room.isEmpty() &&
        (templateSize.width() > room.width() || templateSize.height() > room.height())) {
        const bool wasTemplateSized = widget->size() == templateSize;
        const double scale = std::min(double(room.width()) / templateSize.width(),
                                      double(room.height()) / templateSize.height());
        QFont f = font;
        int px = std::max(tooSmall, static_cast<int>(font.pixelSize() * scale) + 1);
        for (;; --px) {
            f.setPixelSize(px);
            ApplyFont(f);
            if (px <= tooSmall ||
                (templateSize.width() <= room.width() && templateSize.height() <= room.height()))
                break;
        }
        widget->setMinimumSize(QSize());
        if (wasTemplateSized)
            widget->resize(templateSize);
        LayOut();
    }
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
