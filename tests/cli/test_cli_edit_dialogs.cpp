// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli edit: the gestures that open a dialog, answered by answer=.

#include "tests/cli/window_cli_run.h"

#include "db/channel_db.h"

namespace clitest {
namespace {

using DialogEditTest = CliTest;

// The TP and satellite records as stored in path.
ChannelDb Loaded(const std::string& path) {
    ChannelDb db;
    db.SetPath(path);
    // A fatal ASSERT cannot be used in a function that returns a value, so after a failed load the
    // test goes on with whatever db holds.
    EXPECT_EQ(db.Load(), DB_OK);
    return db;
}

TEST_F(DialogEditTest, EachGestureOpensItsDialogAndTheAnswerIsStored) {
    std::string path = Write(Corners());
    const std::string tp = Field(Cli({"export", path, "tps", "0"}).Lines()[1], 0);
    // The element actions[1] labels a failure below, so each case needs at least two actions.
    struct Case {
        std::vector<std::string> actions;
        std::string expectInExport; // what export=... prints afterwards
    };
    // An answer is a list of steps split by commas and carried out from left to right: number=text
    // fills in a field, number:n picks a choice counted from 0, and ok or cancel closes the
    // dialog. The final export= prints the edited state within the same run.
    const Case cases[] = {
        {{"sat=0", "dbl-tp=" + tp, "answer=1007=11778,1010=27500,1014,ok", "export=tps"},
         tp + ",11778,AUTO,27500,"},
        {{"dbl-ch=1", "answer=1038=News,1036,ok", "export=channels"}, ",News,"},
        {{"sat=0", "add-tp", "answer=1086=0,1101=12000,1088:1,1085=22000,ok", "export=tps"},
         ",12000,H,22000,0,0"},
    };
    // These runs have no --save, so each case starts from the same stored file and their order
    // does not matter.
    for (const Case& c : cases) {
        std::vector<std::string> args = {"edit", path};
        args.insert(args.end(), c.actions.begin(), c.actions.end());
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, 0) << c.actions[1] << r.err;
        // The commas around the expected text tie it to whole fields, so 11778 cannot match inside
        // a longer number.
        EXPECT_NE(r.out.find(c.expectInExport), std::string::npos) << c.actions[1] << "\n" << r.out;
        EXPECT_EQ(r.err, "") << c.actions[1];
    }
}

TEST_F(DialogEditTest, SavedAnswersReachTheFile) {
    std::string path = Write(Corners());
    CliRun r = Cli({"edit", path, "--save", "dbl-sat=0", "answer=1026:2,ok"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The record keeps the number in the file's byte order, so it has to be swapped before it is
    // compared.
    ChannelDb db = Loaded(path);
    // L.O. Freq 9750 is the third choice.
    EXPECT_EQ(ChannelDb::Swap16(db.m_sats[0].loFreq), 9750);
}

TEST_F(DialogEditTest, ARefusedOkOrNoAnswerCancelsAndChangesNothing) {
    std::string path = Write(Corners());
    const std::string tp = Field(Cli({"export", path, "tps", "0"}).Lines()[1], 0);
    const std::string before = ReadText(path);
    // A refused OK ends the script (exit 1, no save); a cancel is what was
    // asked, so the script goes on to its save, of a file with no change.
    const std::string refused =
        " the dialog did not take OK and was cancelled. Nothing was saved.\n";
    struct Case {
        std::vector<std::string> actions;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"sat=0", "dbl-tp=" + tp, "answer=1007=99,ok", "export=tps"},
         1,
         "message: 940 < Freq < 14000\nAction \"answer=1007=99,ok\":" + refused},
        {{"sat=0", "dbl-tp=" + tp, "answer=frequency=12000,symbol-rate=99,ok"},
         1,
         "message: 1000 < SymbolRate < 45000\nAction "
         "\"answer=frequency=12000,symbol-rate=99,ok\":" +
             refused},
        {{"sat=0", "dbl-tp=" + tp}, 0, ""},
        {{"dbl-ch=2", "answer=1038=,cancel"}, 0, ""},
        {{"serial-set", "answer=1054:0,cancel"}, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"edit", path, "--save"};
        args.insert(args.end(), c.actions.begin(), c.actions.end());
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, c.status) << c.actions.back() << r.err;
        EXPECT_EQ(r.err, c.message) << c.actions.back();
        EXPECT_EQ(r.out, "") << c.actions.back();
        EXPECT_TRUE(ReadText(path) == before) << c.actions.back();
        EXPECT_EQ(std::filesystem::exists(dir / "list.bak"), c.status == 0) << c.actions.back();
    }
}

