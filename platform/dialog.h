// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog windows built from templates, with message routing in the manner of
// the window code: commands and control notifications go to overridable
// handlers whose default processing runs the entries a dialog registered.

#include "platform/controls.h"
#include "platform/templates.h"
#include "platform/types.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct DialogImpl;

class Dialog {
public:
    explicit Dialog(const DialogTemplate& tmpl, Dialog* parent = nullptr);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the dialog modally through the installed user agent; returns the
    // value given to EndDialog (IDOK, IDCANCEL), -1 when no window was made.
    int DoModal();
    // Builds the window from the template and runs OnInitDialog, without a
    // modal loop: the dialog stays open until EndDialog. Shown when asked.
    bool Create(bool show = false);
    void ShowWindow(bool show);
    // Runs the event loop until EndDialog (the modal part of DoModal).
    int RunModalLoop();
    void DestroyWindow();
    void EndDialog(int result);
    bool IsOpen() const;   // window made and not yet ended
    int GetResult() const; // EndDialog's value, 0 while open
    bool HasWindow() const;

    const DialogTemplate& Template() const { return m_template; }
    Dialog* Parent() const { return m_parent; }

    // Controls by id; a handle to nothing when the id is unknown.
    Control Item(int id) const;
    ListView List(int id) const;
    ComboBox Combo(int id) const;
    Edit EditBox(int id) const;
    Button Btn(int id) const;
    ProgressBar Progress(int id) const;
    int GetFocusId() const; // control with the keyboard focus, 0 when none

    // Window.
    void SetCaption(const std::string& utf8);
    std::string GetCaption() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    // The control stays usable while the window is disabled (a Cancel of
    // work that runs meanwhile): the rest of the window, its menu and keys
    // included, is disabled then, and Control::Enable of another control
    // takes effect when the window is enabled again.
    void KeepEnabled(int id);
    Rect ClientRect() const;  // whole client area below the menu, in pixels
    Point WindowSize() const; // outer size in pixels (frame not included)
    Point DialogUnitsToPixels(Point du) const;

    // The size and place of a resizable window. The window position is that
    // of its frame; FrameRect is the window with its frame, ScreenArea the
    // available area of its screen (both in screen coordinates). A window
    // first shown on a screen is made to fit that screen's area (see
    // dlgstyle::RESIZABLE), and centred unless MoveWindow placed it.
    void ResizeWindow(Point size); // a user's drag of the frame; WindowSize's terms
    Point MinimumWindowSize() const;
    void MoveWindow(Point topLeft);
    Point WindowPos() const;
    Rect FrameRect() const;
    Rect ScreenArea() const;
    // What a person would see wrong at the present size and font, one line
    // each: controls that cover one another, texts not shown whole, controls
    // outside the window. Empty when the layout holds.
    std::vector<std::string> LayoutFaults() const;
    std::string FontFamily() const; // of the window's font, as the font system resolved it

    // Menu bar.
    void EnableMenuItem(int command, bool enable);
    bool IsMenuItemEnabled(int command) const; // false when there is no such item
    std::string GetMenuItemText(int command) const;
    std::string GetMenuItemShortcut(int command) const; // "Ctrl+Shift+S", "" for none
    // Adds an item at the end of the bar's menu with the given title (made
    // when missing).
    void AppendMenuItem(const std::string& menuTitleUtf8, const std::string& textUtf8, int command);
    void RedrawMenuBar();
    // Items whose text the program sets (a recent file's name); a submenu
    // whose items are all hidden is greyed.
    void SetMenuItemText(int command, const std::string& textUtf8);
    void ShowMenuItem(int command, bool show);
    bool IsMenuItemVisible(int command) const;

    // A user's gestures.
    bool ChooseMenuItem(int command);              // false (nothing happens) when greyed or missing
    void PressKey(int vk, unsigned modifiers = 0); // to the control with the focus
    void CloseBox();                               // the caption's close button

    // Timers: OnTimer(id) runs every ms milliseconds on the user-interface
    // thread, from the event loop, until KillTimer or the window goes.
    // Setting an id that runs already restarts it with the new period.
    void SetTimer(int id, int ms);
    void KillTimer(int id);
    bool HasTimer(int id) const;

    // Mouse capture: while this dialog has it, every mouse move and
    // left-button release of the application, whatever widget is under the
    // pointer, goes to OnMouseMove and OnLButtonUp instead, in this dialog's
    // client coordinates (those of Control::WindowRect); presses and the
    // other buttons' releases are swallowed. One dialog holds it at a time:
    // setting it takes it from another. It ends with ReleaseCapture, the
    // window's end, or a modal window being shown (as that would otherwise
    // get no clicks).
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const;

    // The cursor of the whole application: an XPM given as rows (a header,
    // colours, then pixels), with its hot spot. Setting it again replaces
    // the image; RestoreCursor takes back only what was set here, and the
    // window's end restores it too.
    void SetCursorImage(const char* const* xpm, Point hotSpot);
    void RestoreCursor();
    bool HasCursorImage() const;

    // A user's mouse with the left button held, in client coordinates. An
    // event goes to the widget under the point, or while the button is held
    // after ListView::PressRow to the widget that got the press (as the
    // mouse's implicit grab does); while a dialog has the capture, the
    // capture takes it. MouseReleaseAt lets the button go.
    void MouseMoveTo(Point clientPt);
    void MouseReleaseAt(Point clientPt);

    // Message handling, overridable as the window code does.
    virtual bool OnInitDialog();
    // Every command (menu item, button click, Enter/Escape) arrives here;
    // the base runs the registered handler, or OnOK / OnCancel for 1 and 2.
    virtual bool OnCommand(int id, Event event);
    // Every control notification but button clicks; the base runs the
    // registered handler. Returns the notification's result.
    virtual long OnNotify(const Notification& n);
    virtual void OnOK();
    virtual void OnCancel();
    // Sees every key pressed in this window before the control with the
    // focus does; true swallows the key.
    virtual bool PreTranslateKey(int vk, unsigned modifiers);
    virtual void OnTimer(int id);
    // The captured mouse (see SetCapture): flags are MK_ bits of the buttons
    // still held and the keys; the point is in client coordinates.
    virtual void OnMouseMove(unsigned flags, Point clientPt);
    virtual void OnLButtonUp(unsigned flags, Point clientPt);

    // Message-map entries.
    void OnClicked(int id, std::function<void()> handler);
    void OnMenu(int command, std::function<void()> handler);
    void OnNotification(int id, Event event, std::function<long(const Notification&)> handler);

    DialogImpl* Impl() const { return m_impl.get(); }

private:
    const DialogTemplate& m_template;
    Dialog* m_parent;
    std::unique_ptr<DialogImpl> m_impl;
    std::map<int, std::function<void()>> m_commands;
    std::map<std::pair<int, Event>, std::function<long(const Notification&)>> m_notifications;
};

} // namespace plat
