// SPDX-License-Identifier: GPL-3.0-or-later
// Names a sender announces: only the last path component is used, and a name
// that is no plain file name is refused; nothing is ever written outside the
// chosen directory.

#include "tests/zmodem/engine_fixture.h"

#include <filesystem>

using namespace wire;

namespace {

// The receiver, having asked for data after a ZFILE, gets one subpacket of
// three bytes and then ZEOF at 3; returns its state after the ZEOF.
template <typename Param> class ThreeBytesAfterInfo : public EngineTestOn<Param> {
protected:
    int DeliverThreeBytes() {
        this->zmcore.moreData = true;
        this->Feed(Sub32({1, 2, 3}, ZCRCE));
        EXPECT_EQ(this->receiver.ReceiveData(), RX_DATA);
        this->Feed(Hex(ZEOF, Pos(3)));
        return this->receiver.ReceiveData();
    }
};

struct NameCase {
    std::string announced;
    std::string written; // "" : refused
};

class ReceivedNames : public ThreeBytesAfterInfo<std::tuple<LineKind, NameCase>> {
protected:
    const NameCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(ReceivedNames, StayInsideTheDirectory) {
    // The receive directory sits two levels down, so that "../../x" would
    // land in the scratch directory if it were followed.
    std::string inner = dir.File("a/b");
    std::filesystem::create_directories(inner);
    rig->SetReceiveDir(inner);
    ASSERT_TRUE(rig->BeginReceive());
    zmcore.hdrFormat = 'C';
    Feed(Sub32(FileInfo(Case().announced, "3 0 0"), ZCRCW));
    int next = receiver.ReadFileInfo();
    if (Case().written.empty()) {
        EXPECT_EQ(next, RX_SEND_ZRINIT);
        EXPECT_EQ(std::string(session.zmErrorText, 6), "ZMD007");
        EXPECT_FALSE(session.zmError);
    } else {
        ASSERT_EQ(next, RX_AWAIT_ZDATA);
        ASSERT_EQ(DeliverThreeBytes(), RX_AWAIT_HEADER);
        EXPECT_EQ(session.m_receivedPath, inner + "/" + Case().written);
    }
    // Nothing but the directories and, when accepted, the one file.
    std::vector<std::string> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
        all.push_back(e.path().string().substr(dir.path().size()));
    }
    std::sort(all.begin(), all.end());
    std::vector<std::string> expect = {"/a", "/a/b"};
    if (!Case().written.empty()) {
        expect.push_back("/a/b/" + Case().written);
    }
    EXPECT_EQ(all, expect);
    EXPECT_FALSE(std::filesystem::exists("/etc/passwd.lumetra"));
}

const NameCase kNames[] = {
    {"aci.bin", "aci.bin"},
    {"abc", "abc"},
    {"../../x", "x"},
    {"/etc/passwd", "passwd"},
    {"a\\b", "b"},
    {"..\\..\\aci.bin", "aci.bin"},
    {"C:aci.bin", "aci.bin"},
    {":", ""},
    {"", ""},
    {".", ""},
    {"..", ""},
    {"x/..", ""},
    {std::string(200, 'n'), ""},
    {std::string(79, 'n'), std::string(79, 'n')},
    {std::string(80, 'n'), ""},
    {"a\nb", ""},
    {"tab\there", ""},
    {"\xb0\xa1.bin", "\xb0\xa1.bin"},
};

INSTANTIATE_TEST_SUITE_P(Table, ReceivedNames,
                         testing::Combine(testing::ValuesIn(kEveryLine), testing::ValuesIn(kNames)),
                         [](const testing::TestParamInfo<ReceivedNames::ParamType>& info) {
                             return LineName(std::get<0>(info.param)) + "_case" +
                                    std::to_string(info.index % std::size(kNames));
                         });

// The rest of the file information, of every shape: the length is what the
// sender announced, and a file that ends short of it is not kept; what is not
// a number is read as one all the same and never lets the file land anywhere
// else. Information without its terminating NUL ends where the subpacket
// does; a name without one is refused, as is information longer than the
// engine takes.
enum class InfoOutcome { Kept, EndsShort, Refused };

struct InfoCase {
    const char* name;
    Bytes subpacket;
    InfoOutcome outcome;
};

Bytes NameAnd(const std::string& info, bool nul = true) {
    Bytes b = Text("aci.bin");
    b.push_back(0);
    const Bytes i = Text(info);
    b.insert(b.end(), i.begin(), i.end());
    if (nul)
        b.push_back(0);
    return b;
}

Bytes EveryByteBut0() {
    std::string text;
    for (int c = 1; c < 256; ++c)
        text += static_cast<char>(c);
    return NameAnd(text);
}

const InfoCase kInfos[] = {
    {"empty", NameAnd(""), InfoOutcome::Kept},
    {"length_only", NameAnd("3"), InfoOutcome::Kept},
    {"all_six_fields", NameAnd("3 15011234567 100644 0 1 3"), InfoOutcome::Kept},
    {"length_longer_than_sent", NameAnd("4 0 0"), InfoOutcome::EndsShort},
    {"length_past_32_bits", NameAnd("99999999999 0 0"), InfoOutcome::EndsShort},
    {"negative_length", NameAnd("-1 0 0"), InfoOutcome::Kept},
    {"letters_for_a_length", NameAnd("abc"), InfoOutcome::EndsShort},
    {"control_bytes", NameAnd("\x01\x02\x7f 0"), InfoOutcome::Kept},
    {"every_byte_value", EveryByteBut0(), InfoOutcome::EndsShort},
    {"space_first", NameAnd(" 3"), InfoOutcome::Kept},
    {"no_nul_after_the_information", NameAnd("3 0 0", false), InfoOutcome::Kept},
    {"no_nul_at_all", Text("aci.bin"), InfoOutcome::Refused},
    {"only_a_nul", Bytes{0}, InfoOutcome::Refused},
    {"information_at_the_engines_limit", NameAnd(std::string(ZM_INFO_LIMIT, '7')),
     InfoOutcome::Refused},
    {"information_just_below_the_limit", NameAnd("3" + std::string(ZM_INFO_LIMIT - 10, ' ')),
     InfoOutcome::Kept},
};

class ReceivedInfos : public ThreeBytesAfterInfo<std::tuple<LineKind, InfoCase>> {
protected:
    const InfoCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(ReceivedInfos, KeepOnlyAWholeFileInsideTheDirectory) {
    rig->SetReceiveDir(dir.path());
    ASSERT_TRUE(rig->BeginReceive());
    zmcore.hdrFormat = 'C';
    Feed(Sub32(Case().subpacket, ZCRCW));
    const int next = receiver.ReadFileInfo();
    if (Case().outcome == InfoOutcome::Refused) {
        EXPECT_EQ(next, RX_SEND_ZRINIT);
        EXPECT_EQ(std::string(session.zmErrorText, 6), "ZMD007");
    } else {
        ASSERT_EQ(next, RX_AWAIT_ZDATA);
        const int after = DeliverThreeBytes();
        if (Case().outcome == InfoOutcome::Kept) {
            EXPECT_EQ(after, RX_AWAIT_HEADER);
            EXPECT_EQ(session.m_receivedPath, dir.File("aci.bin"));
        } else {
            EXPECT_EQ(after, ZM_FAILED);
            EXPECT_NE(session.m_failureText.find("announced length"), std::string::npos)
                << session.m_failureText;
        }
    }
    receiver.DiscardReceivedFile();
    const auto expect = Case().outcome == InfoOutcome::Kept ? std::vector<std::string>{"aci.bin"}
                                                            : std::vector<std::string>{};
    EXPECT_EQ(dir.List(), expect);
}

INSTANTIATE_TEST_SUITE_P(Table, ReceivedInfos,
                         testing::Combine(testing::ValuesIn(kEveryLine), testing::ValuesIn(kInfos)),
                         [](const testing::TestParamInfo<ReceivedInfos::ParamType>& info) {
                             return LineName(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
