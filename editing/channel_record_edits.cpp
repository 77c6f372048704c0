// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/channel_record_edits.h"

#include "editing/table_access.h"

#include <cstring>

namespace {

// Fills channel records, new or existing, in the byte order the tables hold. AddChannel runs its
// checks and finds a free record before it writes, so a refusal leaves the tables unchanged; after
// that it links the record into the order list. SetChannel overwrites the settings of a record the
// caller names and leaves its TP number and order entry alone.
std::uint16_t Stored(int value) {
    // The cast keeps the low 16 bits; AddChannel's limits, at most 59999, fit in them.
    return ChannelDb::Swap16(static_cast<std::uint16_t>(value));
}

constexpr std::size_t kNewNameMax = 14;

} // namespace

EditResult AddChannel(ChannelTables& t, const NewChannel& in, int* orderSlot) {
    struct Check {
        int value;
        int low, high; // inclusive
        const char* message;
    };
    // In the order they are checked; the messages are the box's own wording.
    const Check checks[] = {
        {in.tpNumber, 1, 1399, "0 < TP NO < 1200 NO"},
        {in.serviceId, 1, 59999, "0 < ServiceID < 60000 "},
        {in.pcrPid, 1, 59999, "0 < PCR PID < 60000"},
        {in.videoPid, 1, 59999, "0 < Video PID < 60000"},
        {in.audioPid, 1, 59999, "0 < Audio PID < 60000"},
    };
    // The first failing field decides the message: with serviceId and pcrPid both 0, only the
    // ServiceID text is returned.
    for (const Check& check : checks)
        if (check.value < check.low || check.value > check.high)
            return EditResult::Refusal(check.message);

    int b = -1;
    // The smaller of the two sizes keeps the search inside both. A tpNumber of 0 marks a free
    // record, which is also how DeleteChannels frees one.
    const int records = std::min<int>(t.m_capacity, static_cast<int>(t.m_channels.size()));
    for (int i = 0; i < records && b < 0; ++i)
        if (t.m_channels[TableIdx(i)].tpNumber == 0)
            b = i;
    // Every record is in use: nothing is written and the input stays.
    if (b < 0)
        return EditResult::Refusal("No free channel record: delete a channel first");

    ChannelRecord& rec = t.m_channels[TableIdx(b)];
    rec.tpNumber = Stored(in.tpNumber);
    rec.serviceId = Stored(in.serviceId);
    rec.pcrPid = Stored(in.pcrPid);
    rec.videoPid = Stored(in.videoPid);
    rec.audioPid = Stored(in.audioPid);
    rec.pmtPid = 0;
    // Starts from the record's old flags, so any bit not set below keeps its value.
    std::uint8_t flags = rec.flags;
    flags = ChannelDb::SetChannelFlag(flags, CHF_SCRAMBLED, in.scrambled ? 1 : 0);
    flags = ChannelDb::SetChannelFlag(flags, CHF_SERVICE_TYPE, in.videoPid != 0 ? 1 : 2);
    flags = ChannelDb::SetChannelFlag(flags, CHF_LOCKED, in.locked ? 1 : 0);
    flags = ChannelDb::SetChannelFlag(flags, CHF_AUX3, 0);
    flags = ChannelDb::SetChannelFlag(flags, CHF_AUX2, 0);
    flags = ChannelDb::SetChannelFlag(flags, CHF_AUX1, 0);
    rec.flags = flags;
    // The name and its NUL; the bytes behind them keep theirs.
    const std::string name = in.name.substr(0, kNewNameMax);
    // Copies the NUL too: a 14-character name writes 15 bytes.
    std::memcpy(rec.name, name.c_str(), name.size() + 1);

    // Set before the search, so -1 remains when no place is empty. A refusal returns earlier and
    // leaves *orderSlot untouched.
    if (orderSlot)
        *orderSlot = -1;
    const int places = OrderPlaces(t);
    for (int j = 0; j < places; ++j) {
        OrderEntry& entry = t.m_order[TableIdx(j)];
        // The comparison with ORDER_EMPTY needs the swapped value; the field setters below take
        // the entry as stored.
        if (ChannelDb::Swap32(entry) != ORDER_EMPTY)
            continue;
        OrderEntry e = entry;
        e = ChannelDb::SetOrderField(e, ORD_CHANNEL, b);
        e = ChannelDb::SetOrderField(e, ORD_IN_USE, 1);
        e = ChannelDb::SetOrderField(e, ORD_BIT18, 0);
        e = ChannelDb::SetOrderField(e, ORD_FAV_A, 0);
        e = ChannelDb::SetOrderField(e, ORD_FAV_B, 0);
        e = ChannelDb::SetOrderField(e, ORD_BIT15, 0);
        e = ChannelDb::SetOrderField(e, ORD_FAV_MASK, 0);
        entry = e;
        if (orderSlot)
            *orderSlot = j;
        // One place is enough. If the loop ends without finding one, the record stays written and
        // the result is still not a refusal.
        break;
    }
    EditResult result;
    result.step = "Add Channel " + name;
    result.touched.channels.push_back(b);
    result.touched.tps.push_back(in.tpNumber);
    return result;
}

EditResult SetChannel(ChannelTables& t, int c, const ChannelSettings& in) {
    EditResult result;
    ChannelRecord* rec = t.Channel(c);
    // An unknown record gives an empty result that is not marked refused.
    if (!rec)
        return result;
    rec->serviceId = Stored(in.serviceId);
    rec->pmtPid = Stored(in.pmtPid);
    rec->pcrPid = Stored(in.pcrPid);
    rec->videoPid = Stored(in.videoPid);
    rec->audioPid = Stored(in.audioPid);

    std::string name = in.name;
    if (name.size() > CHANNEL_NAME_LEN)
        name.resize(CHANNEL_NAME_LEN);
    // The NUL only when the name is shorter than the field; the bytes behind
    // it keep theirs.
    std::memcpy(rec->name, name.data(), name.size());
    if (name.size() < CHANNEL_NAME_LEN)
        rec->name[name.size()] = '\0';

    std::uint8_t flags = rec->flags;
    if (in.serviceType == 1 || in.serviceType == 2)
        flags = ChannelDb::SetChannelFlag(flags, CHF_SERVICE_TYPE, in.serviceType);
    if (in.scrambled == 0 || in.scrambled == 1)
        flags = ChannelDb::SetChannelFlag(flags, CHF_SCRAMBLED, in.scrambled);
    flags = ChannelDb::SetChannelFlag(flags, CHF_LOCKED, in.locked ? 1 : 0);
    rec->flags = flags;
    // Named from the record after any cut to the field's length. A name that fills the field has
    // no NUL, so strnlen sets the bound.
    result.step =
        "Channel Setting of " + std::string(rec->name, strnlen(rec->name, CHANNEL_NAME_LEN));
    result.touched.channels.push_back(c);
    return result;
}
