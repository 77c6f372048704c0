// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain values shared by the window code and the platform layer: control
// notifications, list-row state bits, key codes and geometry.

#include <cstdint>

namespace plat {

// Result codes of a modal dialog, also the ids of its OK and Cancel buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Per-row state bits of a list view, with the values the window code stores
// and exchanges (a row exchange moves the bits of mask 0xFF0F).
constexpr std::uint32_t LVIS_FOCUSED = 0x0001;
constexpr std::uint32_t LVIS_SELECTED = 0x0002;
constexpr std::uint32_t LVIS_CUT = 0x0004;
constexpr std::uint32_t LVIS_DROPHILITED = 0x0008;
constexpr std::uint32_t LVIS_OVERLAYMASK = 0x0F00;
constexpr std::uint32_t LVIS_STATEIMAGEMASK = 0xF000;

// What an item-changed notification reports as changed.
constexpr std::uint32_t LVIF_TEXT = 0x0001;
constexpr std::uint32_t LVIF_IMAGE = 0x0002;
constexpr std::uint32_t LVIF_PARAM = 0x0004;
constexpr std::uint32_t LVIF_STATE = 0x0008;

// Virtual key codes as the key filter and the key-down notification see them.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;

// Notifications a control raises towards its dialog, synchronously, from
// inside the operation (or the user's gesture) that caused them.
enum class Event {
    Clicked,     // push button, check box, radio button
    Click,       // list view: button released over the list (item -1 beside the rows)
    DoubleClick, // list view
    ItemChanged, // list view: a row's state (or its label text) changed
    KeyDown,     // list view: a key pressed while it has the focus
    ColumnClick, // list view: header item clicked (subItem = column)
    BeginDrag,   // list view: left button dragged from a row
    SelChange,   // combo box: the user chose an item
    EditUpdate,  // combo box or edit: the user changed the text
};

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
};

struct Notification {
    int id = 0; // control id
    Event event = Event::Clicked;
    int item = -1;              // list row, combo index
    int subItem = -1;           // list column
    std::uint32_t changed = 0;  // LVIF_ bits of an item change
    std::uint32_t oldState = 0; // LVIS_ bits before an item change
    std::uint32_t newState = 0; // and after it
    int key = 0;                // virtual key of a key-down
    Point point;                // in the control's client coordinates
};

// Colours as the window code writes them: 0x00BBGGRR.
using ColorRef = std::uint32_t;
constexpr ColorRef RGB(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(ColorRef c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(ColorRef c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(ColorRef c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
// The platform's own colour for that part of a control.
constexpr ColorRef CLR_DEFAULT = 0xFF000000u;

// The colours of one list cell: what custom drawing asks for, and what a
// cell is drawn in.
struct CellColors {
    ColorRef text = CLR_DEFAULT;
    ColorRef back = CLR_DEFAULT;
};

// Keyboard modifiers held during a simulated gesture.
constexpr unsigned MOD_SHIFT = 1;
constexpr unsigned MOD_CONTROL = 2;

// Buttons and keys held during a mouse message, as its flags give them.
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_RBUTTON = 0x0002;
constexpr unsigned MK_SHIFT = 0x0004;
constexpr unsigned MK_CONTROL = 0x0008;
constexpr unsigned MK_MBUTTON = 0x0010;

} // namespace plat
