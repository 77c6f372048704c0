// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ZMODEM engine record: the file in transfer, its positions, the header
// just read or to be sent, and the transfer buffer. The session owns it.

#include <cstdint>

struct ZmCore {
    char fileName[80];
    char* fileInfo;
    std::uint32_t blockLen;
    std::int32_t filePos;
    std::int32_t fileLength;
    bool gotSpecial;
    bool hdrValid;
    bool moreData;
    char hdrFormat;
    std::uint8_t hdrType;
    std::uint8_t hdrData[4];
    std::uint8_t* buf;
    std::uint8_t* bufFill;
    std::uint8_t* bufLimit;
    int curChar;
};
