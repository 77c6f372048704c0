// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery in the data phase on a noisy line, against a scripted peer: what
// a standard peer sends when it could not read us (ZNAK), headers it did
// not expect, replies the line spoiled, silence, and a file that ends short.

#include "tests/zmodem/engine_fixture.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace wire;
using testline::NoiseBytes;
using testline::ReadBytes;

namespace {

// ---------------------------------------------------------------- receiver

class ReceiverRecovery : public EngineTestOn<> {
protected:
    // ZRQINIT, ZFILE with info; returns once the first ZRPOS is out.
    void Open(const std::string& info) {
        StartReceiver();
        Feed(Hex(ZRQINIT, Pos(0), "\r\x8a"));
        ReadUntil(Has(Frame::HexHeader, ZRINIT));
        Feed(Cat({Bin32(ZFILE, Pos(0)), Sub32(FileInfo("aci.bin", info), ZCRCW)}));
        ReadUntil(Has(Frame::HexHeader, ZRPOS));
    }
    static Bytes Part(const Bytes& file, std::size_t from, std::size_t to) {
        return Bytes(file.begin() + static_cast<std::ptrdiff_t>(from),
                     file.begin() + static_cast<std::ptrdiff_t>(to));
    }
    // ZEOF, ZFIN and "OO", each answered.
    int End(std::uint32_t length) {
        int zrinits = Count(Parse(seen), Frame::HexHeader, ZRINIT);
        Feed(Hex(ZEOF, Pos(length)));
        ReadUntil(Has(Frame::HexHeader, ZRINIT, zrinits + 1));
        Feed(Hex(ZFIN, Pos(0)));
        ReadUntil(Has(Frame::HexHeader, ZFIN));
        Feed(Text("OO"));
        return Finish();
    }
    // What the receiver wrote since `from` bytes of seen.
    std::vector<Frame> Since(std::size_t from) {
        return Parse(Bytes(seen.begin() + static_cast<std::ptrdiff_t>(from), seen.end()));
    }
};

// Headers a sender may send while the receiver waits for the next data:
// each is answered by a new request for the data from the last good byte.
struct Unexpected {
    const char* name;
    Bytes header;
};

class ReceiverUnexpected : public EngineTestOn<std::tuple<LineKind, Unexpected>> {};

TEST_P(ReceiverUnexpected, IsAnsweredWithZrposAndTheFileStillArrives) {
    const Bytes& header = std::get<1>(GetParam()).header;
    Bytes file = NoiseBytes(3000, 31);
    StartReceiver();
    Feed(Hex(ZRQINIT, Pos(0), "\r\x8a"));
    ReadUntil(Has(Frame::HexHeader, ZRINIT));
    Feed(Cat({Bin32(ZFILE, Pos(0)), Sub32(FileInfo("aci.bin", "3000"), ZCRCW)}));
    ReadUntil(Has(Frame::HexHeader, ZRPOS));
    Feed(Cat({Bin32(ZDATA, Pos(0)), Sub32(Bytes(file.begin(), file.begin() + 1000), ZCRCE)}));
    const std::size_t before = seen.size();
    Feed(header);
    auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZRPOS, 2)));
    frames = Parse(Bytes(seen.begin() + static_cast<std::ptrdiff_t>(before), seen.end()));
    ASSERT_EQ(frames.size(), 2u) << Describe(frames);
    EXPECT_EQ(frames[0].raw, (Bytes{0x13, 0x13}));
    EXPECT_EQ(frames[1].type, ZRPOS);
    EXPECT_EQ(frames[1].Position(), 1000u);
    Feed(Cat({Bin32(ZDATA, Pos(1000)), Sub32(Bytes(file.begin() + 1000, file.end()), ZCRCE)}));
    int zrinits = Count(Parse(seen), Frame::HexHeader, ZRINIT);
    Feed(Hex(ZEOF, Pos(3000)));
    ReadUntil(Has(Frame::HexHeader, ZRINIT, zrinits + 1));
    Feed(Hex(ZFIN, Pos(0)));
    ReadUntil(Has(Frame::HexHeader, ZFIN));
    Feed(Text("OO"));
    EXPECT_EQ(Finish(), ZM_DONE);
    Bytes got;
    ASSERT_TRUE(ReadBytes(dir.File("aci.bin"), &got));
    EXPECT_EQ(got, file);
}

