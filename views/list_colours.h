// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours the TP, channel and favourites lists are drawn in.

#include "platform/types.h"

inline constexpr plat::ColorRef RGB_RADIO_BK = plat::RGB(221, 221, 255);
inline constexpr plat::ColorRef RGB_SID_TEXT = plat::RGB(47, 167, 37);
inline constexpr plat::ColorRef RGB_NAME_TEXT = plat::RGB(0, 0, 255);
inline constexpr plat::ColorRef RGB_LIST_TEXT = plat::RGB(0, 0, 0);
inline constexpr plat::ColorRef RGB_LIST_BK = plat::RGB(255, 255, 255);
