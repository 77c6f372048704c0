// SPDX-License-Identifier: GPL-3.0-or-later
// Reading frames: raw characters with their time limit, both ZDLE decoders,
// hex digits, the header hunt and the look for a reply that has begun.

#include "zmodem/zm_frames.h"

#include "zmodem/crc.h"
#include "zmodem/zm_core.h"
#include "zmodem/zm_defs.h"

namespace {

// Turns the raw line into characters, unescaped bytes and checked headers. ReadWireChar fetches
// one character under the time limits, the two ZDLE decoders and ReadHexByte build bytes on it,
// and ReadHeader hunts for a frame and checks its CRC. The byte readers pass their result in
// curChar and failures go into the session's error. While an error is pending the reads return at
// once, so it has to be cleared before reading again.
bool IsFlowNoise(int c) {
    return c == XON || c == XOFF || c == (XON | 0x80) || c == (XOFF | 0x80);
}

// curChar is the character after a ZDLE: an escaped byte gets its value
// back, anything else is a frame end.
void TakeEscaped(ZmCore& z) {
    // Bit 6 set and bit 5 clear marks an escaped byte: 0x58 becomes 0x18 again, while 0x68 fails
    // the test and is kept as a frame end.
    if ((z.curChar & 0x60) == 0x40) {
        z.curChar ^= 0x40;
    } else {
        z.gotSpecial = true;
    }
}

} // namespace

void ZmFrames::ReadWireChar() {
    if (m_session.zmError) {
        return;
    }
    // Most characters have already been received.
    if (const auto in = m_line.Buffered(); !in.empty()) {
        m_session.zmcore.curChar = in[0];
        m_line.Consume(1);
        return;
    }
    std::int64_t deadline = m_session.m_readDeadline;
    const std::int64_t started = m_line.NowMs();
    if (m_session.m_silenceMs > 0) {
        const std::int64_t quiet = started + m_session.m_silenceMs;
        deadline = deadline > 0 && deadline < quiet ? deadline : quiet;
    }
    for (int i = 0; i < ZM_WIRE_TRIES; ++i) {
        int c = m_line.ReadByteBefore(deadline);
        if (c >= 0) {
            m_session.zmcore.curChar = c;
            return;
        }
        // A dead line or a passed deadline will bring nothing more: no
        // point in waiting out the rest of the budget.
        if (m_line.Gone() || (deadline > 0 && m_line.NowMs() >= deadline)) {
            break;
        }
    }
    m_session.zmcore.curChar = -1;
    if (!m_session.zmError) {
        m_session.m_waitedMs = static_cast<int>(m_line.NowMs() - started);
    }
    m_session.SetError("%s", ZMD009_TEXT);
}

void ZmFrames::ReadNonFlowChar() {
    do {
        ReadWireChar();
    } while (!m_session.zmError && IsFlowNoise(m_session.zmcore.curChar));
}

void ZmFrames::ZdlReadHeaderByte() {
    m_session.zmcore.gotSpecial = false;
    ReadNonFlowChar();
    if (m_session.zmError || m_session.zmcore.curChar != ZDLE) {
        return;
    }
    // Read without the flow filter, because whatever follows a ZDLE belongs to the escape.
    ReadWireChar();
    if (!m_session.zmError) {
        TakeEscaped(m_session.zmcore);
    }
}

void ZmFrames::ZdlReadDataByte() {
    m_session.zmcore.gotSpecial = false;
    ReadNonFlowChar();
    if (m_session.zmError || m_session.zmcore.curChar != ZDLE) {
        return;
    }
    // Repeated ZDLEs count as one escape until the run reaches ZM_CAN_RUN, which is reported as a
    // cancel; ZdlReadHeaderByte keeps no such count.
    int run = 1;
    for (;;) {
        ReadWireChar();
        if (m_session.zmError) {
            return;
        }
        if (m_session.zmcore.curChar != ZDLE) {
            break;
        }
        if (++run >= ZM_CAN_RUN) {
            m_session.SetError("%s", ZMD011_TEXT);
            return;
        }
    }
    TakeEscaped(m_session.zmcore);
}

void ZmFrames::ReadHexByte() {
    int value = 0;
    for (int i = 0; i < 2; ++i) {
        ReadNonFlowChar();
        if (m_session.zmError) {
            return;
        }
        int c = m_session.zmcore.curChar;
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            m_session.SetError(ZMD008_TEXT, static_cast<unsigned>(c));
            return;
        }
        value = value * 16 + digit;
    }
    m_session.zmcore.curChar = value;
}

void ZmFrames::ReadHeader() {
    ZmCore& z = m_session.zmcore;
    z.hdrValid = false;
    if (m_session.zmError) {
        return;
    }
    ReadWireChar();
    ContinueHeader();
}