const Unexpected kUnexpected[] = {
    // sz's answer to a request the line spoiled.
    {"znak", Bin32(ZNAK, Pos(1000))},
    {"zack", Hex(ZACK, Pos(1000))},
    {"zrqinit", Hex(ZRQINIT, Pos(0))},
    // A sender that offers the file again; its information is skipped.
    {"zfile", Cat({Bin32(ZFILE, Pos(0)), Sub32(FileInfo("aci.bin", "3000"), ZCRCW)})},
};

INSTANTIATE_TEST_SUITE_P(Headers, ReceiverUnexpected,
                         testing::Combine(testing::ValuesIn(kEveryLine),
                                          testing::ValuesIn(kUnexpected)),
                         [](const testing::TestParamInfo<std::tuple<LineKind, Unexpected>>& info) {
                             return LineName(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST_P(ReceiverRecovery, SilenceAfterARequestBringsTheRequestAgain) {
    Bytes file = NoiseBytes(2000, 32);
    Open("2000");
    Bytes data = Cat({Bin32(ZDATA, Pos(0)), Sub32(Part(file, 0, 1000), ZCRCG)});
    Bytes bad = Sub32(Part(file, 1000, 2000), ZCRCE);
    bad[10] ^= 0x01;
    Feed(Cat({data, bad}));
    ReadUntil(Has(Frame::HexHeader, ZRPOS, 2));
    // The request (or the XON after it) was lost: the sender says nothing.
    const std::size_t before = seen.size();
    auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZRPOS, 3), 10000));
    frames = Since(before);
    ASSERT_EQ(frames.size(), 2u) << Describe(frames);
    EXPECT_EQ(frames[1].type, ZRPOS);
    EXPECT_EQ(frames[1].Position(), 1000u);
    Feed(Cat({Bin32(ZDATA, Pos(1000)), Sub32(Part(file, 1000, 2000), ZCRCE)}));
    EXPECT_EQ(End(2000), ZM_DONE);
    Bytes got;
    ASSERT_TRUE(ReadBytes(dir.File("aci.bin"), &got));
    EXPECT_EQ(got, file);
}

TEST_P(ReceiverRecovery, ZfileWhoseFrameEndWasLostIsAskedForAgain) {
    StartReceiver();
    Feed(Hex(ZRQINIT, Pos(0), "\r\x8a"));
    ReadUntil(Has(Frame::HexHeader, ZRINIT));
    Bytes info = Sub32(FileInfo("aci.bin", "3"), ZCRCW);
    const auto end = std::find(info.begin(), info.end(), std::uint8_t{0x18});
    ASSERT_NE(end, info.end());
    info.erase(end); // the ZDLE before the frame end
    // A sender that waits for the answer to its ZFILE says nothing more.
    Feed(Cat({Bin32(ZFILE, Pos(0)), info}));
    ReadUntil(Has(Frame::HexHeader, ZRINIT, 2), 10000);
    Feed(Cat({Bin32(ZFILE, Pos(0)), Sub32(FileInfo("aci.bin", "3"), ZCRCW)}));
    ReadUntil(Has(Frame::HexHeader, ZRPOS));
    Feed(Cat({Bin32(ZDATA, Pos(0)), Sub32({1, 2, 3}, ZCRCE)}));
    EXPECT_EQ(End(3), ZM_DONE);
    Bytes got;
    ASSERT_TRUE(ReadBytes(dir.File("aci.bin"), &got));
    EXPECT_EQ(got, (Bytes{1, 2, 3}));
}

TEST_P(ReceiverRecovery, ZfinBeforeTheFileIsCompleteFails) {
    Open("3000");
    Feed(Cat({Bin32(ZDATA, Pos(0)), Sub32(Bytes(1000, 5), ZCRCE), Hex(ZFIN, Pos(0))}));
    EXPECT_EQ(Finish(), ZM_FAILED);
    EXPECT_EQ(session.m_failureText, "The sender ended the transfer before the file was complete");
    rig->EndReceive();
    EXPECT_EQ(dir.List(), std::vector<std::string>{});
}

