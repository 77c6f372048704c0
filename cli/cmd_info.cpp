// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli info: what a channel data file holds, one item per line.

#include "cli/commands.h"

#include "db/channel_db.h"
#include "db/file_io.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace cli {

namespace {

// The model code as text; bytes that are not printable show as \xNN.
std::string ModelText(const ChannelFileHeader& header) {
    std::string text;
    // A backslash is escaped too, so that a literal one cannot be taken for the start of an
    // escape: the byte 0x5C shows as \x5C.
    for (char c : header.modelCode) {
        // Where char is signed, a byte such as 0xE9 would be negative and %02X would print it as
        // FFFFFFE9; the unsigned value keeps each escape at two digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            text += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        }
    }
    return text;
}

int RunInfo(const std::string& file) {
    if (theDb.SetPath(file) != 1) {
        std::fprintf(stderr, "%s\n", DbResultText(DB_PATH_TOO_LONG, file).c_str());
        return EXIT_FAILED;
    }
    // theDb is shared by the whole program, so it is emptied before the file is loaded into it.
    theDb.FreeAll();
    if (const DbResult loaded = theDb.Load(); loaded != DB_OK) {
        std::fprintf(stderr, "%s\n", DbResultText(loaded, file, theDb.m_lastError).c_str());
        return EXIT_FAILED;
    }
    // The file is read a second time as raw bytes, since SectionCrcIsRight works on the file's
    // bytes together with the loaded section table.
    std::vector<std::uint8_t> bytes;
    int error = 0;
    if (const DbResult read = ReadFileBytes(file, IMAGE_MAX, bytes, &error); read != DB_OK) {
        std::fprintf(stderr, "%s\n", DbResultText(read, file, error).c_str());
        return EXIT_FAILED;
    }

    std::printf("model: %s\n", ModelText(*theDb.m_header).c_str());
    std::printf("capacity: %d\n", theDb.m_capacity);
    std::printf("sections: %d\n", theDb.SectionCount());
    // A section with a wrong CRC is shown as such and the listing goes on; it does not change the
    // exit code.
    for (int k = 0; k < theDb.SectionCount(); ++k) {
        std::printf("section %d: offset %d size %d crc-length %d crc %s\n", k,
                    theDb.SectionOffset(k), theDb.SectionSize(k), theDb.SectionCrcLength(k),
                    theDb.SectionCrcIsRight(bytes, k) == 1 ? "ok" : "wrong");
    }
    std::printf("satellites: %d\n", theDb.m_satCount);
    int tps = 0;
    for (const TpRecord& tp : theDb.m_tps) {
        // The comparison adds 1 or 0, so records with frequency 0 are left out of the total. The
        // channel count below treats tpNumber 0 the same way.
        tps += tp.frequency != 0;
    }
    std::printf("tps: %d\n", tps);
    int channels = 0;
    for (const ChannelRecord& record : theDb.m_channels) {
        channels += record.tpNumber != 0;
    }
    std::printf("channels: %d\n", channels);
    std::string favourites = "favourites:";
    for (int g = 0; g < FAV_GROUPS; ++g) {
        // Members as the group lists them: entries in use, up to the one
        // that ends the list (in use, no channel).
        int members = 0;
        // All groups lie in one array, one after the other: group 1 starts at index FAV_PER_GROUP
        // and ends just before 2 * FAV_PER_GROUP.
        for (int i = g * FAV_PER_GROUP; i < (g + 1) * FAV_PER_GROUP; ++i) {
            const FavEntry fav = theDb.m_favs[static_cast<std::size_t>(i)];
            // An unused entry is only skipped, while one in use without a channel ends the group.
            // Used, unused, used, end mark, used therefore counts 2. The in-use test must come
            // first, or an unused entry with an empty channel would end the count early.
            if (ChannelDb::GetFavField(fav, FAV_IN_USE) != 1)
                continue;
            if (ChannelDb::GetFavField(fav, FAV_CHANNEL) == ORD_EMPTY_CHANNEL)
                break;
            ++members;
        }
        favourites += " " + std::to_string(members);
    }
    std::printf("%s\n", favourites.c_str());
    return EXIT_OK;
}

} // namespace

void AddInfoCommand(CLI::App& app, Action& action) {
    auto* cmd = app.add_subcommand("info", "Show what a channel data file holds");
    auto file = std::make_shared<std::string>();
    cmd->add_option("FILE", *file, "The channel data file (*.bin)")->required();
    // Parsing only stores the action. It is captured by reference, so the caller's Action must
    // still exist when the command line is parsed.
    cmd->callback([&action, file] { action = [file] { return RunInfo(*file); }; });
}

} // namespace cli
