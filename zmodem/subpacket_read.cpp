// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one data subpacket into the transfer buffer, with the frame check
// its header chose.

#include "zmodem/zm_frames.h"

#include "zmodem/crc.h"
#include "zmodem/zm_core.h"
#include "zmodem/zm_defs.h"

namespace {

bool IsFrameEnd(std::uint8_t c) {
    return c == ZCRCE || c == ZCRCG || c == ZCRCQ || c == ZCRCW;
}

} // namespace

void ZmFrames::ReadDataSubpacket() {
    ZmCore& z = m_session.zmcore;
    z.bufFill = z.buf;
    const bool crc32 = z.hdrFormat == ZBIN32;
    std::uint32_t c32 = 0xFFFFFFFFu;
    std::uint16_t c16 = 0;
    // A CRC-16 over data and its own check is 0 again: where it turns 0 three
    // bytes after a frame end letter, a lost ZDLE may have joined two
    // subpackets here. Noted, for the receiver to judge.
    m_session.m_joinOffset = -1;
    const auto noteJoin = [&] {
        const std::ptrdiff_t n = z.bufFill - z.buf;
        if (c16 == 0 && n >= 3 && IsFrameEnd(z.bufFill[-3])) {
            m_session.m_joinOffset = static_cast<std::int32_t>(n - 3);
        }
    };
    while (!m_session.zmError && z.bufFill < z.bufLimit) {
        // Plain bytes already received go straight in; the decoder handles
        // the rest.
        const auto in = m_line.Buffered();
        std::size_t taken = 0;
        while (z.bufFill < z.bufLimit && taken < in.size()) {
            const std::uint8_t c = in[taken];
            if (c == ZDLE || (c & 0x7F) == XON || (c & 0x7F) == XOFF) {
                break;
            }
            ++taken;
            *z.bufFill++ = c;
            if (crc32) {
                c32 = zm::Crc32Update(c32, c);
            } else {
                c16 = zm::Crc16Update(c16, c);
                noteJoin();
            }
        }
        m_line.Consume(taken);
        if (z.bufFill >= z.bufLimit) {
            break;
        }
        ZdlReadDataByte();
        if (m_session.zmError) {
            return;
        }
        auto c = static_cast<std::uint8_t>(z.curChar);
        if (!z.gotSpecial) {
            *z.bufFill++ = c;
            if (crc32) {
                c32 = zm::Crc32Update(c32, c);
            } else {
                c16 = zm::Crc16Update(c16, c);
                noteJoin();
            }
            continue;
        }
        const int end = z.curChar;
        if (end == ZCRCE || end == ZCRCW) {
            z.moreData = false;
        } else if (end == ZCRCG || end == ZCRCQ) {
            z.moreData = true;
        }
        if (crc32) {
            c32 = zm::Crc32Update(c32, c);
            std::uint32_t theirs = 0;
            for (int i = 0; i < 4; ++i) {
                ZdlReadDataByte();
                if (m_session.zmError) {
                    return;
                }
                theirs |= static_cast<std::uint32_t>(z.curChar & 0xFF) << (8 * i);
            }
            std::uint32_t ours = ~c32;
            if (ours != theirs) {
                m_session.SetError(ZMD006_TEXT, static_cast<unsigned long>(ours),
                                   static_cast<unsigned long>(theirs));
                return;
            }
        } else {
            c16 = zm::Crc16Update(c16, c);
            unsigned theirs = 0;
            for (int i = 0; i < 2; ++i) {
                ZdlReadDataByte();
                if (m_session.zmError) {
                    return;
                }
                theirs = (theirs << 8) | static_cast<unsigned>(z.curChar & 0xFF);
            }
            if (c16 != theirs) {
                m_session.SetError(ZMD004_TEXT, static_cast<unsigned>(c16), theirs);
                return;
            }
        }
        z.filePos += static_cast<std::int32_t>(z.bufFill - z.buf);
        if ((end == ZCRCQ || end == ZCRCW) && !m_session.m_infoSubpacket) {
            SendPosHeader(ZACK);
        }
        return;
    }
    if (!m_session.zmError) {
        m_session.SetError("%s", ZMD005_TEXT);
    }
}
