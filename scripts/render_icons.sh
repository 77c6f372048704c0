#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders packaging/icons/lumetra.svg to the PNG sizes of the hicolor icon
# theme (packaging/icons/NxN.png), which the build installs as they are.
# Run it after changing the drawing; it needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
command -v rsvg-convert >/dev/null || { echo "render_icons: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
    rsvg-convert --width "$size" --height "$size" lumetra.svg --output "${size}x${size}.png"
done
echo "render_icons: ${sizes[*]} px in packaging/icons"
