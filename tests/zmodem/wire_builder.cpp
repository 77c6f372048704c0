// SPDX-License-Identifier: GPL-3.0-or-later
// Frames for the test's side of the wire. Written from the protocol, with
// CRCs computed bit by bit, so that the engine's tables are checked rather
// than reused.

#include "tests/zmodem/wire_builder.h"

#include <algorithm>
#include <cstdio>

namespace wire {
namespace {

// Builds ZMODEM headers and data subpackets as raw bytes, and parses captured bytes back into
// frames that tests can inspect. Hex, Bin16 and Bin32 make headers from a type and the four bytes
// of Pos or Flags, Sub16 and Sub32 make subpackets, and Cat joins the pieces into a stream. Esc
// escapes on the way out and Reader undoes it on the way in, with the same bitwise checks serving
// both directions. Parse remembers the last binary header, which decides whether data follows and
// how wide its check is, so data must come after its header in the same stream.
std::uint16_t Crc16Bits(const Bytes& d) {
    std::uint16_t crc = 0;
    for (std::uint8_t b : d) {
        // Works from the top bit down, starting at zero and with no final inversion; the text
        // "123456789" gives 0x31C3.
        crc ^= static_cast<std::uint16_t>(b << 8);
        for (int i = 0; i < 8; ++i) {
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<std::uint16_t>(crc << 1);
        }
    }
    return crc;
}

// The reflected CRC-32: low bit first, starting from all ones and inverted at the end. The text
// "123456789" gives 0xCBF43926.
std::uint32_t Crc32Bits(const Bytes& d) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : d) {
        crc ^= b;
        for (int i = 0; i < 8; ++i) {
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return ~crc;
}

// Flipping bit 6 moves a control byte to 0x40-0x5F or 0xC0-0xDF, so 0x11 goes out as 0x18 0x51.
// Frame-end letters such as 'i' (0x69) lie outside those ranges, which is how Reader tells the two
// apart.
void Esc(Bytes& out, std::uint8_t c) {
    if (c == 0x18 || c == 0x10 || c == 0x11 || c == 0x13 || c == 0x90 || c == 0x91 || c == 0x93) {
        out.push_back(0x18);
        out.push_back(static_cast<std::uint8_t>(c ^ 0x40));
    } else {
        out.push_back(c);
    }
}

} // namespace

// Low byte first: 3000 is 0x0BB8 and becomes B8 0B 00 00.
Bytes Pos(std::uint32_t pos) {
    return {static_cast<std::uint8_t>(pos), static_cast<std::uint8_t>(pos >> 8),
            static_cast<std::uint8_t>(pos >> 16), static_cast<std::uint8_t>(pos >> 24)};
}

// Flags run opposite to positions: ZF0 is the last of the four bytes.
Bytes Flags(std::uint8_t zf0, std::uint8_t zf1) {
    return {0, 0, zf1, zf0};
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Digits need no escaping, so the part before the tail is always 18 characters: four of lead-in
// and 14 digits for type, position and check. p must hold at least four bytes, here and in the
// binary builders.
Bytes Hex(int type, const Bytes& p, const std::string& tail) {
    Bytes body = {static_cast<std::uint8_t>(type), p[0], p[1], p[2], p[3]};
    std::uint16_t crc = Crc16Bits(body);
    body.push_back(static_cast<std::uint8_t>(crc >> 8));
    body.push_back(static_cast<std::uint8_t>(crc));
    // The literal is split because 'B' is a hex digit and would otherwise be read as part of the
    // \x18 escape.
    std::string s = "**\x18"
                    "B";
    char two[3];
    for (std::uint8_t b : body) {
        std::snprintf(two, sizeof two, "%02x", b);
        s += two;
    }
    s += tail;
    return Text(s);
}

Bytes Bin16(int type, const Bytes& p) {
    Bytes body = {static_cast<std::uint8_t>(type), p[0], p[1], p[2], p[3]};
    std::uint16_t crc = Crc16Bits(body);
    Bytes out = {'*', 0x18, 'A'};
    for (std::uint8_t b : body) {
        Esc(out, b);
    }
    // The check is computed over the unescaped bytes, but its own bytes can need escaping as well.
    // The 16-bit one goes high byte first.
    Esc(out, static_cast<std::uint8_t>(crc >> 8));
    Esc(out, static_cast<std::uint8_t>(crc));
    return out;
}

Bytes Bin32(int type, const Bytes& p) {
    Bytes body = {static_cast<std::uint8_t>(type), p[0], p[1], p[2], p[3]};
    std::uint32_t crc = Crc32Bits(body);
    Bytes out = {'*', 0x18, 'C'};
    for (std::uint8_t b : body) {
        Esc(out, b);
    }
    for (int i = 0; i < 4; ++i) {
        // Unlike the 16-bit check, this one goes low byte first.
        Esc(out, static_cast<std::uint8_t>(crc >> (8 * i)));
    }
    return out;
}

Bytes Sub16(const Bytes& data, int end) {
    Bytes out;
    for (std::uint8_t b : data) {
        Esc(out, b);
    }
    // The check covers the plain data and the end letter, but not the ZDLE between them.
    Bytes covered = data;
    covered.push_back(static_cast<std::uint8_t>(end));
    std::uint16_t crc = Crc16Bits(covered);
    // This ZDLE and the letter bypass Esc: the letter must go out unchanged to be seen as a frame
    // end.
    out.push_back(0x18);
    out.push_back(static_cast<std::uint8_t>(end));
    Esc(out, static_cast<std::uint8_t>(crc >> 8));
    Esc(out, static_cast<std::uint8_t>(crc));
    return out;
}

Bytes Sub32(const Bytes& data, int end) {
    Bytes out;
    for (std::uint8_t b : data) {
        Esc(out, b);
    }
    Bytes covered = data;
    covered.push_back(static_cast<std::uint8_t>(end));
    std::uint32_t crc = Crc32Bits(covered);
    out.push_back(0x18);
    out.push_back(static_cast<std::uint8_t>(end));
    for (int i = 0; i < 4; ++i) {
        Esc(out, static_cast<std::uint8_t>(crc >> (8 * i)));
    }
    return out;
}

// Both strings end in a zero byte, so "aci.bin" with "3" makes 10 bytes.
Bytes FileInfo(const std::string& name, const std::string& info) {
    Bytes out = Text(name);
    out.push_back(0);
    Bytes i = Text(info);
    out.insert(out.end(), i.begin(), i.end());
    out.push_back(0);
    return out;
}

// Reverses Pos, and gives 0 for a frame without four position bytes. The casts come before the
// shifts so that a top byte of 0x80 or more does not overflow a signed int.
std::uint32_t Frame::Position() const {
    if (p.size() < 4) {
        return 0;
    }
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

namespace {

// A cursor that holds only a reference, so the bytes must outlive it. Parse also moves i directly
// when it matches lead-ins on undecoded bytes.
struct Reader {
    const Bytes& s;
    std::size_t i = 0;
    bool More() const { return i < s.size(); }
    // One decoded byte; *special set for ZDLE + a frame-end letter.
    int Next(bool* special) {
        *special = false;
        while (i < s.size()) {
            std::uint8_t c = s[i++];
            // Unescaped flow characters can be dropped because a sender escapes them when they are
            // data.
            if (c == 0x11 || c == 0x13 || c == 0x91 || c == 0x93) {
                continue;
            }
            if (c != 0x18) {
                return c;
            }
            if (i >= s.size()) {
                return -1;
            }
            std::uint8_t d = s[i++];
            // 0x58 decodes to 0x18 here, while 'i' (0x69) fails the test and is returned as
            // special.
            if ((d & 0x60) == 0x40) {
                return d ^ 0x40;
            }
            *special = true;
            return d;
        }
        return -1;
    }
};

// Takes lower-case digits only; a header with upper-case ones ends up with crcOk false.
int HexVal(std::uint8_t c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

// Each pass consumes a subpacket, a hex header, a binary header or, failing those, a single raw
// byte. Damaged frames are still returned, with crcOk false.
std::vector<Frame> Parse(const Bytes& stream) {
    std::vector<Frame> frames;
    Reader r{stream};
    bool dataFollows = false;
    bool crc32 = false;
    auto raw = [&](std::uint8_t c) {
        // Neighbouring stray bytes collect in one Raw frame.
        if (frames.empty() || frames.back().kind != Frame::Raw) {
            frames.push_back(Frame{Frame::Raw});
        }
        frames.back().raw.push_back(c);
    };
    while (r.More()) {
        // A sender that takes a ZRPOS abandons its frame: a binary header
        // (with a good check) ends the data.
        if (dataFollows && r.i + 2 < stream.size() && stream[r.i] == '*' &&
            stream[r.i + 1] == 0x18 && (stream[r.i + 2] == 'A' || stream[r.i + 2] == 'C')) {
            // The longest escaped binary header is 21 bytes, three of lead-in and nine doubled, so
            // 24 are enough. The nested call starts with dataFollows false and therefore tries the
            // header first.
            auto probe = Parse(Bytes(
                stream.begin() + static_cast<std::ptrdiff_t>(r.i),
                stream.begin() + static_cast<std::ptrdiff_t>(std::min(stream.size(), r.i + 24))));
            // The good check matters because '*' 0x18 'A' can also be data: a '*' followed by an
            // escaped 0x01.
            if (!probe.empty() && probe[0].kind != Frame::Raw && probe[0].crcOk) {
                dataFollows = false;
            }
        }
        if (dataFollows) {
            Frame f{Frame::Data};
            bool special = false;
            Bytes covered;
            for (;;) {
                int c = r.Next(&special);
                // The stream stopped inside a subpacket: what was decoded is kept as the last
                // frame.
                if (c < 0) {
                    frames.push_back(f);
                    return frames;
                }
                if (special) {
                    f.end = c;
                    break;
                }
                f.data.push_back(static_cast<std::uint8_t>(c));
            }
            covered = f.data;
            covered.push_back(static_cast<std::uint8_t>(f.end));
            std::uint32_t theirs = 0;
            int n = crc32 ? 4 : 2;
            for (int k = 0; k < n; ++k) {
                int c = r.Next(&special);
                // Masking turns the -1 of an exhausted stream into 0xFF.
                theirs = crc32 ? theirs | (static_cast<std::uint32_t>(c & 0xFF) << (8 * k))
                               : (theirs << 8) | static_cast<std::uint32_t>(c & 0xFF);
            }
            f.crcOk = crc32 ? Crc32Bits(covered) == theirs : Crc16Bits(covered) == theirs;
            frames.push_back(f);
            // ZCRCE ('h') and ZCRCW ('k') close the frame; after 'i' or 'j' another subpacket is
            // expected.
            if (f.end == 'h' || f.end == 'k') {
                dataFollows = false;
            }
            continue;
        }
        std::size_t at = r.i;
        if (stream[at] == '*' && at + 3 < stream.size() && stream[at + 1] == '*' &&
            stream[at + 2] == 0x18 && stream[at + 3] == 'B' && at + 4 + 14 <= stream.size()) {
            Frame f{Frame::HexHeader};
            Bytes body;
            bool ok = true;
            for (int k = 0; k < 7; ++k) {
                int hi = HexVal(stream[at + 4 + 2 * k]);
                int lo = HexVal(stream[at + 5 + 2 * k]);
                // A bad digit still yields some byte, so ok has to carry the failure to crcOk.
                ok = ok && hi >= 0 && lo >= 0;
                body.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
            }
            f.type = body[0];
            f.p.assign(body.begin() + 1, body.begin() + 5);
            f.crcOk = ok && Crc16Bits(Bytes(body.begin(), body.begin() + 5)) ==
                                ((body[5] << 8) | body[6]);
            r.i = at + 18;
            // The line end after a hex header belongs to it.
            std::size_t tail = 0;
            // At most three bytes, enough for CR, LF and XON; more would become raw.
            while (r.i < stream.size() && tail < 3 &&
                   (stream[r.i] == 0x0D || stream[r.i] == 0x0A || stream[r.i] == 0x8A ||
                    stream[r.i] == 0x11)) {
                f.raw.push_back(stream[r.i++]);
                ++tail;
            }
            frames.push_back(f);
            continue;
        }
        if (stream[at] == '*' && at + 2 < stream.size() && stream[at + 1] == 0x18 &&
            (stream[at + 2] == 'A' || stream[at + 2] == 'C')) {
            // Stays in force for the subpackets that follow, which carry no format of their own.
            crc32 = stream[at + 2] == 'C';
            Frame f{crc32 ? Frame::BinHeader32 : Frame::BinHeader16};
            r.i = at + 3;
            Bytes body;
            bool special = false;
            for (int k = 0; k < 5; ++k) {
                body.push_back(static_cast<std::uint8_t>(r.Next(&special)));
            }
            std::uint32_t theirs = 0;
            for (int k = 0; k < (crc32 ? 4 : 2); ++k) {
                int c = r.Next(&special);
                theirs = crc32 ? theirs | (static_cast<std::uint32_t>(c & 0xFF) << (8 * k))
                               : (theirs << 8) | static_cast<std::uint32_t>(c & 0xFF);
            }
            f.type = body[0];
            f.p.assign(body.begin() + 1, body.end());
            f.crcOk = crc32 ? Crc32Bits(body) == theirs : Crc16Bits(body) == theirs;
            frames.push_back(f);
            // ZSINIT, ZFILE and ZDATA are the types followed by data.
            dataFollows = f.type == 2 || f.type == 4 || f.type == 10;
            continue;
        }
        // Moving on one byte lets the next pass find a header right after the noise.
        raw(stream[r.i++]);
    }
    return frames;
}

// One line for failure messages, such as "hex(9,0) data[1000,i]!crc raw<4f4f> ".
std::string Describe(const std::vector<Frame>& frames) {
    std::string s;
    char tmp[64];
    for (const auto& f : frames) {
        switch (f.kind) {
        case Frame::HexHeader:
        case Frame::BinHeader16:
        case Frame::BinHeader32:
            std::snprintf(tmp, sizeof tmp, "%s(%d,%u)%s ",
                          f.kind == Frame::HexHeader ? "hex" : "bin", f.type, f.Position(),
                          f.crcOk ? "" : "!crc");
            s += tmp;
            break;
        case Frame::Data:
            std::snprintf(tmp, sizeof tmp, "data[%zu,%c]%s ", f.data.size(), f.end,
                          f.crcOk ? "" : "!crc");
            s += tmp;
            break;
        case Frame::Raw:
            s += "raw<";
            for (std::uint8_t c : f.raw) {
                std::snprintf(tmp, sizeof tmp, "%02x", c);
                s += tmp;
            }
            s += "> ";
            break;
        }
    }
    return s;
}

} // namespace wire
