// SPDX-License-Identifier: GPL-3.0-or-later
// The objects that live for the whole run, constructed in this order before
// the main window opens. The serial port (link/) and the database (db/) are
// defined by their own layers.

#include "app/editor_app.h"

CEditorApp theApp;
