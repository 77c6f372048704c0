// SPDX-License-Identifier: GPL-3.0-or-later
// The records of a generated file: satellites and their names, TPs, favourite
// group names, the order and favourite lists and the channel table.

#include "tools/mkchannels/parts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>

namespace mkchannels {
namespace {

// Order and favourite entries keep the record index in the top 12 bits and the in-use mark in bit
// 19, which is clear in the empty, blank and stale values. 0xFFF lies above the highest record
// index, 3271.
constexpr std::uint32_t kEmptyOrder = 0xFFF2FFFFu;
constexpr std::uint32_t kBlankFav = 0xFFF3FFFFu;
constexpr std::uint32_t kEndFav = 0xFFFDFFFFu;      // in use, channel 0xFFF
constexpr std::uint32_t kStaleFavLow = 0x0005FFFFu; // free, the channel field left behind
// These sizes fix the places used below: 200 name slots of 25 bytes take 5000 bytes, and the 1400
// TPs of 8 bytes behind them end at 16200.
constexpr int kSatRecordSize = 20;
constexpr int kNameSlot = 25;
constexpr int kTpRecordSize = 8;
constexpr int kChannelSize = 32;
constexpr int kChannelName = 17;

// With 24 satellites and the flag on, 1, 3, 13 and 23 are hidden.
bool IsHidden(const Params& params, int sat) {
    return params.hiddenSatellites && (sat == 1 || sat % 10 == 3) && (sat < 7 || sat > 9);
}

// Fisher-Yates with our own source, so the order does not depend on the library.
std::vector<int> Shuffled(int count, Rng& rng) {
    // Holds each number from 0 to count - 1 once, so a prefix of it is a choice without repeats. A
    // count of 0 gives an empty list.
    std::vector<int> v(static_cast<std::size_t>(count));
    std::iota(v.begin(), v.end(), 0);
    for (int i = count - 1; i > 0; --i) {
        std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(rng.Range(0, i))]);
    }
    return v;
}

// The slot is cleared first, so no noise shows behind a short name. A name as long as the slot, or
// longer, leaves no NUL.
void PutName(std::uint8_t* slot, std::size_t width, const std::string& name) {
    std::memset(slot, 0, width);
    std::memcpy(slot, name.data(), std::min(name.size(), width));
}

std::string SatelliteName(const Params& params, int sat, Rng& rng) {
    static constexpr const char* kWords[] = {"Astrid", "Borealis", "Corvus", "Delta",
                                             "Eridan", "Fornax",   "Gemma",  "Hydra"};
    char text[64];
    // The literal is split after \xB0 because the E is a hex digit and would otherwise be read as
    // part of the escape.
    std::snprintf(text, sizeof text, "%s %d %d.%d%s", kWords[rng.Range(0, 7)], sat,
                  rng.Range(0, 179), rng.Range(0, 9),
                  sat == 0 && params.highBytes ? "\xB0"
                                                 "E"
                                               : "E");
    std::string name = text;
    if (sat % 10 == 4) {
        name.resize(24, '-'); // the longest name a slot holds
    }
    // Leaves the 25th byte of the slot for the NUL.
    return name.substr(0, 24);
}