TEST_P(ReceiverRecovery, ZeofBeforeTheAnnouncedLengthIsAFailedReceive) {
    Open("3000 0 0 0");
    Feed(Cat({Bin32(ZDATA, Pos(0)), Sub32(Bytes(2048, 6), ZCRCE), Hex(ZEOF, Pos(2048))}));
    EXPECT_EQ(Finish(), ZM_FAILED);
    EXPECT_EQ(session.m_failureText, "The file ended before its announced length");
    // The sender is told to stop.
    EXPECT_TRUE(HasRaw(Bytes(10, 0x18))(Parse(ReadUntil(HasRaw(Bytes(10, 0x18))))));
    rig->EndReceive();
    EXPECT_EQ(dir.List(), std::vector<std::string>{});
    for (const std::string& status : ui.Statuses())
        EXPECT_EQ(status.find("Receive completed"), std::string::npos) << status;
}

TEST_P(ReceiverRecovery, ZeofAtTheAnnouncedLengthOrWithoutOneIsComplete) {
    // No length announced: the ZEOF's position is the length.
    Open("");
    Feed(Cat({Bin32(ZDATA, Pos(0)), Sub32(Bytes(2048, 6), ZCRCE)}));
    EXPECT_EQ(End(2048), ZM_DONE);
    Bytes got;
    ASSERT_TRUE(ReadBytes(dir.File("aci.bin"), &got));
    EXPECT_EQ(got, Bytes(2048, 6));
}

RUN_ON_EVERY_LINE(ReceiverRecovery);

// ------------------------------------------------------------------ sender

// A receiver that offers no CRC-32 (no CANFC32): the sender's frames carry
// CRC-16.
const Bytes kZrinit = Hex(ZRINIT, Flags(0x03));

// The sender of a file, from the receiver's first ZRPOS(0) to the end of
// the session, with the receiver played by the test.
template <class Param = LineKind> class SenderOn : public EngineTestOn<Param> {
protected:
    void Begin(const Bytes& content) {
        file = content;
        ASSERT_TRUE(testline::WriteBytes(this->dir.File("aci.bin"), content));
        this->StartSender(this->dir.File("aci.bin"));
        this->ReadUntil(Has(Frame::HexHeader, ZRQINIT));
        this->Feed(kZrinit);
        this->ReadUntil(HasData(ZCRCW));
        this->Feed(Hex(ZRPOS, Pos(0)));
    }
    std::vector<Frame> ReadToEofAnswered(int count = 1) {
        return this->ReadUntilZeofAnswered(kZrinit, count);
    }
    // The end of the session; answered: the last ZEOF already was.
    int Close(bool answered = false) {
        if (!answered) {
            this->Feed(kZrinit);
        }
        this->ReadUntil(Has(Frame::HexHeader, ZFIN));
        this->Feed(Hex(ZFIN, Pos(0)));
        this->ReadUntil(HasRaw(Text("OO")));
        return this->Finish();
    }
    // Reads only a little at a time, so that the sender is still streaming
    // (held by the full line) when the test answers.
    void ReadSlowlyUntil(const std::function<bool(const std::vector<Frame>&)>& pred) {
        std::uint8_t small[512];
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!pred(Parse(this->seen)) && std::chrono::steady_clock::now() < deadline) {
            std::size_t n = this->rig->PeerReadSome(small, sizeof small);
            if (n > 0) {
                this->seen.insert(this->seen.end(), small, small + n);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    // Sizes of the data subpackets after the ZDATA at pos.
    static std::vector<std::size_t> SizesAfter(const std::vector<Frame>& frames,
                                               std::uint32_t pos) {
        std::vector<std::size_t> sizes;
        bool inData = false;
        for (const auto& f : frames) {
            if (f.kind == Frame::BinHeader16) {
                inData = f.type == ZDATA && f.Position() == pos;
            }
            if (f.kind == Frame::Data && inData) {
                sizes.push_back(f.data.size());
            }
        }
        return sizes;
    }
    Bytes file;
};

class SenderRecovery : public SenderOn<> {};

Bytes Spoiled(Bytes header) {
    header[6] ^= 0x01; // a hex digit of the position: the CRC no longer fits
    return header;
}

TEST_P(SenderRecovery, ASpoiledAnswerToZfileIsWaitedForAgain) {
    file = NoiseBytes(3000, 37);
    ASSERT_TRUE(testline::WriteBytes(dir.File("aci.bin"), file));
    StartSender(dir.File("aci.bin"));
    ReadUntil(Has(Frame::HexHeader, ZRQINIT));
    Feed(kZrinit);
    ReadUntil(HasData(ZCRCW));
    // The stale ZRINIT a standard receiver sends first, then its ZRPOS
    // spoiled, then the ZRPOS again, which it sends when no data follows.
    Feed(Cat({kZrinit, Spoiled(Hex(ZRPOS, Pos(0))), Hex(ZRPOS, Pos(0))}));
    auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZEOF)));
    EXPECT_EQ(Count(frames, Frame::BinHeader16, ZFILE), 1) << Describe(frames);
    EXPECT_EQ(Count(frames, Frame::HexHeader, ZRQINIT), 1) << Describe(frames);
    EXPECT_EQ(Carried(frames), file);
    EXPECT_EQ(Close(), ZM_DONE) << session.m_failureText;
}

