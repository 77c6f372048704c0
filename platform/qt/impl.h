// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Private to the Qt back end: what stands behind the platform's handles.

#include "platform/dialog.h"
#include "platform/templates.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QDialog>
#include <QFont>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QTimer>
#include <QValidator>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace plat {

class ListViewImpl;

struct ControlImpl {
    Dialog* owner = nullptr;
    int id = 0;
    ControlKind kind = ControlKind::Static;
    std::uint32_t styles = 0;
    QWidget* widget = nullptr;
    ListViewImpl* list = nullptr;
    // Where the template puts it (window coordinates, pixels) and how its
    // edges follow a resized window.
    QRect placed;
    Grow grow;
    QRect units; // the template's place and size, in dialog units
};

// Bytes of the box's code page <-> text on screen, one byte per character.
inline QString FromBytes(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::string ToBytes(const QString& text) {
    QByteArray b = text.toLatin1();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// What an edit accepts from the user: digits only (an edit of style
// NUMBER), and no more characters than its limit. Text set by the program
// is never checked, so a longer text stays whole and typing can only
// shorten it, as the box's edits do.
class EditValidator : public QValidator {
public:
    EditValidator(QLineEdit* edit, bool digitsOnly);
    State validate(QString& input, int& pos) const override;
    bool digitsOnly;
    int limit = 0;       // 0: none
    int knownLength = 0; // length of the text before the change being checked
};
// The edit's validator, made when missing.
EditValidator* ValidatorOf(QLineEdit* edit);

// Converts Qt key events to the virtual keys the window code expects.
int VirtualKey(int qtKey);
int QtKey(int vk);
unsigned Modifiers(Qt::KeyboardModifiers mods);
Qt::KeyboardModifiers QtModifiers(unsigned mods);

// The rows of one list view.
class ListModel : public QAbstractTableModel {
public:
    struct Row {
        std::vector<std::string> cells;
        std::uint32_t state = 0;
        int image = 0;
        std::intptr_t data = 0;
    };
    std::vector<std::string> headers;
    std::vector<Row> rows;
    int selected = 0;             // rows with LVIS_SELECTED, kept as states change
    ListView::CellColorFn colors; // custom drawing, empty for none
    // The colours cell (row, col) is painted in, as roles give them.
    CellColors Drawn(int row, int col) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    void InsertRow(int row, Row r);
    void RemoveRow(int row);
    void Clear();
    void InsertColumn(int col, const std::string& header);
    void CellChanged(int row, int col);
    void RowChanged(int row);
};

class ListViewImpl : public QTableView {
public:
    ListViewImpl(ControlImpl* ctl, QWidget* parent);
    ControlImpl* ctl;
    ListModel model;
    int anchor = -1; // shift-click range start

    void Notify(Notification n);
    // Sets state bits of one row, raising ItemChanged when they change, and
    // keeping single selection and a single focused row.
    bool ApplyState(int row, std::uint32_t state, std::uint32_t mask);
    // Brings the deferred layout (scroll range, row positions) up to date,
    // so that geometry reads right after rows were inserted. Only rows,
    // columns or the size change it: otherwise it costs nothing, so an
    // operation may ask for it at every row.
    void Sync();
    bool layoutDirty = true;
    int RowHeight() const;
    int HeaderHeight() const;
    // Columns grow to show every cell's text whole, unless the user (or the
    // program, restoring the user's widths) sized them.
    void FitCell(int col, const std::string& text);
    // What a cell needs to show text whole: measured, or (for the fitting of
    // every cell set, which must be cheap) the sum of the bytes' advances,
    // which kerning only makes smaller.
    int TextWidthNeeded(const std::string& text) const;
    int TextWidthBound(const std::string& text);
    std::vector<qreal> advances; // of each byte's character, made when first needed
    int cellMargins = 0;
    void SetWidthByProgram(int col, int width);
    // The last column takes the room the others leave: stretchExtra pixels
    // beyond its own width (the one the program, the user or its cells gave
    // it), given back as the list narrows or the column stops being last.
    void StretchLastColumn();
    void Unstretch();
    int OwnWidth(int col) const {
        return columnWidth(col) - (col == stretchCol ? stretchExtra : 0);
    }
    int stretchCol = -1;
    int stretchExtra = 0;
    int HeaderWidthNeeded(int col) const;
    std::vector<bool> userSized;
    bool resizingByProgram = false;
    int HitRow(QPoint viewportPt) const;
    // A click as the mouse makes it: selection first, the click
    // notification when the button goes up.
    void PressAt(int row, unsigned mods);
    void KeyNavigate(int vk, unsigned mods);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QPoint m_pressPos;
    int m_pressRow = -1;
    bool m_pressed = false;
    bool m_dragStarted = false;
    // A plain press on a row of a selection of several: the others stay
    // selected (they may be dragged) until the button comes up without a drag.
    bool m_selectOnRelease = false;
};

class DialogWidget;

struct DialogImpl {
    Dialog* owner = nullptr;
    QPointer<DialogWidget> widget;
    QMenuBar* menuBar = nullptr;
    std::map<int, QAction*> actions;
    std::vector<std::unique_ptr<ControlImpl>> controls;
    std::map<int, ControlImpl*> byId;
    QFont font;
    int baseX = 4; // average character width
    int baseY = 8; // character height
    int menuHeight = 0;
    QSize templateSize; // the window's size by its template, menu included
    bool resizable = false;
    bool fitted = false;          // fitted to its screen once, when first shown there
    bool placedByProgram = false; // moved by MoveWindow: not centred
    int defaultId = IDOK;
    bool open = false;
    int result = 0;
    bool inLoop = false;
    std::map<int, std::unique_ptr<QTimer>> timers;
    std::unique_ptr<QObject> capture; // the application's filter while captured
    bool cursorSet = false;           // an override cursor of ours is in place
    qint64 cursorKey = 0;             // its image's, to tell it from another's
    // The widget a simulated press went to, while its button is held, and
    // the keys held with it: where the moves and the release go after it.
    QPointer<QWidget> pressed;
    unsigned pressedMods = 0;
    // Controls that stay usable while the window is disabled (see
    // Dialog::KeepEnabled); with any, disabling the window disables the
    // other controls and the menu bar one by one, and enableWithWindow holds
    // those to enable again with it.
    std::set<int> keptEnabled;
    bool windowDisabled = false;
    std::vector<QPointer<QWidget>> enableWithWindow;
    // The widget is one of keptEnabled's.
    bool IsKept(const QWidget* w) const;

    ControlImpl* Find(int id) const;
    // Places every control for the window's present size.
    void LayOut();
    // The font and, from it, the dialog units, the template's size and
    // every control's place: for a window whose template at the font of
    // the screen's dpi would not fit that screen.
    void ApplyFont(const QFont& f);
    // A resizable window shown on a screen for the first time: no larger
    // than the screen's available area, frame included, and its smallest
    // size no larger either.
    void FitToScreen();
};

class DialogWidget : public QDialog {
public:
    DialogWidget(DialogImpl* impl, QWidget* parent);
    DialogImpl* impl;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// Takes a window that was kept off the screen onto it.
void PutOnScreen(DialogImpl* d);

// Dialog-unit geometry from a font, as the original platform computes it.
void FontBaseUnits(const QFont& font, int& baseX, int& baseY);
QFont DialogFont(const char* family, int pointSize);

} // namespace plat
