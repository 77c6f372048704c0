// SPDX-License-Identifier: GPL-3.0-or-later
// Building a dialog's window from its template: the font and dialog units,
// every control at its place, the menu bar; and the window's own handling of
// the dialog manager's keys (Enter, Escape) and of the key filter.

#include "platform/application.h"
#include "platform/qt/impl.h"
#include "platform/user_agent.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace plat {

namespace {

int MulDiv(int a, int b, int c) {
    long long v = static_cast<long long>(a) * b;
    return static_cast<int>((v + (v >= 0 ? c / 2 : -c / 2)) / c);
}

void PlaceControl(DialogImpl* d, ControlImpl& c) {
    // Both corners from dialog units, so that controls that meet in the
    // template meet on the screen too, never covering one another by a
    // rounded pixel.
    const Point pos = d->owner->DialogUnitsToPixels({c.units.x(), c.units.y()});
    const Point end = d->owner->DialogUnitsToPixels(
        {c.units.x() + c.units.width(), c.units.y() + c.units.height()});
    const Point size = {end.x - pos.x, end.y - pos.y};
    int h = size.y;
    if (auto* cb = qobject_cast<QComboBox*>(c.widget)) {
        // The template's height is that of the opened list.
        // It keeps to two lines of text at most, the room its templates
        // leave above the control below it.
        h = std::min(cb->sizeHint().height(), d->owner->DialogUnitsToPixels({0, 16}).y);
        const int rowH = std::max(1, QFontMetrics(d->font).height() + 2);
        cb->setMaxVisibleItems(std::max(1, (size.y - h) / rowH));
    }
    int top = pos.y;
    if (auto* l = qobject_cast<QLabel*>(c.widget); l && !l->wordWrap()) {
        // A font whose lines are taller than its dialog units allow (Noto's
        // are) would lose the bottom of a one-line label's letters: the
        // label takes the line's height, centred on its designed place.
        const int line = QFontMetrics(d->font).height();
        if (h < line) {
            top -= (line - h) / 2;
            h = line;
        }
    }
    c.placed = QRect(pos.x, top + d->menuHeight, size.x, h);
    c.widget->setGeometry(c.placed);
}

} // namespace

void DialogImpl::ApplyFont(const QFont& f) {
    font = f;
    widget->setFont(font);
    FontBaseUnits(font, baseX, baseY);
    if (menuBar) {
        menuBar->setFont(font);
        menuHeight = menuBar->sizeHint().height();
    }
    const Point client = owner->DialogUnitsToPixels({owner->Template().w, owner->Template().h});
    templateSize = QSize(client.x, client.y + menuHeight);
    for (auto& c : controls) {
        c->widget->setFont(font);
        PlaceControl(this, *c);
    }
}

QFont DialogFont(const char* family, int pointSize) {
    // Where Arial itself is missing, its metric-compatible stand-ins keep the
    // windows at their designed size; the default sans comes last.
    static const bool substituted = [] {
        QFont::insertSubstitutions(
            "Arial", {"Liberation Sans", "Arimo", "Nimbus Sans", "Nimbus Sans L", "Helvetica"});
        return true;
    }();
    (void)substituted;
    QFont f(QString::fromUtf8(family ? family : "Arial"));
    // Where the family is missing, fontconfig gives its stand-in (a
    // metric-compatible sans, or the default sans).
    f.setStyleHint(QFont::SansSerif);
    int dpi = 96;
    if (QScreen* s = QGuiApplication::primaryScreen())
        dpi = static_cast<int>(s->logicalDotsPerInchY() + 0.5);
    f.setPixelSize(std::max(1, MulDiv(pointSize > 0 ? pointSize : 8, dpi, 72)));
    return f;
}

