// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the header hunt and the data subpacket reader on a line whose
// whole input is the fuzzer's byte stream. Every header found that carries
// data is followed by its subpackets until one ends the frame, as the sender
// and the receiver read them. Each read must take at least one byte or find
// the line gone, and no subpacket may overrun the transfer buffer.
//
// Input: one byte of options (bit 0: read as the sender; bit 1: headers with
// a deadline; bit 2: look for a waiting reply first), one byte giving the
// size of the chunks in which the stream arrives, then the stream.

#include "fuzz/fuzz_line.h"
#include "zmodem/zm_defs.h"
#include "zmodem/zm_frames.h"
#include "zmodem/zm_session.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_zm_frames: %s\n", what);
    std::abort();
}

bool CarriesData(int type) {
    return type == ZFILE || type == ZDATA || type == ZSINIT;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return -1;
    }
    const std::uint8_t options = data[0];
    ScriptedLine line({data + 2, size - 2}, std::size_t{data[1]} + 1);
    ZmSession session;
    if (!session.Reset(RX_AWAIT_HEADER)) {
        Fail("no transfer buffer");
    }
    session.m_isSender = (options & 1) != 0;
    ZmFrames frames(line, session);
    ZmCore& z = session.zmcore;

    // Every round takes a byte at least, so the stream bounds the rounds.
    while (!line.Gone()) {
        const std::size_t before = line.Taken();
        if ((options & 4) != 0) {
            (void)frames.ReplyWaiting();
        }
        if ((options & 2) != 0) {
            frames.ReadHeaderWithin(ZM_REPLY_WAIT_MS);
        } else {
            frames.ReadHeader();
        }
        if (z.hdrValid == session.zmError) {
            Fail("a header read is neither valid nor an error");
        }
        if (!session.zmError && CarriesData(z.hdrType)) {
            session.m_infoSubpacket = z.hdrType != ZDATA;
            z.moreData = true;
            while (z.moreData && !session.zmError) {
                const std::size_t at = line.Taken();
                const std::int32_t pos = z.filePos;
                frames.ReadDataSubpacket();
                if (z.bufFill < z.buf || z.bufFill > z.buf + ZM_BUF_SIZE) {
                    Fail("a subpacket overran the transfer buffer");
                }
                if (session.zmError) {
                    break;
                }
                if (z.filePos - pos != z.bufFill - z.buf) {
                    Fail("the file position does not follow the subpacket");
                }
                if (line.Taken() == at) {
                    Fail("a subpacket was read from no bytes");
                }
            }
            session.m_infoSubpacket = false;
        }
        session.ClearError();
        if (line.Taken() == before && !line.Gone()) {
            Fail("a round took no byte from a line that is still there");
        }
    }
    return 0;
}
