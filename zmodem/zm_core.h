#pragma once
// The one ZMODEM engine record and the globals of the running transfer: its
// state, the pending-error slot and the sender's read position.

#include <atomic>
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

// Created at the first transfer and kept for the run.
extern ZmCore* zmcore;

// The running transfer's state; the window reads it while the worker writes.
extern std::atomic<int> g_zmState;

// The pending-error slot: touched by the worker while it runs, by the window
// only before and after.
extern bool g_zmError;
extern char g_zmErrorText[160];

// The sender's next read offset in the file, and its data phase.
extern std::int32_t g_sendFilePos;
extern int g_sendPhase;
