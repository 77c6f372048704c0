// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the database tests: generated files and small byte patches of
// a file's header and section table.

#include "db/channel_db.h"
#include "db/file_io.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace dbtest {

using Bytes = std::vector<std::uint8_t>;

// A generated file; fails the test when the parameters are refused.
mkchannels::Generated Make(const mkchannels::Params& params);

Bytes ReadAll(const std::string& path);
void WriteAll(const std::string& path, const Bytes& bytes);

// Offsets of the text fields of section entry k.
std::size_t EntryField(int k, std::size_t fieldOffset);
constexpr std::size_t OFFSET_FIELD = 44;
constexpr std::size_t SIZE_FIELD = 68;
constexpr std::size_t CRC_LENGTH_FIELD = 85;

// Rewrites one text field of section entry k (NUL-filled to the next field).
void SetField(Bytes& bytes, int k, std::size_t fieldOffset, const std::string& text);

std::uint32_t Get32(const Bytes& bytes, std::size_t at);
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value);

// Offsets of every stored CRC of a generated file.
std::vector<std::size_t> CrcPositions(const mkchannels::Layout& layout);

// True when a and b are equal outside the stored CRCs of layout.
bool EqualOutsideCrcs(const Bytes& a, const Bytes& b, const mkchannels::Layout& layout);

// True when every stored CRC of bytes is the CRC-32/JAMCRC of its section.
bool CrcsRight(const Bytes& bytes, const mkchannels::Layout& layout);

// The channel table of a generated file as the loader must see it.
Bytes ChannelTableOf(const Bytes& bytes, const mkchannels::Layout& layout);

// What a folder holds, entry by entry: a file's mode and bytes, a link's
// target text, or "folder". Two equal states mean that nothing in the folder
// was written, replaced, added or removed.
std::map<std::string, std::string> FolderState(const std::string& folder);

// The unprivileged user the tests save as when they run as root.
constexpr unsigned NOBODY = 65534;

// True when the tests run as root and so can act as another user.
bool RunningAsRoot();

// Runs fn in a child process as NOBODY (user and group, no other groups) and
// returns what it returned; fails the test when the child cannot be made or
// cannot drop its privileges. Only for tests running as root.
std::string AsNobody(const std::function<std::string()>& fn);

} // namespace dbtest
