// SPDX-License-Identifier: GPL-3.0-or-later
// mkchannels: writes a generated channel data file, for tests, benchmarks and
// trying the editor without a receiver.

#include "tools/mkchannels/mkchannels.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A failed write ends with 1, a bad command line or refused parameters with 2, so a script can
// tell them apart.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

} // namespace

// Options are parsed into params, --full then swaps in its own set, and the inverted flags and
// --all-corners are applied last. The result goes through CheckParams, Generate and WriteFile in
// that order.
int main(int argc, char** argv) {
    // A file-size limit fails the write with its reason instead of a kill.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"Writes a generated channel data file.", "mkchannels"};
    mkchannels::Params params;
    std::string out;
    // Collected in a list of its own because fewer than 8 counts may be given; groups left out
    // keep the size params already has.
    std::vector<int> favs;
    bool full = false;
    // The two inverted flags can't bind to params, where the matching fields default to true; they
    // are turned round after parsing.
    bool noWrap = false;
    bool badCrcs = false;
    bool allCorners = false;
    const std::map<std::string, mkchannels::NumberStyle> styles{
        {"decimal", mkchannels::NumberStyle::Decimal},
        {"dollar", mkchannels::NumberStyle::Dollar},
        {"0x", mkchannels::NumberStyle::ZeroX},
        {"mixed", mkchannels::NumberStyle::Mixed}};

    app.add_option("--seed", params.seed, "Seed of the content and the noise")
        ->capture_default_str();
    auto* fullOpt = app.add_flag("--full", full,
                                 "Every capacity used: 200 satellites, 1400 TPs, 3271 channels, "
                                 "8 full favourite groups");
    // --full replaces these counts and the capacity, so giving one of them along with it is
    // reported as a usage error instead of being dropped silently.
    const std::vector<CLI::Option*> counts{
        app.add_flag("--r1a", params.r1a, "Model code R1A (capacity 1638)"),
        app.add_option("--sats", params.satellites, "Named satellites, 0..200")
            ->capture_default_str(),
        app.add_option("--tps", params.tps, "TPs in use, 0..1400")->capture_default_str(),
        app.add_option("--channels", params.channels, "Channels, 0..capacity-1")
            ->capture_default_str(),
        app.add_option("--favs", favs, "Favourites per group, up to 8 comma-separated counts")
            ->delimiter(',')
            ->expected(1, 8)};
    for (auto* opt : counts) {
        opt->excludes(fullOpt);
    }
    app.add_option("--sections", params.sectionCount, "Section entries, 4..9")
        ->capture_default_str();
    app.add_option("--numbers", params.numbers, "How the section table writes its numbers")
        ->transform(CLI::CheckedTransformer(styles, CLI::ignore_case));
    // Matters with --r1a only: at capacity 3272 section 2 has the same size either way.
    app.add_flag("--no-wrap", noWrap, "Capacity 1638: keep the channel table inside section 2");
    app.add_flag("--bad-crcs", badCrcs, "Store wrong section CRCs");
    app.add_flag("--hidden", params.hiddenSatellites, "Satellites without the present bit");
    app.add_flag("--empty-names", params.emptyNames,
                 "A satellite with an empty name, and its channels");
    app.add_flag("--high-bytes", params.highBytes, "Names with bytes above 0x7F");
    app.add_flag("--big-sids", params.bigSids, "Service IDs above 60000");
    // Needs --sats 10 or more (or --full or --all-corners), since the default of 4 satellites has
    // no slots 7 to 9.
    app.add_flag("--sats-7-9", params.satellites7to9, "Channels on satellites 7, 8 and 9");
    app.add_flag("--fav-gaps", params.favouriteGaps, "Blank entries inside favourite groups");
    app.add_flag("--order-gaps", params.orderGaps,
                 "Empty order entries between channels, a channel in the last slot");
    app.add_flag("--twins", params.twins, "The second channel alike the first in TP, SID and PIDs");
    app.add_flag("--fav-ends", params.favouriteEnds,
                 "Each group's members ended by an entry in use without a channel");
    app.add_flag("--stale-favs", params.staleFavourites,
                 "A free favourite entry after each group that still names a channel");
    app.add_flag("--all-corners", allCorners,
                 "The corner cases --hidden to --order-gaps, with the counts raised to what "
                 "they need (not --twins, --fav-ends or --stale-favs)");
    app.add_option("OUT.bin", out, "File to write")->required();

    // CallForHelp derives from ParseError, so it has to be caught first; otherwise --help would
    // end with the usage code.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; its own exit code is dropped in favour of the usage
        // code.
        app.exit(e);
        return kExitUsage;
    }

    // FullParams starts from defaults, so each option allowed beside --full has to be copied back.
    // A new flag in Params needs a line here too, or --full loses it.
    if (full) {
        const mkchannels::Params base = params;
        params = mkchannels::FullParams(base.seed);
        params.sectionCount = base.sectionCount;
        params.numbers = base.numbers;
        params.hiddenSatellites = base.hiddenSatellites;
        params.emptyNames = base.emptyNames;
        params.highBytes = base.highBytes;
        params.bigSids = base.bigSids;
        params.satellites7to9 = base.satellites7to9;
        params.favouriteGaps = base.favouriteGaps;
        params.orderGaps = base.orderGaps;
        params.twins = base.twins;
        params.favouriteEnds = base.favouriteEnds;
        params.staleFavourites = base.staleFavourites;
    }
    // The option takes at most 8 values, which keeps g inside the array. "--favs 5,3" sets groups
    // 0 and 1.
    for (std::size_t g = 0; g < favs.size(); ++g) {
        params.favourites[g] = favs[g];
    }
    params.wrapChannelTable = !noWrap;
    params.rightCrcs = !badCrcs;
    // Comes after the counts are final, because it raises them: --sats 4 becomes 10, while --sats
    // 50 stays 50.
    if (allCorners) {
        mkchannels::EnableAllCorners(params);
    }

    // Generate answers refused parameters with empty bytes, so checking here gives the reason and
    // keeps an empty file from being written.
    const std::string why = mkchannels::CheckParams(params);
    if (!why.empty()) {
        std::fprintf(stderr, "mkchannels: %s\n", why.c_str());
        return kExitUsage;
    }
    const mkchannels::Generated file = mkchannels::Generate(params);
    // Cleared so that a failure which sets no errno isn't reported with a reason left over from an
    // earlier call.
    errno = 0;
    if (!mkchannels::WriteFile(out, file.bytes)) {
        // The system's reason (errno is left by the call that failed).
        const int why = errno;
        std::fprintf(stderr, "mkchannels: could not write %s%s%s.\n", out.c_str(),
                     why != 0 ? ": " : "", why != 0 ? std::strerror(why) : "");
        return kExitFailure;
    }
    return 0;
}
