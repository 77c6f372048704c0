// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/dialogs/dialog_fixture.h"

#include "platform/application.h"
#include "platform/types.h"
#include "platform/user_agent.h"

#include <cstdlib>

namespace dlgtest {

void DialogTest::SetUp() {
    // Qt reads this when its application object is created, so it has to be set first. The 0 keeps
    // a platform that is already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    plat::InstallAgent(&agent);
    Load();
}

void DialogTest::TearDown() {
    plat::InstallAgent(nullptr);
    // theDb outlives the single test, so its tables and path are cleared for the next one.
    theDb.FreeAll();
    theDb.m_path.clear();
}

void DialogTest::Load(const mkchannels::Params& params) {
    file = mkchannels::Generate(params);
    ASSERT_FALSE(file.bytes.empty());
    theDb.FreeAll();
    ASSERT_EQ(theDb.LoadImage(file.bytes), DB_OK);
}

// The fixed seed gives every test the same tables.
void DialogTest::Load() {
    mkchannels::Params p;
    p.seed = 7;
    p.satellites = 6;
    p.tps = 12;
    p.channels = 40;
    Load(p);
}

// The raw bytes of all tables, one after another in a fixed order, so that two calls can be
// compared to see whether a dialog changed anything.
std::vector<std::uint8_t> DialogTest::Tables() {
    std::vector<std::uint8_t> out;
    auto append = [&out](const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + n);
    };
    append(theDb.m_sats.data(), theDb.m_sats.size() * sizeof(SatelliteRecord));
    append(theDb.m_tps.data(), theDb.m_tps.size() * sizeof(TpRecord));
    append(theDb.m_order.data(), theDb.m_order.size() * sizeof(OrderEntry));
    append(theDb.m_favs.data(), theDb.m_favs.size() * sizeof(FavEntry));
    append(theDb.m_channels.data(), theDb.m_channels.size() * sizeof(ChannelRecord));
    append(theDb.m_satNames.data(), theDb.m_satNames.size());
    append(theDb.m_favNames.data(), theDb.m_favNames.size());
    return out;
}

void DialogTest::Open(plat::Dialog& dlg) {
    ASSERT_TRUE(dlg.Create(false));
    ASSERT_TRUE(dlg.IsOpen());
}

// False means the dialog stayed open after OK.
bool DialogTest::PressOk(plat::Dialog& dlg) {
    dlg.Btn(plat::IDOK).Click();
    return !dlg.IsOpen();
}

bool DialogTest::PressCancel(plat::Dialog& dlg) {
    dlg.Btn(plat::IDCANCEL).Click();
    return !dlg.IsOpen();
}

// Copied before clearing, so each call returns only the messages since the last one.
std::vector<std::string> DialogTest::TakeMessages() {
    std::vector<std::string> out = agent.Messages();
    agent.Clear();
    return out;
}

} // namespace dlgtest
