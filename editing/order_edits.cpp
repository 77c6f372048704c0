// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/order_edits.h"

#include "editing/ordering/csv_import.h"
#include "editing/table_access.h"

#include "db/channel_db.h"

#include <algorithm>
#include <cstring>

namespace {

// The records whose entries now stand elsewhere in the order, so that the
// list can select what moved.
std::vector<int> MovedRecords(const std::vector<OrderEntry>& before,
                              const std::vector<OrderEntry>& after, int capacity) {
    // Compares the two orders slot by slot and reports the record that now stands in each slot
    // that differs. With A B C turned into C A B, every slot differs and the result is C, A, B.
    // The whole entry is compared, so a record that keeps its place but gets another favourite
    // mask is reported as well.
    std::vector<int> records;
    const std::size_t n = std::min(before.size(), after.size());
    for (std::size_t s = 0; s < n; ++s) {
        if (before[s] == after[s])
            continue;
        // The record number comes from the new entry. A number at or above the capacity names no
        // record and is left out.
        const int c = ChannelDb::GetOrderField(after[s], ORD_CHANNEL);
        if (c < capacity)
            records.push_back(c);
    }
    return records;
}

} // namespace

std::string SortByText(ordering::SortBy by) {
    std::string text;
    switch (by.key) {
    case ordering::SortKey::Name:
        text = "name";
        break;
    case ordering::SortKey::Sid:
        text = "SID";
        break;
    case ordering::SortKey::Sat:
        text = "satellite";
        break;
    case ordering::SortKey::Type:
        text = "type";
        break;
    }
    return by.descending ? text + ", descending" : text;
}

// The new order is worked out beside the old one and moved in last, because MovedRecords has to
// compare the two. Moving it in first would leave nothing to compare with.
EditResult SortChannels(ChannelTables& t, const std::vector<int>& places, ordering::SortBy by) {
    EditResult result;
    result.step = "Sort by " + SortByText(by);
    std::vector<OrderEntry> order = ordering::SortOrder(t, places, by);
    result.touched.channels = MovedRecords(t.m_order, order, t.m_capacity);
    t.m_order = std::move(order);
    return result;
}

EditResult SortFavouriteGroup(ChannelTables& t, int g, ordering::SortBy by) {
    // An empty optional means that a group cannot be sorted by this key. The refusal is returned
    // before anything in t has changed.
    std::optional<std::vector<FavEntry>> favs = ordering::SortFavGroup(t, g, by);
    if (!favs)
        return EditResult::Refusal("A favourite group sorts by name or SID only");
    EditResult result;
    // Groups count from 0 in the code and from 1 in the text: g = 0 gives "Sort group 1 by name".
    result.step = "Sort group " + std::to_string(g + 1) + " by " + SortByText(by);
    result.touched.favGroup = g;
    // The slots reported are indices into the whole favourites table, not rows within the group.
    // The comparison must run before the new table replaces the old one.
    for (std::size_t s = 0; s < favs->size() && s < t.m_favs.size(); ++s)
        if ((*favs)[s] != t.m_favs[s])
            result.touched.favSlots.push_back(static_cast<int>(s));
    t.m_favs = std::move(*favs);
    return result;
}

EditResult ApplyOrder(ChannelTables& t, const ordering::Reference& ref,
                      const ordering::ApplyOptions& options, const std::string& source,
                      std::size_t maxRows) {
    ordering::ApplyResult applied;
    std::string error;
    // ApplyReference reads t as const and writes to applied, so a refusal leaves the tables as
    // they were.
    if (!ordering::ApplyReference(t, ref, options, applied, error))
        return EditResult::Refusal(error);
    EditResult result;
    result.step = "Apply order from " + source;
    result.messages.push_back(ordering::SummaryText(applied, maxRows));
    result.touched.channels = MovedRecords(t.m_order, applied.order, t.m_capacity);
    t.m_order = std::move(applied.order);
    // The order entries carry the group masks, so after a taken reference the table and the names
    // must move in together with the order, or masks and groups would disagree.
    if (applied.favouritesTaken) {
        t.m_favs = std::move(applied.favs);
        t.m_favNames = std::move(applied.favNames);
    }
    return result;
}

EditResult ImportCsvText(ChannelTables& t, std::string_view text, bool takeOrder,
                         const std::string& source) {
    ordering::CsvImportResult imported;
    std::string error;
    if (!ordering::ImportCsv(t, text, takeOrder, imported, error))
        return EditResult::Refusal(error);
    EditResult result;
    result.step = "Import CSV from " + source;
    result.messages.push_back(
        CountText(static_cast<std::size_t>(imported.rows), "row", "rows") +
        " read: " + CountText(static_cast<std::size_t>(imported.renamed), "channel", "channels") +
        " renamed, " + std::to_string(imported.locksChanged) + " parental " +
        (imported.locksChanged == 1 ? "lock" : "locks") + " changed" +
        (takeOrder ? ", the order of the rows taken." : "."));
    // Records are compared as raw bytes between the edited copy and the table, so a changed name
    // or lock flag marks its record. This has to happen before the copy is moved in.
    for (std::size_t c = 0; c < imported.channels.size() && c < t.m_channels.size(); ++c)
        if (std::memcmp(&imported.channels[c], &t.m_channels[c], sizeof(ChannelRecord)) != 0)
            result.touched.channels.push_back(static_cast<int>(c));
    t.m_channels = std::move(imported.channels);
    // Without takeOrder, imported.order is a copy of the present order, so this assignment then
    // changes nothing.
    t.m_order = std::move(imported.order);
    return result;
}

std::string DuplicatesText(std::size_t n) {
    if (n == 0)
        return "No duplicate channels";
    return CountText(n, "duplicate channel", "duplicate channels") + " selected";
}