void FontBaseUnits(const QFont& font, int& baseX, int& baseY) {
    QFontMetrics fm(font);
    int extent = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX = std::max(1, (extent / 26 + 1) / 2);
    // Some stand-ins for Arial carry a much larger line gap than Arial's
    // (about 1.2 em); the character height is kept to that, so the windows
    // keep their designed height and the lists their number of rows.
    int height = fm.height();
    if (font.pixelSize() > 0)
        height = std::min(height, (font.pixelSize() * 5 + 2) / 4);
    baseY = std::max(1, height);
}

ControlImpl* DialogImpl::Find(int id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

// ----- the window -----

DialogWidget::DialogWidget(DialogImpl* i, QWidget* parent) : QDialog(parent), impl(i) {
    qApp->installEventFilter(this);
}

void DialogWidget::closeEvent(QCloseEvent* e) {
    // The close box is the Cancel command, as on the box's original platform.
    e->ignore();
    if (impl && impl->owner && impl->open)
        impl->owner->OnCommand(IDCANCEL, Event::Clicked);
}

void DialogWidget::keyPressEvent(QKeyEvent* e) {
    // Handled in the filter; nothing of QDialog's own key handling applies.
    e->ignore();
}

bool DialogWidget::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !impl || !impl->open || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (w->window() != this)
        return false;
    QWidget* focus = focusWidget();
    // The first delivery only: the event travels on to the parents when the
    // control ignores it.
    if (!(w == focus || (!focus && w == this)))
        return false;
    // A disabled window takes keys only in the controls kept usable, as
    // those controls themselves take them (Space clicks a button).
    if (impl->windowDisabled)
        return !impl->IsKept(focus);
    auto* ke = static_cast<QKeyEvent*>(e);
    int vk = VirtualKey(ke->key());
    unsigned mods = Modifiers(ke->modifiers());
    Dialog* owner = impl->owner;
    if (vk && owner->PreTranslateKey(vk, mods))
        return true;
    if (!impl->open)
        return true;
    if (vk == VK_RETURN) {
        int id = impl->defaultId;
        for (const auto& c : impl->controls)
            if (c->widget == focus && qobject_cast<QPushButton*>(focus))
                id = c->id;
        owner->OnCommand(id, Event::Clicked);
        return true;
    }
    if (vk == VK_ESCAPE) {
        owner->OnCommand(IDCANCEL, Event::Clicked);
        return true;
    }
    return false;
}

// ----- building -----

