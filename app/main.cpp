// lumetra, the editor's window. "lumetra FILE" opens FILE at start.

#include "app/editor_app.h"

#include "platform/application.h"

#include <string>

int main(int argc, char** argv) {
    plat::InitApplication(argc, argv);
    std::string startup = argc > 1 ? argv[1] : "";
    theApp.InitInstance(startup);
    return 0;
}
