// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window templates as data: controls placed in dialog units, and menus. The
// platform layer builds real windows from them.

#include <cstdint>
#include <span>

namespace plat {

enum class ControlKind {
    ListView,
    PushButton,
    DefPushButton, // takes Enter
    CheckBox,
    RadioButton,
    Edit,
    Static, // left-aligned text
    StaticCenter,
    GroupBox,
    ComboDropDown, // editable text with a drop-down list
    ComboDropList, // choice only
    Progress,
    Icon, // picture from the template's image
};

// Style bits of a control template (one set for every kind; each kind uses
// the bits that apply to it).
namespace style {
constexpr std::uint32_t HIDDEN = 1u << 0;
constexpr std::uint32_t DISABLED = 1u << 1;
constexpr std::uint32_t SINGLE_SEL = 1u << 2;      // list view: one selected row at most
constexpr std::uint32_t SHOW_SEL_ALWAYS = 1u << 3; // list view
constexpr std::uint32_t EDIT_LABELS = 1u << 4;     // list view: accepted, never acted on
constexpr std::uint32_t SUNKEN = 1u << 5;          // client edge
constexpr std::uint32_t FLAT = 1u << 6;            // push button
constexpr std::uint32_t AUTO_HSCROLL = 1u << 7;    // edit
constexpr std::uint32_t NUMBER = 1u << 8;          // edit: digits only
constexpr std::uint32_t VSCROLL = 1u << 9;         // combo list
constexpr std::uint32_t SMOOTH = 1u << 10;         // progress bar
// First control of a group: radio buttons from one GROUP control up to the
// next GROUP control exclude each other, and only each other.
constexpr std::uint32_t GROUP = 1u << 11;
constexpr std::uint32_t TABSTOP = 1u << 12;
constexpr std::uint32_t READ_ONLY = 1u << 13; // edit
constexpr std::uint32_t PASSWORD = 1u << 14;  // edit
} // namespace style

// How far each edge of a control follows a window that is larger (or
// smaller) than its template: percent of the extra width for the left and
// right edges, of the extra height for the top and bottom edges. All 0: the
// control keeps its place.
struct Grow {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct ControlTemplate {
    int id; // -1 for labels nobody addresses
    ControlKind kind;
    const char* text; // UTF-8
    int x, y, w, h;   // dialog units
    std::uint32_t styles = 0;
    const char* const* image = nullptr; // Icon: the picture, as XPM rows
    // ComboDropList, ComboDropDown: the items the list starts with, in order,
    // ended by nullptr (nullptr: none).
    const char* const* items = nullptr;
    Grow grow = {}; // in a RESIZABLE dialog
};

// Window style bits of a dialog template.
namespace dlgstyle {
constexpr std::uint32_t CAPTION = 1u << 0;
constexpr std::uint32_t SYSMENU = 1u << 1;
constexpr std::uint32_t MINIMIZE_BOX = 1u << 2;
constexpr std::uint32_t CENTER = 1u << 3;
constexpr std::uint32_t APP_WINDOW = 1u << 4; // shown in the task bar
// The user may resize the window: the template's size is its smallest (less
// when the screen is smaller), and the controls follow by their Grow.
constexpr std::uint32_t RESIZABLE = 1u << 5;
} // namespace dlgstyle

struct MenuItemTemplate {
    // 0: a menu of the bar, 1: an item of the menu above it (an item with a
    // text and no command opens a submenu), 2: an item of that submenu.
    int depth;
    const char* text; // UTF-8, '&' marks the mnemonic, "\t" starts the shown shortcut text
    int command;      // 0 for a separator or a menu of the bar
    bool greyed = false;
    const char* shortcut = nullptr; // real key binding ("Ctrl+O"), nullptr for none
};

struct MenuTemplate {
    int id;
    std::span<const MenuItemTemplate> items;
};

struct DialogTemplate {
    int id;
    const char* caption; // UTF-8
    int w, h;            // client size in dialog units
    const char* font;
    int pointSize;
    std::uint32_t styles;
    std::span<const ControlTemplate> controls;
    const MenuTemplate* menu = nullptr;
    const char* const* icon = nullptr; // the window's icon, as XPM rows
};

} // namespace plat
