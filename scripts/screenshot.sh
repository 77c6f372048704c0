#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the editor on a generated file under Xvfb, takes a screenshot of its
# real window and checks it: a size within what the design (622 x 341 dialog
# units and a menu bar) gives for any usual font, and not blank. Saves it as
# docs/screenshot.png (or the path given). With a size WxH after the path,
# the window starts at that size instead (as remembered from a run before)
# and only the blank check applies ("" for the usual size). A third argument
# gives the screen's dpi (96 when none: 144 makes the fonts half as large
# again, on a screen large enough for the window).
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${LUMETRA_BIN_DIR:-build/bin}"
out="${1:-docs/screenshot.png}"
size="${2:-}"
dpi="${3:-96}"
for tool in xvfb-run xwd python3; do
    command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing" >&2; exit 1; }
done
[[ -x "$bin/lumetra" && -x "$bin/mkchannels" ]] || { echo "screenshot: build $bin first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The editor's settings live here for the picture, never in the user's own.
mkdir -p "$work/config/Lumetra"
if [[ -n "$size" ]]; then
    printf '[window]\nsize="%s"\n' "${size/x/,}" >"$work/config/Lumetra/Lumetra.conf"
fi
"$bin/mkchannels" --seed 3 --sats 12 --tps 60 --channels 400 --favs 12,6 --sats-7-9 \
    "$work/aci.bin" >/dev/null

cat >"$work/shoot.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
bin="$1" work="$2" dpi="$3"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
export XDG_CONFIG_HOME="$work/config" QT_FONT_DPI="$dpi"
"$bin/lumetra" "$work/aci.bin" >"$work/lumetra.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# The window is there once its caption (the file opened, then the program)
# is listed.
for _ in $(seq 1 100); do
    id="$(xwininfo -root -tree | awk '/"aci\.bin .* Lumetra"/ {print $1; exit}')"
    if [[ -n "$id" ]]; then
        sleep 1 # let it paint, then take the picture
        xwd -silent -id "$id" -out "$work/window.xwd"
        exit 0
    fi
    sleep 0.1
done
echo "screenshot: the window did not appear" >&2
cat "$work/lumetra.log" >&2
exit 1
INNER
chmod +x "$work/shoot.sh"
screen="1280x900"
((dpi > 96)) && screen="2048x1280"
xvfb-run -a -s "-screen 0 ${screen}x24" "$work/shoot.sh" "$bin" "$work" "$dpi"

read -r w h colours ink < <(python3 scripts/xwd_to_png.py "$work/window.xwd" "$work/window.png")
status=0
# 622 x 341 dialog units at 4..8 px per 4 units across, 10..18 px per 8 down,
# plus a menu bar of 15..40 px, at 96 dpi; larger in proportion above it.
if [[ -z "$size" ]] && ((w < 622 * dpi / 96 || w > 1244 * dpi / 96 ||
    h < (341 * 10 / 8 + 15) * dpi / 96 || h > (341 * 18 / 8 + 40) * dpi / 96)); then
    echo "screenshot: unexpected window size ${w}x${h}" >&2
    status=1
fi
if ((colours < 8)) || python3 -c "import sys; sys.exit(float('$ink') >= 0.002)"; then
    echo "screenshot: the window looks blank ($colours colours, ink $ink)" >&2
    status=1
fi
if ((status == 0)); then
    mkdir -p "$(dirname "$out")"
    cp "$work/window.png" "$out"
    echo "screenshot: ${w}x${h}, $colours colours, saved as $out"
fi
# The edit dialogs, beside the window's picture.
if ((status == 0)) && [[ -z "$size" && -x "$bin/show_dialog" ]]; then
    scripts/screenshot_dialogs.sh "$(dirname "$out")" "$dpi" || status=1
fi
exit "$status"