// Channel names: up to 16 characters and a NUL, or sometimes all 17 bytes
// without one; with highBytes some carry bytes above 0x7F where the list's
// name filter treats them differently.
std::string ChannelName(const Params& params, int k, Rng& rng) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 abcdefghijklmnop";
    // Channels 5, 14, 23 and so on fill their field without a NUL.
    const int length = k % 9 == 5 ? kChannelName : rng.Range(1, 16);
    std::string name(static_cast<std::size_t>(length), ' ');
    name[0] = static_cast<char>('A' + rng.Range(0, 25));
    for (int i = 1; i < length; ++i) {
        // sizeof counts the closing NUL, so the last usable index is two less.
        name[static_cast<std::size_t>(i)] = kAlphabet[rng.Range(0, sizeof kAlphabet - 2)];
    }
    if (params.highBytes && k % 4 == 3) {
        // Channel 3 gets the high first byte, 7 the middle one, 11 the two near the end, and 15
        // starts over.
        switch ((k / 4) % 3) {
        case 0:
            name[0] = '\x86';
            break;
        case 1:
            name[static_cast<std::size_t>(length / 2)] = static_cast<char>(rng.Range(0x80, 0xFE));
            break;
        default:
            // Makes positions 14 and 15 exist in a short name. It also cuts a 17-byte name, such
            // as channel 23's, to 16.
            name.resize(16, 'x');
            name[14] = static_cast<char>(rng.Range(0x80, 0xFE));
            name[15] = static_cast<char>(rng.Range(0x80, 0xFE));
            break;
        }
    }
    return name;
}

// Satellites carrying TPs, the flagged ones first so that the first TP slots
// (and so the first channels) land on them.
std::vector<int> TpSatellites(const Params& params) {
    // With 12 satellites and the three flags on, the list is 7, 8, 9, 2, 1, 0, 3, 4, 5, 6, 10, 11.
    // WriteTps deals TP slots out along it.
    std::vector<int> sats;
    if (params.satellites7to9) {
        sats = {7, 8, 9};
    }
    if (params.emptyNames) {
        sats.push_back(kEmptyNameSatellite);
    }
    if (params.hiddenSatellites) {
        sats.push_back(1);
    }
    for (int i = 0; i < params.satellites; ++i) {
        // Flagged satellites are in the list already; a second entry would give them twice the
        // TPs.
        const bool flagged = std::find(sats.begin(), sats.end(), i) != sats.end();
        const bool offset = i >= 7 && i <= 9 && !params.satellites7to9;
        if (!flagged && !offset) {
            sats.push_back(i);
        }
    }
    if (sats.empty()) {
        // Also keeps the list from being empty, since WriteTps takes a remainder by its size.
        sats.push_back(0); // no satellite at all: TPs still name slot 0
    }
    return sats;
}

// Visits all 200 slots, named or not. Records past the named satellites, and bytes 8 to 15 of the
// named ones, aren't touched and keep the noise Generate put there.
void WriteSatellites(const Params& params, const Layout& layout, Rng& rng,
                     std::vector<std::uint8_t>& file) {
    static constexpr std::uint16_t kLo[] = {9750, 10600, 5150, 11300, 10750};
    const std::uint32_t s0 = layout.sectionOffset[0];
    const std::uint32_t s1 = layout.sectionOffset[1];
    for (int i = 0; i < kMaxSats; ++i) {
        std::uint8_t* rec = file.data() + s0 + 68 + i * kSatRecordSize;
        std::uint8_t* slot = file.data() + s1 + i * kNameSlot;
        if (i < params.satellites) {
            const std::uint32_t present = IsHidden(params, i) ? 0u : 0x80000000u;
            Put32(rec, present | (rng.Word() & 0x7FFFFFFFu));
            Put16(rec + 4, kLo[rng.Range(0, 4)]);
            Put16(rec + 6, kLo[rng.Range(0, 4)]);
            // The values are small enough not to run into each other: the largest, 4, 2, 9 and 1,
            // give 0x92600000, with the low 21 bits left to noise. The casts come first because 4
            // << 29 doesn't fit a signed int.
            const std::uint32_t lnb = static_cast<std::uint32_t>(rng.Range(0, 4)) << 29 |
                                      static_cast<std::uint32_t>(rng.Range(0, 2)) << 27 |
                                      static_cast<std::uint32_t>(rng.Range(0, 9)) << 22 |
                                      static_cast<std::uint32_t>(rng.Range(0, 1)) << 21 |
                                      (rng.Word() & 0x1FFFFFu);
            Put32(rec + 16, lnb);
            if (params.emptyNames && i == kEmptyNameSatellite) {
                // NULs, not 0xFF: the slot reads as an empty name and not as the end marker.
                std::memset(slot, 0, kNameSlot);
            } else {
                PutName(slot, kNameSlot, SatelliteName(params, i, rng));
            }
        } else if (i == params.satellites) {
            // With 200 satellites this is never reached, so a full file has no end marker.
            std::memset(slot, 0xFF, kNameSlot);
        } else {
            // Stale names behind the end marker: a reader that goes on past it shows them.
            PutName(slot, kNameSlot, "Old sat " + std::to_string(i));
        }
    }
}

