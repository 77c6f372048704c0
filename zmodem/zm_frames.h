// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ZmFrames: ZMODEM's frames on a line. Reads characters with their time
// limit, decodes headers and data subpackets and checks them; encodes,
// escapes and writes them. Errors go to the session's pending-error slot.

#include "zmodem/zm_line.h"
#include "zmodem/zm_session.h"

#include <cstddef>
#include <cstdint>

class ZmFrames {
public:
    ZmFrames(ZmLine& line, ZmSession& session) : m_line(line), m_session(session) {}
    ZmFrames(const ZmFrames&) = delete;
    ZmFrames& operator=(const ZmFrames&) = delete;

    ZmLine& Line() { return m_line; }
    ZmSession& Session() { return m_session; }

    // Reading.
    void ReadWireChar();
    // ReadWireChar, passing over the XON and XOFF the line may insert.
    void ReadNonFlowChar();
    void ZdlReadHeaderByte();
    void ZdlReadDataByte();
    void ReadHexByte();
    void ReadHeader();
    // ReadHeader from the character just read (curChar) on, for a caller
    // that looked at it first.
    void ContinueHeader();
    // ReadHeader that gives up ms from now.
    void ReadHeaderWithin(int ms);
    void ReadDataSubpacket();
    // Drops what cannot start a header (the line ends and flow characters
    // after a hex header) without waiting; true when something else is queued.
    bool ReplyWaiting();

    // Writing.
    void SendHeader();
    void SendByte();
    void SendEscaped();
    static std::uint8_t* EncodeBasic(std::uint8_t* out, std::uint8_t c);
    std::uint8_t* EncodeData(std::uint8_t* out, std::uint8_t c) const;
    // The rule for a binary header's and a subpacket's check bytes.
    std::uint8_t* EncodeTrailer(std::uint8_t* out, std::uint8_t c) const;
    // ZDLE, the end letter and the check of data and end letter, CRC-32 when
    // the receiver offered it, else CRC-16.
    std::uint8_t* EncodeFrameEnd(std::uint8_t* out, const std::uint8_t* data, std::size_t n,
                                 int end) const;
    void SendDataSubpacket();
    // Sends one header, leaving the header just read as it was.
    bool SendHeaderOf(char format, int type, std::uint32_t pos);
    // A hex header carrying the file position.
    bool SendPosHeader(int type);
    // The cancel sequence; the session remembers that it went out.
    void SendCancel();
    void Write(const void* bytes, std::size_t length) {
        m_line.WriteAll(static_cast<const std::uint8_t*>(bytes), length);
    }

private:
    ZmLine& m_line;
    ZmSession& m_session;
};