namespace {

QWidget* MakeControl(Dialog* owner, DialogImpl* d, ControlImpl* c, const ControlTemplate& t,
                     QWidget* parent) {
    QString text = QString::fromUtf8(t.text ? t.text : "");
    switch (t.kind) {
    case ControlKind::ListView: {
        auto* lv = new ListViewImpl(c, parent);
        lv->verticalHeader()->setMinimumSectionSize(1);
        lv->verticalHeader()->setDefaultSectionSize(d->baseY + 1);
        lv->horizontalHeader()->setFixedHeight(d->baseY + 6);
        if (t.styles & style::SUNKEN)
            lv->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        c->list = lv;
        return lv;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* b = new QPushButton(text, parent);
        b->setAutoDefault(false);
        b->setDefault(t.kind == ControlKind::DefPushButton);
        if (t.kind == ControlKind::DefPushButton)
            d->defaultId = t.id;
        QObject::connect(b, &QPushButton::clicked, b,
                         [owner, id = t.id] { owner->OnCommand(id, Event::Clicked); });
        return b;
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        QAbstractButton* b = t.kind == ControlKind::CheckBox
                                 ? static_cast<QAbstractButton*>(new QCheckBox(text, parent))
                                 : static_cast<QAbstractButton*>(new QRadioButton(text, parent));
        QObject::connect(b, &QAbstractButton::clicked, b,
                         [owner, id = t.id] { owner->OnCommand(id, Event::Clicked); });
        return b;
    }
    case ControlKind::Edit: {
        auto* e = new QLineEdit(text, parent);
        if (t.styles & style::NUMBER)
            ValidatorOf(e)->digitsOnly = true;
        if (t.styles & style::READ_ONLY)
            e->setReadOnly(true);
        if (t.styles & style::PASSWORD)
            e->setEchoMode(QLineEdit::Password);
        QObject::connect(e, &QLineEdit::textEdited, e, [owner, id = t.id] {
            Notification n;
            n.id = id;
            n.event = Event::EditUpdate;
            owner->OnNotify(n);
        });
        return e;
    }
    case ControlKind::Static:
    case ControlKind::StaticCenter: {
        auto* l = new QLabel(text, parent);
        l->setTextFormat(Qt::PlainText);
        // Only a label of several lines wraps; a one-line label that is a
        // little too narrow for this font shows its text whole.
        l->setWordWrap(MulDiv(t.h, d->baseY, 8) >= 2 * QFontMetrics(d->font).height());
        l->setAlignment((t.kind == ControlKind::StaticCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    }
    case ControlKind::GroupBox: {
        auto* g = new QGroupBox(text, parent);
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->setFocusPolicy(Qt::NoFocus);
        return g;
    }
    case ControlKind::ComboDropDown:
    case ControlKind::ComboDropList: {
        auto* cb = new QComboBox(parent);
        cb->setEditable(t.kind == ControlKind::ComboDropDown);
        cb->setInsertPolicy(QComboBox::NoInsert);
        if (t.items) {
            for (const char* const* item = t.items; *item; ++item)
                cb->addItem(QString::fromUtf8(*item));
            // The items of a template select nothing.
            cb->setCurrentIndex(-1);
        }
        QObject::connect(cb, &QComboBox::activated, cb, [owner, id = t.id](int index) {
            Notification n;
            n.id = id;
            n.event = Event::SelChange;
            n.item = index;
            owner->OnNotify(n);
        });
        if (cb->lineEdit())
            QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb, [owner, id = t.id] {
                Notification n;
                n.id = id;
                n.event = Event::EditUpdate;
                owner->OnNotify(n);
            });
        return cb;
    }
    case ControlKind::Progress: {
        auto* p = new QProgressBar(parent);
        p->setTextVisible(false);
        p->setRange(0, 100);
        p->setValue(0);
        return p;
    }
    case ControlKind::Icon: {
        auto* l = new QLabel(parent);
        if (t.image)
            l->setPixmap(QPixmap(t.image));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    }
    }
    return new QWidget(parent);
}

} // namespace

bool Dialog::Create(bool show) {
    EnsureApplication();
    if (HasWindow())
        DestroyWindow();
    DialogImpl* d = m_impl.get();
    QWidget* parentWidget =
        m_parent && m_parent->HasWindow() ? m_parent->Impl()->widget.data() : nullptr;
    // A dialog belongs to the window it was opened from, so that window
    // managers give it a dialog's frame (a close button, no minimise or
    // maximise) and keep it above that window.
    if (!parentWidget && !(m_template.styles & dlgstyle::APP_WINDOW))
        parentWidget = QApplication::activeWindow();
    auto* w = new DialogWidget(d, parentWidget);
    d->widget = w;
    d->result = 0;
    d->defaultId = IDOK;
    d->font = DialogFont(m_template.font, m_template.pointSize);
    w->setFont(d->font);
    FontBaseUnits(d->font, d->baseX, d->baseY);

    Qt::WindowFlags flags = (m_template.styles & dlgstyle::APP_WINDOW) ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_template.styles & dlgstyle::SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_template.styles & dlgstyle::MINIMIZE_BOX)
        flags |= Qt::WindowMinimizeButtonHint;
    w->setWindowFlags(flags);
    w->setWindowTitle(QString::fromUtf8(m_template.caption ? m_template.caption : ""));
    if (m_template.icon)
        w->setWindowIcon(QIcon(QPixmap(m_template.icon)));

