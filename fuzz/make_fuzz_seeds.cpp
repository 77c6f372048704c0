// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpora of the fuzz targets into OUT/<target>/: channel data
// files from the fixture generator, and ZMODEM sessions as a sender puts them
// on the line, written by the engine's own frame writer.
//
//   make_fuzz_seeds OUT

#include "fuzz/channel_round_trip.h"
#include "fuzz/fuzz_line.h"
#include "tools/mkchannels/mkchannels.h"
#include "zmodem/crc.h"
#include "zmodem/zm_defs.h"
#include "zmodem/zm_frames.h"
#include "zmodem/zm_session.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Makes only the last level of dir, so main creates OUT before calling this. The result of mkdir
// is ignored because the folder is already there from the second seed on; a folder that could not
// be made shows up when the file is written.
bool Put(const std::string& dir, const std::string& name, const Bytes& bytes) {
    ::mkdir(dir.c_str(), 0755);
    if (!mkchannels::WriteFile(dir + "/" + name, bytes)) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot write %s/%s\n", dir.c_str(), name.c_str());
        return false;
    }
    // Failure is returned and not fatal, so the caller can go on with the other seeds.
    return true;
}

// --- Channel data files ------------------------------------------------

std::vector<std::pair<std::string, mkchannels::Params>> ChannelParams() {
    // One p is changed from entry to entry, and emplace_back stores a copy of it. Whatever is not
    // reset carries over: "r1a-flat" still has r1a set from the entry before it. Each p = {} goes
    // back to the defaults, so moving an entry across such a line changes its seed.
    std::vector<std::pair<std::string, mkchannels::Params>> all;
    mkchannels::Params p;
    all.emplace_back("default", p);
    p.r1a = true;
    all.emplace_back("r1a-wrapped", p);
    p.wrapChannelTable = false;
    all.emplace_back("r1a-flat", p);
    p = {};
    p.seed = 7;
    p.sectionCount = 9;
    p.numbers = mkchannels::NumberStyle::Mixed;
    all.emplace_back("nine-sections-mixed", p);
    p = {};
    p.seed = 3;
    p.numbers = mkchannels::NumberStyle::Dollar;
    p.rightCrcs = false;
    all.emplace_back("dollar-wrong-crcs", p);
    p = {};
    p.seed = 11;
    p.numbers = mkchannels::NumberStyle::ZeroX;
    mkchannels::EnableAllCorners(p);
    all.emplace_back("corners", p);
    p = {};
    p.satellites = 0;
    p.tps = 0;
    p.channels = 0;
    all.emplace_back("empty", p);
    all.emplace_back("full", mkchannels::FullParams(5));
    return all;
}

// --- ZMODEM sessions ---------------------------------------------------

// A sender's side of a session, through the engine's frame writer.
class SenderScript {
public:
    // Reset runs before the two settings, so they hold whatever it puts into the session. The
    // hand-built CRC-32 frames encode their bytes through the same m_frames, and so under the same
    // session settings.
    explicit SenderScript(bool escapeAll) : m_frames(m_line, m_session) {
        m_session.Reset(TX_START);
        m_session.m_isSender = true;
        m_session.m_escapeCtl = escapeAll ? 1 : 0;
    }

