// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test's own side of the wire: builds ZMODEM frames as a peer would send
// them, and splits what the engine wrote back into frames.

#include <cstdint>
#include <string>
#include <vector>

namespace wire {

using Bytes = std::vector<std::uint8_t>;

// A position (or flags ZF3..ZF0) as the four header bytes ZP0..ZP3.
Bytes Pos(std::uint32_t pos);
Bytes Flags(std::uint8_t zf0, std::uint8_t zf1 = 0);

// "**", ZDLE, 'B', lowercase hex, CRC, then the given tail (a standard
// peer's CR, 0x8A, XON by default).
Bytes Hex(int type, const Bytes& p, const std::string& tail = "\r\x8a\x11");
// '*', ZDLE, 'A' or 'C', escaped body and CRC.
Bytes Bin16(int type, const Bytes& p);
Bytes Bin32(int type, const Bytes& p);
// A data subpacket: escaped data, ZDLE, end letter, escaped CRC.
Bytes Sub16(const Bytes& data, int end);
Bytes Sub32(const Bytes& data, int end);
// ZFILE information: name, NUL, info, NUL.
Bytes FileInfo(const std::string& name, const std::string& info);
Bytes Cat(std::initializer_list<Bytes> parts);
Bytes Text(const std::string& s);

// One frame as the engine wrote it.
struct Frame {
    enum Kind { HexHeader, BinHeader16, BinHeader32, Data, Raw } kind;
    int type = -1; // headers
    Bytes p;       // headers: ZP0..ZP3
    Bytes data;    // data subpackets
    int end = 0;   // data subpackets: the frame-end letter
    bool crcOk = false;
    Bytes raw; // Raw: bytes outside frames (XOFF, "rz\r", "OO", CAN ...)
    std::uint32_t Position() const;
};

// Splits a byte stream into frames. Data subpackets are recognised after
// ZFILE, ZSINIT and ZDATA binary headers (until one ends with ZCRCE/ZCRCW).
std::vector<Frame> Parse(const Bytes& stream);
std::string Describe(const std::vector<Frame>& frames);

} // namespace wire