TEST_P(SenderRecovery, ASpoiledReplyWhileStreamingIsNotTheEnd) {
    Begin(NoiseBytes(64 * 4096, 33));
    ReadSlowlyUntil(HasData(ZCRCG, 2));
    // A receiver that dropped data asks again for every subpacket it drops.
    Feed(Spoiled(Hex(ZRPOS, Pos(4096))));
    ReadSlowlyUntil(HasData(ZCRCG, 4));
    Feed(Hex(ZRPOS, Pos(4096)));
    auto frames = ReadToEofAnswered();
    // When the sender reads the spoiled reply and the good one together, the
    // good one goes with the spoiled one's remains (a receiver that still
    // misses data asks again); otherwise the data starts again from 4096.
    // Either way the streaming goes on and the whole file arrives.
    const int zdata = Count(frames, Frame::BinHeader16, ZDATA);
    EXPECT_TRUE(zdata == 1 || zdata == 2) << Describe(frames);
    EXPECT_EQ(Carried(frames), file);
    EXPECT_EQ(Close(true), ZM_DONE) << session.m_failureText;
}

TEST_P(SenderRecovery, ZnakWhileStreamingStartsTheFrameAgain) {
    Begin(NoiseBytes(64 * 4096, 34));
    ReadSlowlyUntil(HasData(ZCRCG, 2));
    // The receiver could not read the ZDATA: it has nothing of this frame.
    Feed(Hex(ZNAK, Pos(0)));
    auto frames = ReadToEofAnswered();
    ASSERT_EQ(Count(frames, Frame::BinHeader16, ZDATA), 2) << Describe(frames);
    EXPECT_FALSE(SizesAfter(frames, 0).empty());
    EXPECT_EQ(Carried(frames), file);
    EXPECT_EQ(Close(true), ZM_DONE) << session.m_failureText;
}

TEST_P(SenderRecovery, BlocksHalveAfterAZrposAndGrowWhenOneShowsSixteenTaken) {
    Begin(NoiseBytes(64 * 4096, 35));
    auto frameOf = [](std::uint32_t pos, std::size_t blocks) {
        return [pos, blocks](const std::vector<Frame>& f) {
            return SizesAfter(f, pos).size() >= blocks;
        };
    };
    ReadSlowlyUntil(frameOf(0, 2));
    Feed(Hex(ZRPOS, Pos(4096))); // one block of 4096 taken
    ReadSlowlyUntil(frameOf(4096, 2));
    Feed(Hex(ZRPOS, Pos(8192))); // two of 2048
    ReadSlowlyUntil(frameOf(8192, 17));
    Feed(Hex(ZRPOS, Pos(8192 + 16 * 1024))); // sixteen of 1024
    auto frames = ReadToEofAnswered();
    EXPECT_EQ(Carried(frames), file);
    struct Expected {
        std::uint32_t frame;
        std::size_t block;
    };
    for (Expected e : {Expected{0, 4096}, Expected{4096, 2048}, Expected{8192, 1024},
                       Expected{8192 + 16 * 1024, 2048}}) {
        const auto sizes = SizesAfter(frames, e.frame);
        ASSERT_FALSE(sizes.empty()) << e.frame << Describe(frames);
        EXPECT_EQ(sizes.front(), e.block) << e.frame;
    }
    EXPECT_EQ(Close(true), ZM_DONE) << session.m_failureText;
}

