// The application object: one QApplication for the process.

#include "platform/application.h"

#include <QApplication>

namespace plat {

bool InitApplication(int& argc, char** argv) {
    if (QCoreApplication::instance())
        return true;
    // Deliberately never destroyed: widgets of global dialog objects may
    // outlive main's scope.
    auto* app = new QApplication(argc, argv);
    app->setApplicationName(QString::fromStdString(AppName()));
    app->setQuitOnLastWindowClosed(false);
    return true;
}

void EnsureApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char arg0[] = "lumetra";
    static char* argv[] = {arg0, nullptr};
    InitApplication(argc, argv);
}

void ProcessEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

const std::string& AppName() {
    static const std::string name = "Lumetra";
    return name;
}

} // namespace plat
