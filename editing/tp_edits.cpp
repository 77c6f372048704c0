// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/tp_edits.h"

#include "editing/channel_edits.h"
#include "editing/lo_freq_table.h"
#include "editing/table_access.h"

#include <string>
#include <vector>

namespace {

// Changes transponder and satellite records in place and reports each edit as an EditResult with a
// step name and the numbers it touched. TP numbers count from 1 and sit at index n - 1, while
// satellites are indexed from 0. AddTp and SetTp check their values before they write, so a
// refusal leaves the tables as they were. A TP or satellite number out of range is no refusal: the
// named result comes back with nothing touched.
bool HasTpTable(const ChannelTables& t) {
    return t.m_tps.size() >= TableIdx(MAX_TPS);
}

// The cast keeps 16 bits, so callers check the range first: the largest symbol rate, 45000, fits
// unsigned but would not fit a signed 16-bit value.
std::uint16_t Stored(int value) {
    return ChannelDb::Swap16(static_cast<std::uint16_t>(value));
}

} // namespace

EditResult DeleteTp(ChannelTables& t, int n) {
    EditResult result;
    result.step = "Delete TP " + std::to_string(n);
    if (n < 1 || n > MAX_TPS || !HasTpTable(t))
        return result;
    // The TP's own channels go, whatever view the channel list shows.
    std::vector<int> records;
    // The record indexes are gathered first and deleted in one call, so this loop never walks
    // records while they are being removed.
    for (int c = 0; c < t.m_capacity; ++c)
        if (const ChannelRecord* r = t.Channel(c))
            if (ChannelDb::Swap16(r->tpNumber) == n)
                records.push_back(c);
    // Only the touched lists are taken over; the step keeps the name given above.
    result.touched = DeleteChannels(t, records).touched;
    result.touched.tps.push_back(n);

    TpRecord& tp = t.m_tps[TableIdx(n - 1)];
    tp.symbolRate = 0;
    tp.satIndex = 0;
    tp.reserved5 = 0;
    tp.SetModeWord(ChannelDb::SetTpMode(tp.ModeWord(), 8));
    return result;
}

// TP Delete keeps a TP's frequency, so its slot stays taken; TP Setting can
// give a TP that is no longer needed new values instead.
const char* const kNoFreeTpSlot =
    "No free TP slot: every one of the file's TP slots holds a frequency, and a deleted TP "
    "keeps its frequency and its slot. To reuse a slot, double-click a TP you no longer need "
    "and give it the new frequency, symbol rate and polarization in TP Setting.";

// Returns an index from 0, not a TP number. Zero reads the same in either byte order, so the
// stored frequency is compared unswapped.
int FreeTpSlot(const ChannelTables& t) {
    const int slots = std::min<int>(MAX_TPS, static_cast<int>(t.m_tps.size()));
    for (int i = 0; i < slots; ++i)
        if (t.m_tps[TableIdx(i)].frequency == 0)
            return i;
    return -1;
}

EditResult AddTp(ChannelTables& t, const NewTp& in) {
    // The bounds are inclusive, whatever the messages write.
    if (in.sat < 0 || in.sat > 60000)
        return EditResult::Refusal("0 < Sat ID< 60000");
    if (in.frequency < 940 || in.frequency > 14000)
        return EditResult::Refusal("940 < freq < 14000");
    if (in.symbolRate < 1000 || in.symbolRate > 45000)
        return EditResult::Refusal("1000 < Sym_Rate < 45000");

    const int slot = FreeTpSlot(t);
    // Every slot holds a frequency: nothing is written and the input stays.
    if (slot < 0)
        return EditResult::Refusal(kNoFreeTpSlot);

    TpRecord& tp = t.m_tps[TableIdx(slot)];
    tp.symbolRate = Stored(in.symbolRate);
    // The accepted frequency is at least 940, never 0, so from here on FreeTpSlot passes over this
    // slot.
    tp.frequency = Stored(in.frequency);
    tp.satIndex = static_cast<std::uint8_t>(in.sat & 0xFF);
    tp.reserved5 = 0;
    std::uint16_t mode = tp.ModeWord();
    // No polarity chosen keeps the slot's own.
    if (in.polarization >= 0 && in.polarization <= 2)
        mode = ChannelDb::SetTpMode(mode, in.polarization);
    // Each call works on the word the previous one returned, so the five selectors add up on top
    // of the polarity.
    for (int sel = 4; sel <= 8; ++sel)
        mode = ChannelDb::SetTpMode(mode, sel);
    tp.SetModeWord(mode);
    EditResult result;
    result.step = "Add TP " + std::to_string(slot + 1);
    // Index to TP number: slot 0 is reported as TP 1.
    result.touched.tps.push_back(slot + 1);
    result.touched.sats.push_back(tp.satIndex);
    return result;
}

EditResult SetTp(ChannelTables& t, int n, const TpSettings& in) {
    // The bounds are inclusive, whatever the messages write.
    if (in.frequency < 940 || in.frequency > 14000)
        return EditResult::Refusal("940 < Freq < 14000");
    if (in.symbolRate < 1000 || in.symbolRate > 45000)
        return EditResult::Refusal("1000 < SymbolRate < 45000");
    EditResult result;
    result.step = "TP Setting of TP " + std::to_string(n);
    // Values are judged before the number, so a bad frequency is refused even when n is out of
    // range.
    if (n < 1 || n > static_cast<int>(t.m_tps.size()))
        return result;
    TpRecord& tp = t.m_tps[TableIdx(n - 1)];
    tp.symbolRate = Stored(in.symbolRate);
    tp.frequency = Stored(in.frequency);
    if (in.mode >= 0)
        tp.SetModeWord(ChannelDb::SetTpMode(tp.ModeWord(), in.mode));
    result.touched.tps.push_back(n);
    return result;
}

EditResult SetSat(ChannelTables& t, int i, const SatSettings& in) {
    EditResult result;
    result.step = "SAT SET of satellite " + std::to_string(i);
    if (i < 0 || i >= static_cast<int>(t.m_sats.size()))
        return result;
    SatelliteRecord& sat = t.m_sats[TableIdx(i)];
    // The choice is an index; what gets stored is the table's frequency at that index.
    if (in.loFreq >= 0 && in.loFreq < 14)
        sat.loFreq = Stored(LO_FREQ_TABLE[TableIdx(in.loFreq)]);
    if (in.loFreqLow >= 0 && in.loFreqLow < static_cast<int>(LO_FREQ_TABLE.size()))
        sat.loFreqLow = Stored(LO_FREQ_TABLE[TableIdx(in.loFreqLow)]);
    // The fields share one word: each call replaces its own in this copy, and a choice of -1 skips
    // the call, leaving the stored bits.
    std::uint32_t lnb = sat.lnbConfig;
    if (in.lnbType >= 0)
        lnb = ChannelDb::SetSatLnbField(lnb, SAT_LNB_TYPE, in.lnbType);
    if (in.switch012V >= 0)
        lnb = ChannelDb::SetSatLnbField(lnb, SAT_SWITCH_0_12V, in.switch012V);
    if (in.diseqc >= 0)
        lnb = ChannelDb::SetSatLnbField(lnb, SAT_DISEQC_MODE, in.diseqc);
    lnb = ChannelDb::SetSatLnbField(lnb, SAT_TONE_22K, in.tone22k ? 1 : 0);
    sat.lnbConfig = lnb;
    result.touched.sats.push_back(i);
    return result;
}
