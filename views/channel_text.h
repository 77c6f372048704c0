// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the lists show for stored names and service IDs, and the
// satellite a TP number belongs to.

#include <string>

struct ChannelTables;

// A stored channel name as the lists show it: up to its NUL, without the
// box's control codes among its first 14 places.
std::string FormatChannelName(const char* name);
// What the lists add to a stored SID for a channel on satellite satNumber.
int SidDisplayOffset(int satNumber);
// The satellite number of TP number tp, -1 when tp names no TP slot.
int SatOfTp(const ChannelTables& db, int tp);
// Name slot of satellite sat up to its NUL; "" when there is none.
std::string SatNameText(const ChannelTables& db, int sat);
