// The objects that live for the whole run, constructed in this order before
// the main window opens. The serial port (link/) and the database (db/) are
// defined by their own layers.

#include "app/editor_app.h"
#include "views/main_state.h"

#include <vector>

CEditorApp theApp;
const char* const g_comPortNames[5] = {"COM1", "COM2", "COM3", "COM4", "COM5"};
const char* const PORT_SETTINGS = "115200,N,8,1";
std::vector<unsigned> g_rowToOrderSlot;
