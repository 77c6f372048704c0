// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli apply-order, and the ordering tools on the CSV that
// lumetra-cli export really writes.

#include "db/channel_db.h"
#include "editing/ordering/csv_import.h"
#include "tests/cli/cli_run.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using clirun::RunCli;
using Bytes = std::vector<std::uint8_t>;

// The list the tests of this fixture start from: every corner case enabled, with twins and
// favourite ends on top.
mkchannels::Params Corners() {
    mkchannels::Params p = mkchannels::CornersParams(11);
    mkchannels::EnableAllCorners(p);
    p.twins = true;
    p.favouriteEnds = true;
    return p;
}

// A failed read is reported with its path, but the test goes on with whatever bytes came back.
Bytes Read(const std::string& path) {
    Bytes bytes;
    EXPECT_TRUE(testline::ReadBytes(path, &bytes)) << path;
    return bytes;
}

// Binary mode keeps the CRLF line ends exactly as the text has them.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// CRLF lines of an export.
std::vector<std::string> Lines(const std::string& csv) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < csv.size();) {
        // The search resumes behind the two characters of the line end: "a\r\nb\r\n" has its ends
        // at 1 and 4, the next starts are 3 and 6, and 6 is the size, so the result is "a" and
        // "b".
        const std::size_t end = csv.find("\r\n", at);
        lines.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// A row without its running number.
std::string WithoutNo(const std::string& line) {
    // The comma stays in the result: "12,ABC" becomes ",ABC".
    return line.substr(line.find(','));
}

// Gives each test its own freshly generated list on disk and the channel export of it, made by the
// real program. A test may therefore overwrite the file without touching its neighbours.
class CliApplyOrder : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mkchannels::WriteFile(file, mkchannels::Generate(Corners()).bytes));
        const clirun::Run exported = RunCli({"export", file, "channels"});
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        csv = exported.out;
    }
    // Has to be declared before file, whose initializer asks it for a path; members are
    // initialized in the order of declaration.
    testline::TempDir dir;
    std::string file = dir.File("list.bin");
    std::string csv;
};

// Reverses the exported rows, applies them as the reference with --save, and exports again to see
// that the file now holds the reversed order.
TEST_F(CliApplyOrder, TheRowsOfAnEditedExportBecomeTheSavedOrder) {
    std::vector<std::string> lines = Lines(csv);
    ASSERT_GT(lines.size(), 100u);
    // The first line is the header and has to stay on top, so only the rows behind it are turned
    // round.
    std::reverse(lines.begin() + 1, lines.end());
    std::string ref;
    for (const std::string& l : lines)
        ref += l + "\r\n";
    Write(dir.File("ref.csv"), ref);

    const clirun::Run run = RunCli({"apply-order", file, "--from", dir.File("ref.csv"), "--save"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The header is not a channel, hence the size less one. "0 kept" means that no channel was
    // left without a reference row.
    EXPECT_NE(run.out.find(std::to_string(lines.size() - 1) +
                           " channels matched the reference and took its order; 0 kept"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Every reference row found its channel."), std::string::npos);
    EXPECT_NE(run.out.find("saved: " + file), std::string::npos);

    const clirun::Run after = RunCli({"export", file, "channels"});
    ASSERT_EQ(after.exitCode, 0) << after.err;
    const std::vector<std::string> got = Lines(after.out);
    ASSERT_EQ(got.size(), lines.size());
    // The numbers are cut off because the new export counts its rows from the top again, while the
    // reversed reference still carries the old numbers.
    for (std::size_t k = 1; k < got.size(); ++k)
        ASSERT_EQ(WithoutNo(got[k]), WithoutNo(lines[k])) << "row " << k;
    // Saving a new order changes the data, so the checksums in the file must have been brought up
    // to date with it.
    const clirun::Run info = RunCli({"info", file});
    EXPECT_EQ(info.out.find("crc wrong"), std::string::npos) << info.out;
}

// The list serves as its own reference, so every row has to match, and --favourites has groups to
// take. Only the missing --save keeps the result off the disk.
TEST_F(CliApplyOrder, WithoutSaveTheFileStaysAsItWas) {
    const Bytes before = Read(file);
    const clirun::Run run = RunCli({"apply-order", file, "--from", file, "--favourites"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Every reference row found its channel."), std::string::npos);
    EXPECT_NE(run.out.find("Favourite groups taken"), std::string::npos);
    EXPECT_EQ(Read(file), before);
}

TEST_F(CliApplyOrder, RefusalsAndUsageErrors) {
    Write(dir.File("bad.csv"), "SID,Ch name\r\n1,A\r\n2,\"B\r\n");
    Write(dir.File("ok.csv"), "SID\r\n1\r\n");
    // Exit code 1 stands for a request that was understood but refused because of its files, 2 for
    // a command line that is wrong in itself. err is a piece of text that stderr must contain.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* err;
    } cases[] = {
        {{"--from", dir.File("bad.csv"), "--save"}, 1, "Line 3 of the CSV"},
        {{"--from", dir.File("missing.csv"), "--save"}, 1, "missing.csv"},
        {{"--from", dir.File("ok.csv"), "--favourites", "--save"}, 1, "favourite groups"},
        {{"--from", dir.File("ok.csv"), "--unmatched", "middle"}, 2, "middle"},
        {{"--save"}, 2, "--from"},
    };
    const Bytes before = Read(file);
    for (const Case& c : cases) {
        std::vector<std::string> args = {"apply-order", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const clirun::Run run = RunCli(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << " " << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // Checked after each case, so a failure points at the case that wrote, most of them with
        // --save given.
        EXPECT_EQ(Read(file), before);
    }
}

// Names with control codes, twins, SIDs shown with their satellite's
// offset and quoted cells: an export read back finds every channel and
// changes no byte.
TEST_F(CliApplyOrder, AnExportImportedBackChangesNothing) {
    ChannelDb db;
    ASSERT_EQ(db.SetPath(file), 1);
    ASSERT_EQ(db.Load(), DB_OK);
    ordering::CsvImportResult result;
    std::string error;
    ASSERT_TRUE(ordering::ImportCsv(db, csv, true, result, error)) << error;
    // rows leaves out the header, which Lines counts.
    EXPECT_EQ(result.rows + 1, static_cast<int>(Lines(csv).size()));
    EXPECT_EQ(result.renamed, 0);
    EXPECT_EQ(result.locksChanged, 0);
    EXPECT_EQ(result.order, db.m_order);
    // Compares the raw records, so a change in a field that the CSV does not show would be noticed
    // too.
    EXPECT_EQ(0, std::memcmp(result.channels.data(), db.m_channels.data(),
                             db.m_channels.size() * sizeof(ChannelRecord)));
}

} // namespace