TEST_F(DialogEditTest, TheConfirmedPortIsTheOneTheNextTransfersOpen) {
    // Neither port can be opened, so each transfer names the port it tried.
    const std::string com1 = (dir / "no-com1").string(), com3 = (dir / "no-com3").string();
    ::setenv("LUMETRA_COM1", com1.c_str(), 1);
    ::setenv("LUMETRA_COM3", com3.c_str(), 1);
    std::string path = Write(Corners());
    struct Case {
        std::vector<std::string> actions;
        std::vector<std::string> ports; // in the order the transfers tried them
    };
    // A port that cannot be opened ends the script: one transfer each.
    const Case cases[] = {
        {{"receive"}, {"COM1"}},
        {{"serial-set", "answer=port:2,ok", "receive"}, {"COM3"}},
        // The reopened dialog shows COM3, so OK without a choice keeps it.
        {{"serial-set", "answer=1054:2,ok", "serial-set", "answer=ok", "send=" + path}, {"COM3"}},
        {{"serial-set", "answer=1054:2,cancel", "receive"}, {"COM1"}},
        {{"serial-set", "receive"}, {"COM1"}},
        {{"serial-set", "answer=1054:2,ok", "serial-set", "answer=1054:0,ok", "receive"}, {"COM1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"edit", path};
        args.insert(args.end(), c.actions.begin(), c.actions.end());
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, 1) << c.actions[0] << r.err;
        std::vector<std::string> tried;
        for (std::size_t at = 0; (at = r.err.find(" Port Open Error!", at)) != std::string::npos;
             ++at)
            tried.push_back(r.err.substr(at - 4, 4));
        EXPECT_EQ(tried, c.ports) << r.err;
    }
    ::unsetenv("LUMETRA_COM1");
    ::unsetenv("LUMETRA_COM3");
}

TEST_F(DialogEditTest, TheNameCheckActsOnEveryKey) {
    std::string path = Write(Corners());
    // "-" is refused alone; typing goes on after it.
    CliRun r = Cli({"edit", path, "dbl-ch=2", "answer=1038=A-B,ok", "export=channels"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "message: Number or alphabet\n");
    EXPECT_EQ(Field(r.Lines()[2], 3), "AB");
}

TEST_F(DialogEditTest, BadDialogActionsStopWithASentence) {
    std::string path = Write(Corners());
    const std::string before = ReadText(path);
    struct Case {
        std::vector<std::string> actions;
        std::string named; // the action the sentence names
    };
    // Some of these fail as actions (an unknown name, a row that does not exist, an answer with no
    // dialog open), the others as a step inside an answer: a control the dialog lacks, a step that
    // cannot be read, a choice past the end of its list.
    const Case cases[] = {
        {{"add-channel"}, "add-channel"},
        {{"dbl-ch=9999"}, "dbl-ch=9999"},
        {{"dbl-sat=x"}, "dbl-sat=x"},
        {{"answer=ok"}, "answer=ok"},
        {{"dbl-ch=1", "answer=4711=x,ok"}, "answer=4711=x,ok"},
        {{"dbl-ch=1", "answer=oops,ok"}, "answer=oops,ok"},
        {{"dbl-sat=0", "answer=1026:99,ok"}, "answer=1026:99,ok"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"edit", path, "--save"};
        args.insert(args.end(), c.actions.begin(), c.actions.end());
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, 1) << c.named;
        // The sentence quotes the action whole, even when only one step of an answer is wrong.
        EXPECT_NE(r.err.find("\"" + c.named + "\""), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Nothing was saved."), std::string::npos) << r.err;
    }
    // Comparing inside EXPECT_TRUE keeps the binary content of both files out of the failure
    // message.
    EXPECT_TRUE(ReadText(path) == before);
}

} // namespace
} // namespace clitest
