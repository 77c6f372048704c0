// SPDX-License-Identifier: GPL-3.0-or-later
// How a window's controls sit at its present size and font: pairs that
// cover one another, texts that do not show whole, controls outside the
// client area. The same measures a person would make by eye, so that every
// screen and font can be checked without one.

#include "platform/qt/impl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace plat {

namespace {

// The text as drawn: a mnemonic's ampersand takes no room.
QString Shown(QString text) {
    // A doubled ampersand stands for a drawn one, so it is parked as \x01 while the single ones
    // are removed: "A && &B" becomes "A \x01 B", then "A & B". Removing first would lose both.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Compares what the widget's text needs in its own font with the room it has. The text in what may
// be filled in even when the answer is false, so read it only after true.
bool IsCut(const ControlImpl& c, std::string& what) {
    QWidget* w = c.widget;
    const QFontMetrics fm(w->font());
    QStyle* st = w->style();
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label that is empty or shows a picture has no text to cut.
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return false;
        const QRect r = l->contentsRect();
        // A wrapping label can't be too wide, so its width need is 0 and the height its lines take
        // at the present width decides instead.
        const int needW = l->wordWrap() ? 0 : fm.horizontalAdvance(Shown(l->text()));
        const int needH = l->wordWrap() ? l->heightForWidth(r.width()) : fm.height();
        what = "text \"" + Shown(l->text()).toStdString() + "\"";
        return needW > r.width() || needH > r.height();
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        what = "title \"" + Shown(g->title()).toStdString() + "\"";
        const int frame = 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
        // Room for the frame on both sides and 4 pixels more: a title 100 wide with a frame width
        // of 2 needs 108, so a box 108 wide passes and one 107 wide is cut.
        return fm.horizontalAdvance(Shown(g->title())) + frame + 4 > g->width();
    }
    // Check boxes, radio buttons and push buttons all derive from QAbstractButton, so they share
    // this branch and differ only in the room taken beside the text.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const QString text = Shown(b->text());
        if (text.isEmpty())
            return false;
        what = "button \"" + text.toStdString() + "\"";
        int need = fm.horizontalAdvance(text);
        if (qobject_cast<QCheckBox*>(w))
            need += st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                    st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        else if (qobject_cast<QRadioButton*>(w))
            need += st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                    st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
        else if (auto* p = qobject_cast<QPushButton*>(w); p && p->isFlat())
            need += 2; // no bevel: the label has the whole button
        else
            need += 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) + 2;
        return need > b->width() || fm.height() > b->height();
    }
    // Only the height counts: an edit scrolls a long text sideways, so its width is no fault.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        what = "edit";
        return fm.height() > e->height();
    }
    if (c.list) {
        if (c.list->horizontalHeader()->isHidden())
            return false;
        // Stops at the first header that is too narrow, so a list yields one fault at most here.
        // Cell texts are not measured.
        for (int col = 0; col < c.list->model.columnCount(); ++col)
            if (c.list->HeaderWidthNeeded(col) > c.list->columnWidth(col)) {
                what = "header \"" +
                       c.list->model.headerData(col, Qt::Horizontal, Qt::DisplayRole)
                           .toString()
                           .toStdString() +
                       "\"";
                return true;
            }
    }
    return false;
}

// The id, then the visible text where the widget has one: a button with id 1 and text "&OK" gives
// 1 "OK", an edit just its number.
std::string Name(const ControlImpl& c) {
    std::string text;
    if (auto* b = qobject_cast<QAbstractButton*>(c.widget))
        text = Shown(b->text()).toStdString();
    else if (auto* l = qobject_cast<QLabel*>(c.widget))
        text = Shown(l->text()).toStdString();
    else if (auto* g = qobject_cast<QGroupBox*>(c.widget))
        text = Shown(g->title()).toStdString();
    return std::to_string(c.id) + (text.empty() ? "" : " \"" + text + "\"");
}

} // namespace

// Measures each shown control alone, then each pair once. An empty result means no faults, but
// also no window to measure.
std::vector<std::string> Dialog::LayoutFaults() const {
    std::vector<std::string> faults;
    if (!HasWindow())
        return faults;
    QWidget* window = m_impl->widget;
    // The menu bar takes the top of the window: with a menu 20 high in a window 300 high, the
    // client area starts at y 20 and is 280 high.
    const QRect client(0, m_impl->menuHeight, window->width(),
                       window->height() - m_impl->menuHeight);
    std::vector<const ControlImpl*> shown;
    // isHidden is true only for a control hidden itself, so the controls of a window not yet on
    // screen are still measured.
    for (const auto& c : m_impl->controls)
        if (!c->widget->isHidden())
            shown.push_back(c.get());
    for (const ControlImpl* c : shown) {
        const QRect r = c->widget->geometry();
        if (!client.contains(r))
            faults.push_back(Name(*c) + " lies outside the window");
        std::string what;
        if (IsCut(*c, what))
            faults.push_back(Name(*c) + ": " + what + " is cut");
    }
    // A group box frames the controls inside it; only its title line and
    // its edges must stay clear of the others.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const ControlImpl* a = shown[i];
            const ControlImpl* b = shown[j];
            QRect ra = a->widget->geometry(), rb = b->widget->geometry();
            const bool groupA = a->kind == ControlKind::GroupBox;
            const bool groupB = b->kind == ControlKind::GroupBox;
            // Exactly one of the two is a group box. Two group boxes, like two plain controls, are
            // compared by their whole rectangles.
            if (groupA != groupB) {
                const QRect g = groupA ? ra : rb, other = groupA ? rb : ra;
                const int title = QFontMetrics((groupA ? a : b)->widget->font()).height();
                // With a title 16 high, a box of 200 by 100 at the origin leaves x 2 to 197 and y
                // 16 to 97: a control starting at y 15 runs into the title.
                const QRect inside = g.adjusted(2, title, -2, -2);
                if (inside.contains(other) || !g.intersects(other))
                    continue;
            } else if (!ra.intersects(rb)) {
                continue;
            }
            faults.push_back(Name(*a) + " and " + Name(*b) + " overlap");
        }
    return faults;
}

// QFontInfo tells the family really in use, which can differ from the one asked for when that is
// not installed.
std::string Dialog::FontFamily() const {
    return HasWindow() ? QFontInfo(m_impl->font).family().toStdString() : std::string();
}

} // namespace plat