    // Goes past the frame writer: no header, no CRC and no escaping. It serves for what stands
    // outside frames, such as the "rz" line and the cancel bytes.
    void Raw(const std::string& text) {
        m_line.WriteAll(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    // pos is simply the header's four-byte argument. For ZDATA and ZEOF it is a file position,
    // while ZFILE uses it for flags.
    void Hex(int type, std::uint32_t pos) { m_frames.SendHeaderOf(ZHEX, type, pos); }
    void Bin(int type, std::uint32_t pos) { m_frames.SendHeaderOf(ZBIN, type, pos); }
    // One subpacket of bytes; more: another follows in the same frame.
    void Sub(const Bytes& bytes, bool more) {
        // The frame writer takes its input from the session, so the block is laid into the
        // transfer buffer first. bytes must fit there; File passes data in pieces of at most
        // SEND_BLOCK.
        ZmCore& z = m_session.zmcore;
        // An empty vector may give a null pointer, which memcpy must not get even for a length of
        // zero.
        if (!bytes.empty()) {
            std::memcpy(z.buf, bytes.data(), bytes.size());
        }
        z.blockLen = static_cast<std::uint32_t>(bytes.size());
        z.moreData = more;
        m_frames.SendDataSubpacket();
    }
    // A CRC-32 binary header and subpacket, which the sender never writes
    // but standard senders do, checked by the engine's own CRC-32.
    void Bin32(int type, std::uint32_t pos) {
        // The position goes low byte first: 300, which is 0x12C, becomes 2C 01 00 00.
        const std::uint8_t body[5] = {
            static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(pos),
            static_cast<std::uint8_t>(pos >> 8), static_cast<std::uint8_t>(pos >> 16),
            static_cast<std::uint8_t>(pos >> 24)};
        // These three bytes are the framing itself and stay unescaped; the body and the CRC after
        // them are escaped.
        Bytes out = {static_cast<std::uint8_t>(ZPAD), static_cast<std::uint8_t>(ZDLE),
                     static_cast<std::uint8_t>(ZBIN32)};
        for (std::uint8_t b : body) {
            Escaped(out, b);
        }
        // The CRC covers the five body bytes as they were before escaping. It is sent low byte
        // first and escaped as well, since its bytes can take any value.
        const std::uint32_t crc = zm::Crc32(body, 5);
        for (int i = 0; i < 4; ++i) {
            Escaped(out, static_cast<std::uint8_t>(crc >> (8 * i)));
        }
        m_line.WriteAll(out.data(), out.size());
    }
    // end is the subpacket's closing mark, which also tells whether the frame goes on. With no
    // bytes at all the result is still a valid subpacket, its CRC covering the mark alone.
    void Sub32(const Bytes& bytes, int end) {
        Bytes out;
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::uint8_t b : bytes) {
            crc = zm::Crc32Update(crc, b);
            Escaped(out, b);
        }
        // The mark counts towards the CRC but the ZDLE before it does not. The inversion comes
        // last, once every byte has been added.
        crc = ~zm::Crc32Update(crc, static_cast<std::uint8_t>(end));
        // This pair must go out raw: an unescaped ZDLE followed by the mark is how a reader tells
        // the end from data.
        out.push_back(static_cast<std::uint8_t>(ZDLE));
        out.push_back(static_cast<std::uint8_t>(end));
        for (int i = 0; i < 4; ++i) {
            Escaped(out, static_cast<std::uint8_t>(crc >> (8 * i)));
        }
        m_line.WriteAll(out.data(), out.size());
    }

    // ZFILE with its information, the data in blocks, ZEOF.
    void File(const std::string& name, const Bytes& content, bool crc32) {
        // For "channels.dat" with 300 bytes the subpacket is the name, a zero byte, "300 0 100644
        // 0 1" and a zero byte, 30 bytes in all. The first zero separates the name from the rest.
        const std::string info = std::to_string(content.size()) + " 0 100644 0 1";
        Bytes infoBytes(name.begin(), name.end());
        infoBytes.push_back(0);
        infoBytes.insert(infoBytes.end(), info.begin(), info.end());
        infoBytes.push_back(0);
        const auto length = static_cast<std::uint32_t>(content.size());
        // Header and subpackets switch together, because the kind of the header tells the reader
        // which CRC its subpackets carry.
        if (crc32) {
            // The shift puts ZCBIN into the argument's top byte, which Bin32 sends last.
            Bin32(ZFILE, static_cast<std::uint32_t>(ZCBIN) << 24);
            Sub32(infoBytes, ZCRCW);
            Bin32(ZDATA, 0);
        } else {
            Bin(ZFILE, static_cast<std::uint32_t>(ZCBIN) << 24);
            Sub(infoBytes, false);
            Bin(ZDATA, 0);
        }
        std::size_t at = 0;
        // The body runs once even for empty content, so a file of no bytes still gets one empty
        // subpacket that closes its ZDATA frame.
        do {
            const std::size_t n = std::min<std::size_t>(SEND_BLOCK, content.size() - at);
            const Bytes block(content.begin() + static_cast<std::ptrdiff_t>(at),
                              content.begin() + static_cast<std::ptrdiff_t>(at + n));
            at += n;
            // Judged after at has moved on, so it is false for the last block even when that block
            // is exactly SEND_BLOCK long.
            const bool more = at < content.size();
            if (crc32) {
                // ZCRCG announces another subpacket straight after this one; ZCRCE ends the frame,
                // so that a header can follow.
                Sub32(block, more ? ZCRCG : ZCRCE);
            } else {
                Sub(block, more);
            }
        } while (at < content.size());
        Hex(ZEOF, length);
    }
    // A live sender would wait for the receiver's ZFIN before the two letters. Here only one side
    // is recorded, so they follow at once.
    void Finish() {
        Hex(ZFIN, 0);
        Raw("OO");
    }

    // Refers to the line inside this object, so it must be copied before the script goes away, as
    // Sessions does.
    const Bytes& Stream() { return m_line.Bytes(); }

private:
    void Escaped(Bytes& out, std::uint8_t b) {
        // A byte becomes one or two on the line, and EncodeTrailer returns the place after the
        // last one written.
        std::uint8_t two[2];
        std::uint8_t* end = m_frames.EncodeTrailer(two, b);
        out.insert(out.end(), two, end);
    }

    // The order matters: m_frames is built from the other two, so it must be declared after them.
    CollectingLine m_line;
    ZmSession m_session;
    ZmFrames m_frames;
};

// The same n and salt give the same bytes on every run. i * 7 alone would repeat every 256 bytes;
// i >> 8 shifts each such stretch by one. With salt 1, byte 0 is 1, byte 1 is 8 and byte 256 is 2.
Bytes Payload(std::size_t n, std::uint8_t salt) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + salt + (i >> 8));
    }
    return bytes;
}

