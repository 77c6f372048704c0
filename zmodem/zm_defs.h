// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ZMODEM's characters, frame types and flags, the engine's states and limits,
// and the error codes of the pending-error slot.

#include <cstdint>

// Special characters.
inline constexpr int ZPAD = '*';
inline constexpr int ZDLE = 0x18;
inline constexpr int CAN = 0x18;
inline constexpr int ZBIN = 'A';
inline constexpr int ZHEX = 'B';
inline constexpr int ZBIN32 = 'C';
inline constexpr int ZCRCE = 'h';
inline constexpr int ZCRCG = 'i';
inline constexpr int ZCRCQ = 'j';
inline constexpr int ZCRCW = 'k';
inline constexpr int XON = 0x11;
inline constexpr int XOFF = 0x13;

// Frame types.
inline constexpr int ZRQINIT = 0;
inline constexpr int ZRINIT = 1;
inline constexpr int ZSINIT = 2;
inline constexpr int ZACK = 3;
inline constexpr int ZFILE = 4;
inline constexpr int ZSKIP = 5;
inline constexpr int ZNAK = 6;
inline constexpr int ZFIN = 8;
inline constexpr int ZRPOS = 9;
inline constexpr int ZDATA = 10;
inline constexpr int ZEOF = 11;
inline constexpr int ZCAN = 16;

// Header byte positions; flag-carrying frames name them ZF3..ZF0.
inline constexpr int ZP0 = 0;
inline constexpr int ZP1 = 1;
inline constexpr int ZP2 = 2;
inline constexpr int ZP3 = 3;
inline constexpr int ZF0 = 3;
inline constexpr int ZF1 = 2;

// ZRINIT capability bits (ZF0) and others.
inline constexpr int CANFDX = 0x01;
inline constexpr int CANOVIO = 0x02;
inline constexpr int CANFC32 = 0x20;
inline constexpr int ESCCTL = 0x40;
inline constexpr int ESC8 = 0x80;
inline constexpr int TESCCTL = 0x40;
inline constexpr int ZF1_ESCTABLE = 0x10;
inline constexpr int ZCBIN = 1;
inline constexpr int ZRINIT_CAPS = CANFC32 | CANOVIO | CANFDX;

// Transfer states shared by both directions.
inline constexpr int ZM_DONE = 100;
inline constexpr int ZM_FAILED = 102;

// Sender states and data phases.
inline constexpr int TX_START = 1;
inline constexpr int TX_AWAIT_ZRINIT = 3;
inline constexpr int TX_FINISH = 4;
inline constexpr int PH_READ = 1;
inline constexpr int PH_EOF = 2;
inline constexpr int PH_STREAM = 3;
inline constexpr int PH_REPOSITION = 4;
inline constexpr int PH_AWAIT_EOF_REPLY = 5;

// Receiver states.
inline constexpr int RX_SEND_ZRINIT = 1;
inline constexpr int RX_AWAIT_HEADER = 2;
inline constexpr int RX_FILE_INFO = 3;
inline constexpr int RX_DATA = 4;
inline constexpr int RX_AWAIT_ZDATA = 5;
inline constexpr int RX_FINISH = 8;

// Sizes and limits.
inline constexpr int ZM_BUF_SIZE = 18000;
inline constexpr int SEND_BLOCK = 4096;
// After a request to resend, blocks shrink (down to this) so that more of
// them cross a noisy line whole; they grow back after a request that shows
// this many blocks of the last frame taken.
inline constexpr int SEND_BLOCK_MIN = 256;
inline constexpr int SEND_BLOCK_CLEAN_RUN = 16;
inline constexpr int ZM_NAME_SIZE = 80;
inline constexpr int ZM_INFO_LIMIT = 1024;
inline constexpr int ZM_WIRE_TRIES = 300000;
inline constexpr int ZM_SEND_ATTEMPTS = 10;
inline constexpr int ZM_UNCOUNTED_LIMIT = 10;
inline constexpr int ZM_REPLY_LIMIT = 10;
inline constexpr int ZM_EXTRA_HEADER_LIMIT = 100;
inline constexpr int ZM_RX_RECOVERY_LIMIT = 20;
inline constexpr int ZM_CAN_RUN = 5;
inline constexpr int ZM_STALE_ZRINIT_MS = 1000;
// How long the receiver waits for the sender's optional "OO" after its ZFIN:
// the two bytes take well under 5 ms at any speed the port offers (2400 baud
// and up); the rest is room for a peer's scheduling. A lost "OO" costs no more.
inline constexpr int ZM_FINISH_WAIT_MS = 200;
// Within that, the longest quiet on the line before the "OO" is given up:
// it follows our ZFIN at once, and a sender that loses it (sz does, on
// leaving) must not cost the whole wait at the end of every receive.
inline constexpr int ZM_OO_SILENCE_MS = 50;
inline constexpr int ZM_REPLY_WAIT_MS = 2000;
// Silence from the peer in the middle of a file, after which we ask again:
// on a noisy line our request (or the XON that releases a sender paused
// by flow control) can be lost, and both sides would wait for ever.
inline constexpr int ZM_SILENCE_MS = 10000;
// After a ZRPOS, how long a receiver waits for the ZDATA it asked for while
// only other bytes come (the stale stream, a spoiled header) before it asks
// again: longer than the data a sender has on its way, far shorter than the
// silence above.
inline constexpr int ZM_REASK_MS = 2000;
// How long a sender waits for an answer to its ZEOF after data it sent again:
// a receiver in step answers at once, one that missed the ZDATA waits for a
// time-out of its own, so the data goes again sooner.
inline constexpr int ZM_RESEND_REPLY_MS = 3000;
// How often a receiver whose file is complete says its ZRINIT again when the
// sender stays silent, before it ends the session as complete.
inline constexpr int ZM_DONE_ZRINITS = 3;

// The opening header: hex ZRQINIT for position 0, CRC 0000.
inline constexpr std::uint8_t ZRQINIT_TEXT[21] = {'*', '*', ZDLE, 'B', '0',  '0',  '0',
                                                  '0', '0', '0',  '0', '0',  '0',  '0',
                                                  '0', '0', '0',  '0', 0x0D, 0x0A, XON};

// Error codes: the first six characters of every pending text. Recovery
// decides by family, the first five characters.
inline constexpr const char* ZMD_RECOVERABLE = "ZMD00";
inline constexpr const char* ZMD_CANCEL = "ZMD01";
inline constexpr const char* ZMD004_TEXT = "ZMD004 CRCXM error, ours = %x, theirs = %x\r\n";
inline constexpr const char* ZMD005_TEXT = "ZMD005 Error - subpacket too long\r\n";
inline constexpr const char* ZMD006_TEXT = "ZMD006 CRC32 error - ours = %lx, theirs = %lx\r\n";
inline constexpr const char* ZMD007_TEXT = "ZMD007 File Data is out of spec\r\n";
inline constexpr const char* ZMD008_TEXT = "ZMD008 Bad hex character %x received\r\n";
inline constexpr const char* ZMD009_TEXT = "ZMD009 Timeout\r\n";
inline constexpr const char* ZMD010_TEXT = "ZMD010 Received cancel signal from remote\r\n";
inline constexpr const char* ZMD011_TEXT = "ZMD011 Sender Canceled\r\n";