void ZmFrames::ContinueHeader() {
    ZmCore& z = m_session.zmcore;
    z.hdrValid = false;
    int cans = 0;
    int skipped = 0;
    for (;;) {
        if (m_session.zmError) {
            return;
        }
        // Skip to the next pad; a run of CANs on the way is the peer's cancel.
        while (z.curChar != ZPAD) {
            // Bytes that keep coming (a stream the sender has not yet
            // stopped) must not hold a read past its deadline.
            if ((++skipped & 0xFF) == 0 && m_session.m_readDeadline > 0 &&
                m_line.NowMs() >= m_session.m_readDeadline) {
                m_session.m_waitedMs = 0;
                m_session.SetError("%s", ZMD009_TEXT);
                return;
            }
            cans = z.curChar == CAN ? cans + 1 : 0;
            if (cans >= ZM_CAN_RUN) {
                // The sender reports the peer's cancel as such; the receiver
                // as a cancel met inside a subpacket.
                m_session.SetError("%s", m_session.m_isSender ? ZMD010_TEXT : ZMD011_TEXT);
                return;
            }
            ReadWireChar();
            if (m_session.zmError) {
                return;
            }
        }
        cans = 0;
        int pads = 0;
        // Flow control characters the line put in go by, as anywhere in a
        // frame.
        while (z.curChar == ZPAD) {
            ++pads;
            ReadNonFlowChar();
            if (m_session.zmError) {
                return;
            }
        }
        if (z.curChar != ZDLE) {
            continue;
        }
        ReadNonFlowChar();
        if (m_session.zmError) {
            return;
        }
        int format = z.curChar;
        if (!((format == ZBIN || format == ZBIN32) || (format == ZHEX && pads >= 2))) {
            continue;
        }
        z.hdrFormat = static_cast<char>(format);
        std::uint8_t body[5];
        if (format == ZHEX) {
            for (auto& b : body) {
                ReadHexByte();
                if (m_session.zmError) {
                    return;
                }
                b = static_cast<std::uint8_t>(z.curChar);
            }
            ReadHexByte();
            int hi = z.curChar;
            ReadHexByte();
            int lo = z.curChar;
            if (m_session.zmError) {
                return;
            }
            unsigned theirs = static_cast<unsigned>((hi << 8) | lo);
            unsigned ours = zm::Crc16(body, 5);
            if (ours != theirs) {
                m_session.SetError(ZMD004_TEXT, ours, theirs);
                return;
            }
        } else if (format == ZBIN) {
            std::uint8_t crc[2];
            for (int i = 0; i < 7; ++i) {
                ZdlReadHeaderByte();
                if (m_session.zmError) {
                    return;
                }
                (i < 5 ? body[i] : crc[i - 5]) = static_cast<std::uint8_t>(z.curChar);
            }
            unsigned theirs = static_cast<unsigned>((crc[0] << 8) | crc[1]);
            unsigned ours = zm::Crc16(body, 5);
            if (ours != theirs) {
                m_session.SetError(ZMD004_TEXT, ours, theirs);
                return;
            }
        } else {
            std::uint8_t crc[4];
            for (int i = 0; i < 9; ++i) {
                ZdlReadHeaderByte();
                if (m_session.zmError) {
                    return;
                }
                (i < 5 ? body[i] : crc[i - 5]) = static_cast<std::uint8_t>(z.curChar);
            }
            unsigned long theirs = static_cast<unsigned long>(crc[0]) |
                                   (static_cast<unsigned long>(crc[1]) << 8) |
                                   (static_cast<unsigned long>(crc[2]) << 16) |
                                   (static_cast<unsigned long>(crc[3]) << 24);
            unsigned long ours = zm::Crc32(body, 5);
            if (ours != theirs) {
                m_session.SetError(ZMD006_TEXT, ours, theirs);
                return;
            }
        }
        z.hdrType = body[0];
        for (int i = 0; i < 4; ++i) {
            z.hdrData[i] = body[i + 1];
        }
        z.hdrValid = true;
        return;
    }
}

void ZmFrames::ReadHeaderWithin(int ms) {
    // One absolute deadline covers the whole header, however many characters it takes. It goes
    // back to 0 afterwards so that later reads are not cut short.
    m_session.m_readDeadline = m_line.NowMs() + ms;
    ReadHeader();
    m_session.m_readDeadline = 0;
}

// Drops what comes before the first pad or CAN and leaves that character in the buffer, so a
// following ReadHeader still sees it. After noise alone the loop asks the line again.
bool ZmFrames::ReplyWaiting() {
    while (m_line.InputArrived()) {
        const auto in = m_line.Buffered();
        std::size_t skip = 0;
        while (skip < in.size() && in[skip] != ZPAD && in[skip] != CAN) {
            ++skip;
        }
        m_line.Consume(skip);
        if (skip < in.size()) {
            return true;
        }
    }
    return false;
}
