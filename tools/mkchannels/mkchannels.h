// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixture generator: builds valid channel data files from a seed, for tests,
// benchmarks and the mkchannels program. Written from the file format alone,
// independently of db/, so that it checks the loader rather than mirroring it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mkchannels {

// How the section table writes its text numbers.
enum class NumberStyle {
    Decimal, // "500"
    Dollar,  // "$1F4"
    ZeroX,   // "0x1f4"
    Mixed,   // a different style per field, with leading blanks
};

// What a generated file holds besides what Params asks for:
//  - every byte the format does not model is seeded noise (head word, the
//    reserved blocks, satellite records past the named ones, section tails,
//    the bytes between sections, preserved bytes inside records);
//  - names are NUL-padded in their slots; the slot after the last satellite is
//    all 0xFF and the slots behind it hold stale names ("Old sat 57"), which a
//    reader that does not stop at the end marker would list;
//  - used TPs fill slots 0..tps-1 and name satellites round robin; a free TP
//    slot has frequency 0, symbol rate 0, satIndex 0xFF (no satellite lists
//    it) and mode 0x08;
//  - used channel records are a seeded choice of record indices, listed by the
//    order list in a seeded order (see Generated::orderToRecord); a free
//    record has tpNumber 0 and noise elsewhere;
//  - SIDs are unique, radio channels (every fourth of the order list) have
//    video PID 0x1FFF;
//  - every section's CRC lies right behind its area (Lk = Zk), followed by a
//    few bytes of noise before the next section.
struct Params {
    std::uint32_t seed = 1;
    bool r1a = false;   // model code "R1A": capacity 1638, else 3272
    int satellites = 4; // named satellite slots, 0..200 (0: TPs name slot 0)
    int tps = 16;       // used TP slots, 0..1400
    int channels = 60;  // used channel records, 0..capacity-1
    // Entries per favourite group, 0..200 and no more than channels.
    std::array<int, 8> favourites{};
    int sectionCount = 4; // section entries written (4..9)
    NumberStyle numbers = NumberStyle::Decimal;
    // Capacity 1638: Z2 = 65536 and the table continues in section 3; without it
    // Z2 = 65792 and the table fits. Capacity 3272 always has Z2 = 131072.
    bool wrapChannelTable = true;
    // Correct section CRCs; else each stores the plain CRC-32 of its section
    // (with the final inversion), which is wrong for every one.
    bool rightCrcs = true;

    // Corner cases the format has.
    bool hiddenSatellites = false; // some satellites without the present bit
    bool emptyNames = false;       // a satellite with an empty name (slot of NULs) and its channels
    bool highBytes = false;        // names with bytes above 0x7F
    bool bigSids = false;          // some service IDs above 60000
    bool satellites7to9 = false;   // channels on satellites 7, 8 and 9
    bool favouriteGaps = false;    // free entries between used ones inside a group
    bool orderGaps = false;        // empty order entries between used ones
    bool twins = false;            // two channels alike in TP, SID and PIDs
    bool favouriteEnds = false;    // each group's members ended by an entry in use without channel
    bool staleFavourites = false;  // a free entry after each group still naming a channel
};

// Where the generator put things (file offsets), for tests that patch a file.
struct Layout {
    int capacity = 0;
    int sectionCount = 0;
    std::vector<std::uint32_t> sectionOffset; // Sk
    std::vector<std::uint32_t> sectionSize;   // Zk
    std::vector<std::uint32_t> crcLength;     // Lk
    std::uint32_t channelTable = 0;           // T = S2 + 168 + 8 * capacity
    std::uint32_t channelBytesInSection2 = 0; // bytes of the table before S2 + Z2
};

struct Generated {
    std::vector<std::uint8_t> bytes; // empty when the parameters were refused
    Layout layout;
    // Per order entry (capacity entries): the channel record it names, -1 when empty.
    std::vector<int> orderToRecord;
    // Per favourite entry (capacity entries): the channel record it names, -1 when blank.
    std::vector<int> favToRecord;
};

// Where the corner cases land, so tests can predict what a flag produced.
//  - hiddenSatellites: satellite 1 and every satellite whose number ends in 3
//    (3, 13, 23, ...) lack the present bit; satellite 0 and 7..9 never do.
//  - emptyNames: satellite kEmptyNameSatellite has a name slot of 25 NUL bytes.
//  - satellites7to9: satellites 7, 8 and 9 carry TPs (without the flag they carry none).
//  Satellites that a flag names get the first TP slots, in the order 7, 8, 9,
//  kEmptyNameSatellite, 1, and the k-th channel of the order list sits on TP slot
//  k % tps, so the first channels always land on them.
//  - bigSids: the k-th channel of the order list has a service ID above 60000
//    when k % 5 == 1 (but for a twin); all other service IDs are 1..60000 and
//    every SID is unique (but for the twins).
//  - highBytes: satellite 0's name and every channel with k % 4 == 3 carry bytes
//    above 0x7F (cycling: first byte 0x86, one in the middle, one from byte 14 on).
//  - favouriteGaps: a blank entry after every third member of a group, as room allows.
//  - orderGaps: an empty order entry after every seventh channel, and the last
//    channel in the last order slot (capacity - 1).
//  - twins: the second channel of the order list gets the TP, SID, PCR, video
//    and audio PID of the first (its name and flags stay its own); the SIDs of
//    all other channels stay unique.
//  - favouriteEnds: right after the members of each group that has members
//    and room, an entry in use whose channel is 0xFFF (FF FD FF FF), which ends
//    the group's list.
//  - staleFavourites: the first free entry after the members of each group
//    that has members and room (after the end entry, when favouriteEnds is on)
//    has FAV_IN_USE clear but still names a channel: the first channel of the
//    order list that is not in the group (FAV_CHANNEL rec, the rest 05 FF FF).
//    favToRecord stays -1 for it.
inline constexpr int kEmptyNameSatellite = 2;

// Empty when the parameters are usable, else one sentence saying what is wrong.
std::string CheckParams(const Params& params);

Generated Generate(const Params& params);

// Every capacity used: 200 satellites, 1400 TPs, 3271 channels, 8 full groups.
Params FullParams(std::uint32_t seed = 1);

// A small file of capacity 3272 with the corners the lists care about: 12
// satellites, 40 TPs, 150 channels, groups 0, 1 and 7 with 5, 3 and 2
// favourites; hidden satellites, empty names, high bytes, SIDs above 60000,
// channels on satellites 7 to 9 and gaps in the groups.
Params CornersParams(std::uint32_t seed);

// Turns every corner case on and raises the counts to what the corners need
// (10 satellites, 10 TPs, 20 channels and a few favourites at least).
void EnableAllCorners(Params& params);

// CRC-32/JAMCRC as the file's sections use it (own copy, independent of db/).
std::uint32_t Crc32Jam(const std::uint8_t* data, std::size_t length);

// Writes bytes to path; false on any failure.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace mkchannels
