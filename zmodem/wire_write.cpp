// SPDX-License-Identifier: GPL-3.0-or-later
// Writing frames: hex and binary headers, the two escape rules, and data
// subpackets assembled in memory and written at once.

#include "zmodem/zm_frames.h"

#include "zmodem/crc.h"
#include "zmodem/zm_core.h"
#include "zmodem/zm_defs.h"

namespace {

bool IsBasicEscape(std::uint8_t c) {
    return c == 0x11 || c == 0x13 || c == 0x18 || c == 0x91 || c == 0x93;
}

constexpr char kHexDigits[] = "0123456789abcdef";

} // namespace

std::uint8_t* ZmFrames::EncodeBasic(std::uint8_t* out, std::uint8_t c) {
    if (IsBasicEscape(c)) {
        *out++ = ZDLE;
        *out++ = static_cast<std::uint8_t>(c | 0x40);
    } else {
        *out++ = c;
    }
    return out;
}

std::uint8_t* ZmFrames::EncodeData(std::uint8_t* out, std::uint8_t c) const {
    bool escape = IsBasicEscape(c);
    if (!escape && (c == 0x0D || c == 0x8D)) {
        escape = m_session.m_escapeCtl != 0;
    } else if (!escape && (c & 0x60) == 0) {
        escape = m_session.m_escapeCtl != 0 || m_session.m_escapeTable[c & 0x1F];
    }
    if (escape) {
        *out++ = ZDLE;
        *out++ = static_cast<std::uint8_t>(c ^ 0x40);
    } else {
        *out++ = c;
    }
    return out;
}

std::uint8_t* ZmFrames::EncodeTrailer(std::uint8_t* out, std::uint8_t c) const {
    // A receiver that asked for escaped control characters drops plain ones
    // everywhere, in check bytes and header bytes too.
    return m_session.m_escapeCtl ? EncodeData(out, c) : EncodeBasic(out, c);
}

void ZmFrames::SendByte() {
    std::uint8_t c = static_cast<std::uint8_t>(m_session.zmcore.curChar);
    Write(&c, 1);
}

void ZmFrames::SendEscaped() {
    std::uint8_t c = static_cast<std::uint8_t>(m_session.zmcore.curChar);
    if (m_session.m_escapeCtl) {
        std::uint8_t two[2];
        std::uint8_t* end = EncodeData(two, c);
        for (std::uint8_t* q = two; q < end; ++q) {
            m_session.zmcore.curChar = *q;
            SendByte();
        }
        return;
    }
    if (IsBasicEscape(c)) {
        m_session.zmcore.curChar = ZDLE;
        SendByte();
        m_session.zmcore.curChar = c | 0x40;
    }
    SendByte();
}

void ZmFrames::SendHeader() {
    ZmCore& z = m_session.zmcore;
    std::uint8_t body[5] = {z.hdrType, z.hdrData[0], z.hdrData[1], z.hdrData[2], z.hdrData[3]};
    // The header is assembled and written at once: one character per write
    // costs a round of the line's driver for every byte of it.
    std::uint8_t out[40];
    std::uint8_t* p = out;
    if (z.hdrFormat == ZHEX) {
        const std::uint16_t crc = zm::Crc16(body, 5);
        std::uint8_t all[7] = {body[0],
                               body[1],
                               body[2],
                               body[3],
                               body[4],
                               static_cast<std::uint8_t>(crc >> 8),
                               static_cast<std::uint8_t>(crc & 0xFF)};
        for (int c : {ZPAD, ZPAD, ZDLE, ZHEX}) {
            *p++ = static_cast<std::uint8_t>(c);
        }
        for (std::uint8_t b : all) {
            *p++ = static_cast<std::uint8_t>(kHexDigits[b >> 4]);
            *p++ = static_cast<std::uint8_t>(kHexDigits[b & 0x0F]);
        }
        for (int c : {0x0D, 0x0A, XON}) {
            *p++ = static_cast<std::uint8_t>(c);
        }
    } else {
        const bool crc32 = z.hdrFormat == ZBIN32;
        for (int c : {ZPAD, ZDLE, crc32 ? ZBIN32 : ZBIN}) {
            *p++ = static_cast<std::uint8_t>(c);
        }
        for (std::uint8_t b : body) {
            p = EncodeTrailer(p, b);
        }
        if (crc32) {
            const std::uint32_t crc = zm::Crc32(body, 5);
            for (int i = 0; i < 4; ++i) {
                p = EncodeTrailer(p, static_cast<std::uint8_t>(crc >> (8 * i)));
            }
        } else {
            const std::uint16_t crc = zm::Crc16(body, 5);
            p = EncodeTrailer(p, static_cast<std::uint8_t>(crc >> 8));
            p = EncodeTrailer(p, static_cast<std::uint8_t>(crc & 0xFF));
        }
    }
    Write(out, static_cast<std::size_t>(p - out));
}