std::vector<std::pair<std::string, Bytes>> Sessions() {
    std::vector<std::pair<std::string, Bytes>> all;
    const std::size_t sizes[] = {0, 1, 300, 5000};
    // Two escape settings, two CRC kinds and four sizes make sixteen sessions, with names such as
    // "esc-crc32-300".
    for (bool escapeAll : {false, true}) {
        for (bool crc32 : {false, true}) {
            for (std::size_t n : sizes) {
                SenderScript s(escapeAll);
                s.Raw("rz\r");
                s.Hex(ZRQINIT, 0);
                s.File("channels.dat", Payload(n, static_cast<std::uint8_t>(n)), crc32);
                s.Finish();
                all.emplace_back(std::string(escapeAll ? "esc-" : "plain-") +
                                     (crc32 ? "crc32-" : "crc16-") + std::to_string(n),
                                 s.Stream());
            }
        }
    }
    {
        // Two files, an attention string first, a path in the name.
        SenderScript s(false);
        s.Hex(ZRQINIT, 0);
        s.Bin(ZSINIT, 0);
        s.Sub({'\x03', 0}, false);
        s.File("dir/first.dat", Payload(1000, 1), false);
        s.File("second.dat", Payload(4097, 2), false);
        s.Finish();
        all.emplace_back("two-files", s.Stream());
    }
    {
        // A resend from a position, as after a ZRPOS.
        SenderScript s(false);
        s.Hex(ZRQINIT, 0);
        const Bytes content = Payload(600, 9);
        s.File("again.dat", Bytes(content.begin(), content.begin() + 300), false);
        // File has already closed the first 300 bytes with a ZEOF at 300. This frame starts there
        // and brings the other 300, hence the ZEOF at 600.
        s.Bin(ZDATA, 300);
        s.Sub(Bytes(content.begin() + 300, content.end()), false);
        s.Hex(ZEOF, 600);
        s.Finish();
        all.emplace_back("resend", s.Stream());
    }
    {
        // A cancel in the middle.
        SenderScript s(false);
        s.Hex(ZRQINIT, 0);
        s.Bin(ZFILE, 0);
        // Announces a file "x" of nine bytes, of which no data ever comes.
        s.Sub({'x', 0, '9', 0}, false);
        s.Raw(std::string(10, static_cast<char>(CAN)));
        all.emplace_back("cancel", s.Stream());
    }
    return all;
}

} // namespace