void WriteTps(const Params& params, const Layout& layout, Rng& rng,
              std::vector<std::uint8_t>& file) {
    const std::vector<int> sats = TpSatellites(params);
    // The TPs start behind the 200 name slots of 25 bytes.
    const std::uint32_t base = layout.sectionOffset[1] + 5000;
    for (int s = 0; s < kMaxTps; ++s) {
        std::uint8_t* tp = file.data() + base + s * kTpRecordSize;
        if (s < params.tps) {
            const bool cBand = rng.Chance(20);
            Put16(tp, static_cast<std::uint32_t>(cBand ? rng.Range(3400, 4200)
                                                       : rng.Range(10700, 12750)));
            Put16(tp + 2, static_cast<std::uint32_t>(rng.Range(1000, 45000)));
            // With 4 satellites and no flags, slot 5 goes to satellite 1.
            tp[4] = static_cast<std::uint8_t>(sats[static_cast<std::size_t>(s) % sats.size()]);
            tp[5] = 0;
            // The upper two bits take 0 to 2, the lower six 0 to 63.
            tp[6] = static_cast<std::uint8_t>(rng.Range(0, 2) << 6 | rng.Range(0, 63));
        } else {
            // A free slot names no satellite, so no satellite lists it.
            Put16(tp, 0);
            Put16(tp + 2, 0);
            tp[4] = 0xFF;
            tp[5] = 0;
            tp[6] = 0x08;
        }
        // byte 7 keeps its noise
    }
}

void WriteFavNames(const Layout& layout, std::vector<std::uint8_t>& file) {
    static constexpr const char* kNames[] = {"News", "Sports", "Movies", "Music",
                                             "Kids", "Docs",   "Radio",  "Late night film"};
    for (int g = 0; g < kFavGroups; ++g) {
        // The last name fills its slot up to the NUL.
        PutName(file.data() + layout.sectionOffset[2] + g * 16, 16,
                std::string(kNames[g]).substr(0, 15));
    }
}

// Order slot of the k-th channel of the order list.
std::vector<int> OrderSlots(const Params& params, int cap) {
    std::vector<int> slots(static_cast<std::size_t>(params.channels));
    // Without gaps the k-th channel simply takes slot k.
    if (!params.orderGaps) {
        std::iota(slots.begin(), slots.end(), 0);
        return slots;
    }
    // Each gap uses up one unused entry. That keeps the last slot free for the last channel: with
    // 3271 channels there is one gap, after channel 6, and channel 3269 lands in slot 3270.
    int spare = cap - params.channels;
    int pos = 0;
    for (int k = 0; k + 1 < params.channels; ++k) {
        slots[static_cast<std::size_t>(k)] = pos++;
        // With 20 channels slots 7 and 15 stay empty, so channel 7 sits in slot 8 and channel 14
        // in slot 16.
        if (k % 7 == 6 && spare > 0) {
            ++pos;
            --spare;
        }
    }
    // back() needs a non-empty list.
    if (params.channels > 0) {
        slots.back() = cap - 1;
    }
    return slots;
}

} // namespace