std::uint8_t* ZmFrames::EncodeFrameEnd(std::uint8_t* out, const std::uint8_t* data, std::size_t n,
                                       int end) const {
    *out++ = ZDLE;
    *out++ = static_cast<std::uint8_t>(end);
    if (m_session.m_txCrc32) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < n; ++i) {
            crc = zm::Crc32Update(crc, data[i]);
        }
        crc = ~zm::Crc32Update(crc, static_cast<std::uint8_t>(end));
        for (int i = 0; i < 4; ++i) {
            out = EncodeTrailer(out, static_cast<std::uint8_t>(crc >> (8 * i)));
        }
        return out;
    }
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc = zm::Crc16Update(crc, data[i]);
    }
    crc = zm::Crc16Update(crc, static_cast<std::uint8_t>(end));
    out = EncodeTrailer(out, static_cast<std::uint8_t>(crc >> 8));
    return EncodeTrailer(out, static_cast<std::uint8_t>(crc & 0xFF));
}

void ZmFrames::SendDataSubpacket() {
    ZmCore& z = m_session.zmcore;
    const int end = z.moreData ? ZCRCG : ZCRCE;
    static_assert(ZM_BUF_SIZE * 2 + 12 < 40000);
    std::uint8_t out[ZM_BUF_SIZE * 2 + 12];
    std::uint8_t* p = out;
    std::uint32_t n = z.blockLen > ZM_BUF_SIZE ? ZM_BUF_SIZE : z.blockLen;
    // Which bytes the data rule escapes, worked out once for the subpacket
    // instead of once for every byte of it: the encoding is most of the
    // sender's work.
    bool escaped[256];
    for (int c = 0; c < 256; ++c) {
        std::uint8_t two[2];
        escaped[c] = EncodeData(two, static_cast<std::uint8_t>(c)) != two + 1;
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint8_t c = z.buf[i];
        if (escaped[c]) {
            *p++ = ZDLE;
            *p++ = static_cast<std::uint8_t>(c ^ 0x40);
        } else {
            *p++ = c;
        }
    }
    p = EncodeFrameEnd(p, z.buf, n, end);
    Write(out, static_cast<std::size_t>(p - out));
    z.filePos += static_cast<std::int32_t>(n);
}

bool ZmFrames::SendHeaderOf(char format, int type, std::uint32_t pos) {
    ZmCore& z = m_session.zmcore;
    // The header just read stays readable: a reply sent in between (a ZACK
    // inside a CRC-32 frame) must not change how the frame goes on.
    const char savedFormat = z.hdrFormat;
    const std::uint8_t savedType = z.hdrType;
    std::uint8_t savedData[4];
    for (int i = 0; i < 4; ++i) {
        savedData[i] = z.hdrData[i];
    }
    z.hdrFormat = format;
    z.hdrType = static_cast<std::uint8_t>(type);
    for (int i = 0; i < 4; ++i) {
        z.hdrData[i] = static_cast<std::uint8_t>(pos >> (8 * i));
    }
    SendHeader();
    z.hdrFormat = savedFormat;
    z.hdrType = savedType;
    for (int i = 0; i < 4; ++i) {
        z.hdrData[i] = savedData[i];
    }
    return true;
}

bool ZmFrames::SendPosHeader(int type) {
    return SendHeaderOf(ZHEX, type, static_cast<std::uint32_t>(m_session.zmcore.filePos));
}

void ZmFrames::SendCancel() {
    // Ten CANs end the peer's transfer; the backspaces wipe them from a
    // console that echoes.
    static constexpr std::uint8_t kCancel[20] = {CAN, CAN, CAN, CAN, CAN, CAN, CAN, CAN, CAN, CAN,
                                                 8,   8,   8,   8,   8,   8,   8,   8,   8,   8};
    Write(kCancel, sizeof kCancel);
    m_session.m_cancelSent = true;
}
