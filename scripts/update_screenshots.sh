#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the pictures of the user guide anew: the main window
# (docs/screenshot.png), the About box, every edit dialog, Restore Version
# and the question about unsaved changes (docs/dialog_<id>.png), at 96 dpi
# and again at 144 (docs/screenshot_144.png, docs/dialog_<id>_144.png), each
# a screenshot of the real
# program under Xvfb, checked for size and ink. Builds what they need with the default preset
# first. Given a folder, writes there instead of docs/ (./test.sh does so to
# check that this still works).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs}"
if [[ -z "${LUMETRA_BIN_DIR:-}" ]]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --target lumetra show_dialog mkchannels >/dev/null
fi
mkdir -p "$out"
scripts/screenshot.sh "$out/screenshot.png"
scripts/screenshot.sh "$out/screenshot_large.png" 1240x820
scripts/screenshot.sh "$out/screenshot_144.png" "" 144