// Expects a file already filled with noise and parameters that passed CheckParams. Favourites are
// drawn before the order list because each order entry carries its channel's group mask. The steps
// share one random source, so moving one changes what a seed produces.
void WriteRecords(const Params& params, const Layout& layout, Rng& rng,
                  std::vector<std::uint8_t>& file, Generated& out) {
    const int cap = layout.capacity;
    const auto ucap = static_cast<std::size_t>(cap);
    WriteSatellites(params, layout, rng, file);
    WriteTps(params, layout, rng, file);
    WriteFavNames(layout, file);

    // The k-th channel of the order list is record used[k].
    const std::vector<int> used = Shuffled(cap, rng);
    const std::vector<int> slots = OrderSlots(params, cap);

    // Indexed by place in the order list, not by record; bit g stands for group g.
    std::vector<std::uint32_t> favMask(static_cast<std::size_t>(params.channels), 0);
    out.favToRecord.assign(ucap, -1);
    std::vector<std::uint32_t> favs(ucap, kBlankFav);
    for (int g = 0; g < kFavGroups; ++g) {
        const int n = params.favourites[static_cast<std::size_t>(g)];
        const std::vector<int> members = Shuffled(params.channels, rng);
        // Entries left in this group's 200. Gaps, the end entry and the stale entry draw on it, so
        // none can spill into the next group.
        int room = kFavPerGroup - n;
        int place = g * kFavPerGroup;
        for (int m = 0; m < n; ++m) {
            const int k = members[static_cast<std::size_t>(m)];
            const int rec = used[static_cast<std::size_t>(k)];
            favMask[static_cast<std::size_t>(k)] |= 1u << g;
            // Record 5 gives 0x005DFFFF, with bit 19 set for in use.
            favs[static_cast<std::size_t>(place)] =
                static_cast<std::uint32_t>(rec) << 20 | 0x000DFFFFu;
            out.favToRecord[static_cast<std::size_t>(place)] = rec;
            ++place;
            // Seven members take places 0, 1, 2, 4, 5, 6 and 8. The last member gets no blank
            // behind it, which keeps the end entry directly after the members.
            if (params.favouriteGaps && m % 3 == 2 && m + 1 < n && room > 0) {
                ++place; // stays blank
                --room;
            }
        }
        if (n > 0 && params.favouriteEnds && room > 0) {
            favs[static_cast<std::size_t>(place++)] = kEndFav;
            --room;
        }
        if (n > 0 && params.staleFavourites && room > 0) {
            // Looks for the first channel outside the group, whose mask bits are complete by now.
            // If every channel is a member, no stale entry is written.
            int k = 0;
            while (k < params.channels && (favMask[static_cast<std::size_t>(k)] & (1u << g)))
                ++k;
            if (k < params.channels)
                favs[static_cast<std::size_t>(place)] =
                    static_cast<std::uint32_t>(used[static_cast<std::size_t>(k)]) << 20 |
                    kStaleFavLow;
        }
    }

    out.orderToRecord.assign(ucap, -1);
    std::vector<std::uint32_t> order(ucap, kEmptyOrder);
    // Built in memory first, because in the file the table may be split between sections 2 and 3.
    std::vector<std::uint8_t> table(ucap * kChannelSize);
    for (auto& b : table) {
        b = rng.Byte();
    }
    for (int k = 0; k < params.channels; ++k) {
        const int rec = used[static_cast<std::size_t>(k)];
        const std::uint32_t mask = favMask[static_cast<std::size_t>(k)];
        // Record 5 in groups 0 and 2 (mask 5) gives 0x005802FF here, and 0x005B02FF once the two
        // bits for a favourite are added; bits 18 and 15 are left to chance.
        std::uint32_t entry = static_cast<std::uint32_t>(rec) << 20 | 1u << 19 | mask << 7 | 0x7Fu;
        entry |= rng.Chance(50) ? 1u << 18 : 0u;
        entry |= rng.Chance(50) ? 1u << 15 : 0u;
        entry |= mask != 0 ? 3u << 16 : 0u;
        const int slot = slots[static_cast<std::size_t>(k)];
        order[static_cast<std::size_t>(slot)] = entry;
        out.orderToRecord[static_cast<std::size_t>(slot)] = rec;

        std::uint8_t* ch = table.data() + static_cast<std::size_t>(rec) * kChannelSize;
        // TP numbers count from 1 because 0 marks a free record: with 16 TPs, channel 20 gets
        // number 5.
        Put16(ch, static_cast<std::uint32_t>(k % params.tps + 1));
        const bool big = params.bigSids && k % 5 == 1;
        // Ordinary IDs come from separate ranges of 17, 100 to 116 for channel 0 and 117 to 133
        // for channel 1, so they can't repeat. They reach 55706 at most, below the large ones,
        // which count up from 60001 by one per five channels.
        Put16(ch + 4,
              static_cast<std::uint32_t>(big ? 60001 + k / 5 : 100 + 17 * k + rng.Range(0, 16)));
        const bool radio = k % 4 == 2;
        // Stops at 8190, so a drawn PID can't equal 0x1FFF, the mark for no video.
        const auto pid = [&rng] { return static_cast<std::uint32_t>(rng.Range(32, 8190)); };
        const std::uint32_t video = radio ? 0x1FFFu : pid();
        const std::uint32_t audio = pid();
        Put16(ch + 6, pid());
        // A radio channel has no video PID, so this field names its audio PID instead.
        Put16(ch + 8, radio ? audio : video);
        Put16(ch + 10, video);
        Put16(ch + 12, audio);
        // Bits 5 and 6 hold the kind, 0x20 for TV and 0x40 for radio; the lines below fill the
        // other bits.
        std::uint8_t flags = static_cast<std::uint8_t>((radio ? 2 : 1) << 5);
        flags |= rng.Chance(30) ? 0x80 : 0;
        flags |= rng.Chance(15) ? 0x10 : 0;
        flags |= rng.Byte() & 0x0F;
        ch[14] = flags;
        PutName(ch + 15, kChannelName, ChannelName(params, k, rng));
        // Channel 0's record is complete by now, since the loop runs in order-list order.
        if (params.twins && k == 1) {
            // TP, SID and the PIDs of the first channel; the PMT PID, the
            // flags and the name stay its own.
            const std::uint8_t* first =
                table.data() + static_cast<std::size_t>(used[0]) * kChannelSize;
            std::memcpy(ch, first, 2);
            std::memcpy(ch + 4, first + 4, 2);
            std::memcpy(ch + 8, first + 8, 6);
            // The kind bits follow the copied PIDs; the rest of the byte is kept.
            ch[14] = static_cast<std::uint8_t>((ch[14] & ~0x60) | (first[14] & 0x60));
        }
    }
    // The records behind the used ones in the shuffle are free; they keep their noise.
    for (int k = params.channels; k < cap; ++k) {
        // Overwrites the noise in the TP number, which could otherwise make a free record look
        // used.
        Put16(table.data() +
                  static_cast<std::size_t>(used[static_cast<std::size_t>(k)]) * kChannelSize,
              0);
    }

    const std::uint32_t s2 = layout.sectionOffset[2];
    // At capacity 1638 the order list starts at 168, the favourites at 6720 and the channel table
    // at 13272 within section 2.
    for (std::size_t i = 0; i < ucap; ++i) {
        Put32(file.data() + s2 + 168 + 4 * i, order[i]);
        Put32(file.data() + s2 + 168 + 4 * ucap + 4 * i, favs[i]);
    }
    // With the wrapped layout 52264 of the 52416 bytes fit in section 2, which splits record 1633
    // after 8 bytes; the other 152 open section 3. When the table fits, the second copy has length
    // 0.
    const std::size_t head = layout.channelBytesInSection2;
    std::memcpy(file.data() + layout.channelTable, table.data(), head);
    std::memcpy(file.data() + layout.sectionOffset[3], table.data() + head, table.size() - head);
}

} // namespace mkchannels
