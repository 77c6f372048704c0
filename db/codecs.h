// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names of the bit fields inside the stored records, as the codecs of
// ChannelDb take them (GetChannelFlag, GetSatLnbField, GetOrderField, ...).

// The flags byte of a ChannelRecord.
enum ChannelFlagField {
    CHF_SCRAMBLED,    // bit 7: 1 scrambled
    CHF_SERVICE_TYPE, // bits 6..5: 1 TV, 2 radio
    CHF_LOCKED,       // bit 4: parental lock
    CHF_AUX3,         // bit 3
    CHF_AUX2,         // bit 2
    CHF_AUX1,         // bit 1
};

// The lnbConfig word of a SatelliteRecord.
enum SatLnbField {
    SAT_LNB_TYPE,     // bits 31..29
    SAT_SWITCH_0_12V, // bits 28..27
    SAT_DISEQC_MODE,  // bits 26..22
    SAT_TONE_22K,     // bit 21
};

// An OrderEntry.
enum OrderField {
    ORD_CHANNEL,  // bits 31..20: channel record index, 0xFFF empty
    ORD_IN_USE,   // bit 19
    ORD_BIT18,    // bit 18
    ORD_FAV_A,    // bit 17
    ORD_FAV_B,    // bit 16
    ORD_BIT15,    // bit 15, read and written as 0 or 0x80
    ORD_FAV_MASK, // bits 14..7: bit g = favourite group g
};

// A FavEntry.
enum FavField {
    FAV_CHANNEL, // bits 31..20: channel record index
    FAV_IN_USE,  // bit 19
    FAV_BIT18,   // bit 18
    FAV_MARK,    // bits 17..16
};

// Selectors of SetTpMode: 0..2 set the polarization, 3..8 the aux code.
enum TpModeSelector {
    TP_MODE_VERTICAL = 0,
    TP_MODE_HORIZONTAL = 1,
    TP_MODE_AUTOMATIC = 2,
};
