// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a file is a sound channel data file, judged by the loader's own
// refusals and every section's CRC: what guards the box against a wrong or
// damaged file before it is written into it, and after one came out of it.

#include <string>

// Empty when the file loads and every section's CRC is right; else one
// sentence naming the file and the first thing wrong with it.
std::string ChannelFileProblem(const std::string& path);
// The same for the file at readFrom, named in the sentence as shownAs (a
// received file judged before it takes its name).
std::string ReceivedFileProblem(const std::string& readFrom, const std::string& shownAs);