// After ZEOF: what makes the sender send ZEOF again.
struct EofReply {
    const char* name;
    Bytes reply; // empty: silence
};

class SenderEofReply : public SenderOn<std::tuple<LineKind, EofReply>> {};

TEST_P(SenderEofReply, BringsTheZeofAgain) {
    const Bytes& reply = std::get<1>(GetParam()).reply;
    Begin(NoiseBytes(100, 36));
    ReadUntil(Has(Frame::HexHeader, ZEOF));
    if (!reply.empty()) {
        Feed(reply);
    }
    auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZEOF, 2), 10000));
    EXPECT_EQ(Count(frames, Frame::HexHeader, ZEOF), 2) << Describe(frames);
    EXPECT_EQ(Close(), ZM_DONE) << session.m_failureText;
}

const EofReply kEofReplies[] = {
    {"znak", Hex(ZNAK, Pos(0))},
    {"spoiled_zrinit", Spoiled(Hex(ZRINIT, Flags(0x23)))},
    {"silence", {}},
};

INSTANTIATE_TEST_SUITE_P(Replies, SenderEofReply,
                         testing::Combine(testing::ValuesIn(kEveryLine),
                                          testing::ValuesIn(kEofReplies)),
                         [](const testing::TestParamInfo<std::tuple<LineKind, EofReply>>& info) {
                             return LineName(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

RUN_ON_EVERY_LINE(SenderRecovery);

// Where a receiver asks to go on from: a place some subpacket ended at (or
// where the data began) is served; any other place means that it took bytes
// that were no data, and the send ends as failed rather than complete.
struct AskedPosition {
    const char* name;
    bool whileStreaming; // else in answer to the ZEOF
    std::uint32_t pos;
    bool refused;
};

class SenderAskedPosition : public SenderOn<std::tuple<LineKind, AskedPosition>> {
protected:
    const AskedPosition& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(SenderAskedPosition, IsServedOnlyWhereASubpacketEnded) {
    // Streaming: subpackets of 4096 from 0. At the ZEOF: one of 3000.
    Begin(NoiseBytes(Case().whileStreaming ? 64 * 4096 : 3000, 38));
    if (Case().whileStreaming) {
        ReadSlowlyUntil(HasData(ZCRCG, 3));
    } else {
        ReadUntil(Has(Frame::HexHeader, ZEOF));
    }
    Feed(Hex(ZRPOS, Pos(Case().pos)));
    if (Case().refused) {
        EXPECT_EQ(Finish(), ZM_FAILED);
        EXPECT_NE(session.m_failureText.find("damaged"), std::string::npos)
            << session.m_failureText;
        const auto frames = Parse(seen);
        EXPECT_EQ(Count(frames, Frame::HexHeader, ZFIN), 0) << Describe(frames);
        return;
    }
    const auto frames = ReadToEofAnswered(Case().whileStreaming ? 1 : 2);
    EXPECT_EQ(Count(frames, Frame::BinHeader16, ZDATA), 2) << Describe(frames);
    EXPECT_EQ(Carried(frames), file);
    EXPECT_EQ(Close(true), ZM_DONE) << session.m_failureText;
}

const AskedPosition kAskedPositions[] = {
    {"streaming_at_a_subpacket_end", true, 8192, false},
    {"streaming_three_bytes_past_one", true, 4096 + 3, true},
    {"streaming_one_byte_short_of_one", true, 4095, true},
    {"eof_from_the_start", false, 0, false},
    {"eof_past_the_end_of_the_file", false, 3003, true},
    {"eof_inside_the_subpacket", false, 1500, true},
};

INSTANTIATE_TEST_SUITE_P(Table, SenderAskedPosition,
                         testing::Combine(testing::ValuesIn(kEveryLine),
                                          testing::ValuesIn(kAskedPositions)),
                         [](const testing::TestParamInfo<SenderAskedPosition::ParamType>& info) {
                             return LineName(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
