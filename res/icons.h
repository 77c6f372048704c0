// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's pictures: icon 128 (the window's and the About box's) and
// cursor 158 (the drag cursor), as XPM rows.

namespace res {

extern const char* const ICON_128[];
extern const char* const CURSOR_158[];

} // namespace res
