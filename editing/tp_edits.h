// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edits of transponders and satellites: TP Delete, the OK of Add
// Transponder, TP Setting and SAT SET.

#include "editing/edit_result.h"

#include "db/channel_tables.h"

// "TP Delete": TP number n's channels are deleted and its record blanked
// (its frequency kept, so that Add Transponder never offers the slot again).
EditResult DeleteTp(ChannelTables& t, int n);

// Add Transponder's fields as read from its edits; polarization is the
// list's choice (0 "Vertical", 1 "Horizontal", 2 "Auto", -1 none).
struct NewTp {
    int sat = 0;
    int frequency = 0;
    int symbolRate = 0;
    int polarization = -1;
};
// Checked in field order with the box's own messages, then written into the
// first free slot; touched.tps holds its TP number.
EditResult AddTp(ChannelTables& t, const NewTp& tp);
// The first TP slot without a frequency, -1 when every slot holds one; and
// what Add Transponder says then, with what does free a slot.
int FreeTpSlot(const ChannelTables& t);
extern const char* const kNoFreeTpSlot;

// TP Setting's OK for TP number n; mode is TP_MODE_VERTICAL, _HORIZONTAL,
// _AUTOMATIC or -1 (no button ticked: the mode stays).
struct TpSettings {
    int frequency = 0;
    int symbolRate = 0;
    int mode = -1;
};
EditResult SetTp(ChannelTables& t, int n, const TpSettings& settings);

// SAT SET's OK for satellite sat: each list's choice, -1 for none (the
// field keeps its stored value); the 22 kHz tick is always written.
struct SatSettings {
    int loFreq = -1;    // index into the L.O. frequency table
    int loFreqLow = -1; // the same for "L.O. Freq. Low:"
    int lnbType = -1;
    int switch012V = -1;
    int diseqc = -1;
    bool tone22k = false;
};
EditResult SetSat(ChannelTables& t, int sat, const SatSettings& settings);