// --- Edit scripts -------------------------------------------------------

// Scripts of lumetra-cli edit, one action a line, as a user writes them.
const char* const kEditScripts[][2] = {
    {"views", "export=satellites\nsat=1\nexport=channels\ntp=2\nexport=tps\nall\ngroup=1\n"
              "export=favourites"},
    {"select-move", "select=1,4-6\ndown\nup\nselect=2\nmove-to=5\nmove-to-enter=1\nundo"},
    {"favourites", "select=2-3\nadd-fav\ngroup=7\nfavselect=1\nfav-up\nfav-down\nfav-delete\n"
                   "rename-group=Sport 2\ndrag-fav\ndrag=3"},
    {"deletions", "sat=0\ntp=1\nselect=1\ntp-delete\nselect=0\nch-del-key\nctrl-z\n"
                  "fav-del-key\nch-delete\nsort=channels:3\nsort=tps:1"},
    {"dialogs", "dbl-sat=0\nanswer=1038=News,1036,ok\ndbl-tp=1\n"
                "answer=1007=11778,1010=27500,1014,ok\ndbl-ch=1\nanswer=1026:2,ok\nadd-tp\n"
                "answer=1086=0,1101=12000,1088:1,1085=22000,ok\nadd-channel\nanswer=cancel\n"
                "serial-set\nanswer=1054:0,cancel"},
    {"leaving", "select=1\nch-delete\nopen=aci.bin\nanswer=save\nselect=0\nch-delete\nclose\n"
                "answer=discard\nopen=../x.bin\nanswer=cancel"},
};

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OUT\n");
        return 2;
    }
    const std::string out = argv[1];
    ::mkdir(out.c_str(), 0755);
    // Stays false after the first failure. Put stands before ok in each condition, so later seeds
    // are still written.
    bool ok = true;
    for (const auto& [name, params] : ChannelParams()) {
        const mkchannels::Generated file = mkchannels::Generate(params);
        ok =
            !file.bytes.empty() && Put(out + "/fuzz_channel_file", name + ".dat", file.bytes) && ok;
    }
    // Each base file's own table, its length unchanged.
    const auto bases = ChannelTableBases();
    for (std::size_t b = 0; b < bases.size(); ++b) {
        const mkchannels::Generated file = mkchannels::Generate(bases[b]);
        // The first byte is the index of the base that the table after it was cut from.
        Bytes seed = {static_cast<std::uint8_t>(b), 0, 0};
        // The generated file must hold at least kChannelTableSpan bytes, or the range would run
        // past its end.
        seed.insert(seed.end(), file.bytes.begin(),
                    file.bytes.begin() + static_cast<std::ptrdiff_t>(kChannelTableSpan));
        ok = Put(out + "/fuzz_channel_table", "base-" + std::to_string(b), seed) && ok;
    }
    // The frame reader takes an options byte and a chunk size first, the
    // receiver a chunk size.
    const std::uint8_t frameOptions[][2] = {{0, 255}, {1, 0}, {2, 15}, {7, 63}};
    // The targets add one to this byte, so the stream arrives 256, 1 or 32 bytes at a time.
    const std::uint8_t chunks[] = {255, 0, 31};
    int k = 0;
    for (const auto& [name, stream] : Sessions()) {
        // The options repeat every four sessions and the receiver's chunks every three, so the
        // same pair comes back after twelve.
        const auto& opt = frameOptions[k % 4];
        Bytes frames = {opt[0], opt[1]};
        frames.insert(frames.end(), stream.begin(), stream.end());
        ok = Put(out + "/fuzz_zm_frames", name, frames) && ok;
        Bytes session = {chunks[k % 3]};
        session.insert(session.end(), stream.begin(), stream.end());
        ok = Put(out + "/fuzz_zm_receiver", name, session) && ok;
        ++k;
    }
    for (const auto& [name, script] : kEditScripts) {
        const std::string text = script;
        ok = Put(out + "/fuzz_cli_edit", name, Bytes(text.begin(), text.end())) && ok;
    }
    // 1 means at least one seed is missing; 2 is kept for wrong usage.
    return ok ? 0 : 1;
}
