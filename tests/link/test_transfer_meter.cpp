// SPDX-License-Identifier: GPL-3.0-or-later
// The figures a person reads of a running transfer, and their texts.

#include "link/transfer_meter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TransferMeter, RateAndTimeLeftOnceTheDataRanLongEnough) {
    TransferMeter m;
    EXPECT_EQ(m.Text(), "");
    // The arguments are bytes done, bytes in total and the time in ms; the result says whether the
    // shown figures are due for a refresh.
    EXPECT_TRUE(m.Update(1024, 153136, 1000));
    // Too early for a rate: the bytes only.
    EXPECT_EQ(m.Text(), "1,024 of 153,136 bytes");
    EXPECT_FALSE(m.Update(2048, 153136, 1100));
    // The first update is the base of the rate: 10,000 bytes in 1,000 ms. The 142,112 bytes left
    // would take 14.2 s, rounded up to 15, while 7.2 percent is cut to 7.
    EXPECT_TRUE(m.Update(11024, 153136, 2000));
    EXPECT_EQ(m.Percent(), 7);
    EXPECT_DOUBLE_EQ(m.Rate(), 10000.0);
    EXPECT_EQ(m.SecondsLeft(), 15);
    EXPECT_EQ(m.Text(), "11,024 of 153,136 bytes, 10.0 kB/s, 0:15 left");
    // The last byte always shows.
    EXPECT_TRUE(m.Update(153136, 153136, 2010));
    EXPECT_EQ(m.Percent(), 100);
    m.Reset();
    EXPECT_FALSE(m.Started());
}

struct Formatted {
    std::string got;
    const char* want;
};

// Rates step by 1000, not 1024. Seconds have two digits even below ten, and minutes are padded
// only behind an hour: 3725 s is 1:02:05.
TEST(TransferMeter, Texts) {
    const Formatted cases[] = {
        {GroupedNumber(0), "0"},
        {GroupedNumber(999), "999"},
        {GroupedNumber(1000), "1,000"},
        {GroupedNumber(153136), "153,136"},
        {GroupedNumber(1234567), "1,234,567"},
        {RateText(850), "850 B/s"},
        {RateText(11234.5), "11.2 kB/s"},
        {RateText(2500000), "2.5 MB/s"},
        {DurationText(8), "0:08"},
        {DurationText(75), "1:15"},
        {DurationText(3725), "1:02:05"},
    };
    for (const Formatted& c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

} // namespace
