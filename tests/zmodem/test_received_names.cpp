// Names a sender announces: only the last path component is used, and a name
// that is no plain file name is refused; nothing is ever written outside the
// chosen directory.

#include "tests/zmodem/engine_fixture.h"

#include <filesystem>

using namespace wire;

namespace {

struct NameCase {
    std::string announced;
    std::string written; // "" : refused
};

class ReceivedNames : public EngineTestOn<std::tuple<LineKind, NameCase>> {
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
        zmcore.moreData = true;
        Feed(Sub32({1, 2, 3}, ZCRCE));
        ASSERT_EQ(receiver.ReceiveData(), RX_DATA);
        Feed(Hex(ZEOF, Pos(3)));
        ASSERT_EQ(receiver.ReceiveData(), RX_AWAIT_HEADER);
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

} // namespace
