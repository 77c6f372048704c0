// SPDX-License-Identifier: GPL-3.0-or-later
// Resetting the session for a new transfer.

#include "zmodem/zm_session.h"

#include "zmodem/zm_defs.h"

#include <cstring>
#include <new>

bool ZmSession::Reset(int state) {
    static_cast<ZmTransfer&>(*this) = ZmTransfer{};
    if (m_buffer == nullptr) {
        m_buffer.reset(new (std::nothrow) std::uint8_t[ZM_BUF_SIZE]);
    }
    zmState.store(state);
    if (m_buffer == nullptr) {
        return false;
    }
    // Zero-filled as a freshly allocated buffer would be.
    std::memset(m_buffer.get(), 0, ZM_BUF_SIZE);
    zmcore.buf = m_buffer.get();
    zmcore.bufFill = zmcore.buf;
    zmcore.bufLimit = zmcore.buf + ZM_BUF_SIZE;
    return true;
}

void ZmSession::Fail(const std::string& reason) {
    if (!m_transferFailed) {
        m_failureText = reason;
    }
    m_transferFailed = true;
}
