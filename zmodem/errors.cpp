// The pending-error slot: the first error wins until a recovery point
// empties it.

#include "link/serial_port.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void CSerialPort::SetError(const char* format, ...) {
    if (m_session.zmError) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vsnprintf(m_session.zmErrorText, sizeof m_session.zmErrorText, format, args);
    va_end(args);
    m_session.zmError = true;
}

void CSerialPort::ClearError() {
    m_session.zmError = false;
}

bool CSerialPort::ErrorIs(const char* family) const {
    return m_session.zmError && std::strncmp(m_session.zmErrorText, family, 5) == 0;
}
