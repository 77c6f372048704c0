// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: one QApplication for the process.

#include "platform/application.h"

#include <QApplication>

#include <cstdio>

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

namespace {

void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", msg.toLocal8Bit().constData());
}

} // namespace

void QuietPlatformWarnings() {
    qInstallMessageHandler(QuietHandler);
}

const std::string& AppName() {
    static const std::string name = "Lumetra";
    return name;
}

} // namespace plat

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps a cache it never frees; under the leak checker that would
// fail every program that shows text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// Quiet about the suppression itself: a tool's stderr is part of its output.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