    d->menuHeight = 0;
    d->actions.clear();
    d->menuBar = nullptr;
    if (m_template.menu) {
        auto* bar = new QMenuBar(w);
        bar->setNativeMenuBar(false);
        QMenu* top = nullptr;
        QMenu* sub = nullptr;
        for (const MenuItemTemplate& it : m_template.menu->items) {
            QString text = QString::fromUtf8(it.text ? it.text : "");
            if (it.depth == 0) {
                top = bar->addMenu(text);
                sub = nullptr;
                continue;
            }
            if (it.depth == 1)
                sub = nullptr;
            QMenu* current = it.depth == 1 ? top : sub;
            if (!current)
                continue;
            if (it.depth == 1 && it.command == 0 && !text.isEmpty()) {
                sub = top->addMenu(text);
                sub->menuAction()->setEnabled(!it.greyed);
                continue;
            }
            if (it.command == 0 && text.isEmpty()) {
                current->addSeparator();
                continue;
            }
            QAction* a = current->addAction(text);
            a->setEnabled(!it.greyed);
            if (it.shortcut) {
                a->setShortcut(QKeySequence(QString::fromUtf8(it.shortcut)));
                a->setShortcutContext(Qt::WindowShortcut);
            }
            int cmd = it.command;
            QObject::connect(a, &QAction::triggered, a,
                             [this, cmd] { OnCommand(cmd, Event::Clicked); });
            d->actions[cmd] = a;
        }
        d->menuBar = bar;
        d->menuHeight = bar->sizeHint().height();
    }

    Point client = DialogUnitsToPixels({m_template.w, m_template.h});
    d->templateSize = QSize(client.x, client.y + d->menuHeight);
    d->resizable = (m_template.styles & dlgstyle::RESIZABLE) != 0;
    d->fitted = false;
    if (d->resizable) {
        w->setMinimumSize(d->templateSize);
        w->resize(d->templateSize);
    } else {
        w->setFixedSize(d->templateSize);
    }
    if (d->menuBar)
        d->menuBar->setGeometry(0, 0, client.x, d->menuHeight);

    d->controls.clear();
    d->byId.clear();
    std::vector<QWidget*> behind;
    // Radio buttons exclude each other within a group only (from one GROUP
    // control to the next); Qt's own exclusion would take every radio
    // button of the window as one group.
    QButtonGroup* radios = nullptr;
    for (const ControlTemplate& t : m_template.controls) {
        if (t.styles & style::GROUP)
            radios = nullptr;
        auto c = std::make_unique<ControlImpl>();
        c->owner = this;
        c->id = t.id;
        c->kind = t.kind;
        c->styles = t.styles;
        QWidget* cw = MakeControl(this, d, c.get(), t, w);
        c->widget = cw;
        c->units = QRect(t.x, t.y, t.w, t.h);
        c->grow = t.grow;
        PlaceControl(d, *c);
        if (t.styles & style::HIDDEN)
            cw->hide();
        if (t.styles & style::DISABLED)
            cw->setEnabled(false);
        if (t.kind == ControlKind::GroupBox)
            behind.push_back(cw);
        if (auto* rb = qobject_cast<QRadioButton*>(cw)) {
            if (!radios) {
                radios = new QButtonGroup(w);
                radios->setExclusive(true);
            }
            rb->setAutoExclusive(false);
            radios->addButton(rb);
        }
        if (t.id >= 0 && !d->byId.count(t.id))
            d->byId[t.id] = c.get();
        d->controls.push_back(std::move(c));
    }
    for (QWidget* g : behind)
        g->lower();

    // A window that is not to be seen is still shown, off the screen, so
    // that its geometry, scrolling and hit testing are those of a real one.
    if (!show)
        w->setAttribute(Qt::WA_DontShowOnScreen, true);
    w->show();
    if (show)
        d->FitToScreen();
    d->open = true;
    OnInitDialog();
    return true;
}

} // namespace plat
