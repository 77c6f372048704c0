#!/usr/bin/env bash
# Makes the pictures of the user guide anew: the main window
# (docs/screenshot.png), the About box, every edit dialog and the question
# about unsaved changes (docs/dialog_<id>.png), each a screenshot of the real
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
