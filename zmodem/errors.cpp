// The pending-error slot: the first error wins until a recovery point
// empties it.

#include "link/serial_port.h"
#include "zmodem/zm_core.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

ZmCore* zmcore = nullptr;
std::atomic<int> g_zmState{0};
bool g_zmError = false;
char g_zmErrorText[160] = {};
std::int32_t g_sendFilePos = 0;
int g_sendPhase = 0;

void CSerialPort::SetError(const char* format, ...) {
    if (g_zmError) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_zmErrorText, sizeof g_zmErrorText, format, args);
    va_end(args);
    g_zmError = true;
}

void CSerialPort::ClearError() {
    g_zmError = false;
}

bool CSerialPort::ErrorIs(const char* family) {
    return g_zmError && std::strncmp(g_zmErrorText, family, 5) == 0;
}
