#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens the About box and each edit dialog on a generated file under Xvfb, takes a screenshot
# of its real window and checks it: a size near what its template gives,
# and not blank. Saves them as dialog_<id>.png in the folder given (docs/
# when none is); with a dpi after the folder (96 when none), at that dpi, as
# dialog_<id>_<dpi>.png when it is not 96.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${LUMETRA_BIN_DIR:-build/bin}"
outdir="${1:-docs}"
dpi="${2:-96}"
suffix=""
((dpi != 96)) && suffix="_$dpi"
for tool in xvfb-run xwd python3; do
    command -v "$tool" >/dev/null || { echo "screenshot_dialogs: $tool is missing" >&2; exit 1; }
done
[[ -x "$bin/show_dialog" && -x "$bin/mkchannels" ]] ||
    { echo "screenshot_dialogs: build $bin first (show_dialog, mkchannels)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bin/mkchannels" --seed 3 --sats 12 --tps 60 --channels 400 "$work/aci.bin" >/dev/null

# id, caption, width and height in dialog units (as the templates give them)
# and the least share of ink that is not blank (the About box is mostly
# empty: an icon, a line and a button). The question about unsaved changes
# has no template: its sizes are what its line and three buttons take, and
# so for the summary box of Apply Order From...
dialogs=(
    "100|Lumetra Information|235|55|0.003"
    "132|TP Setting|174|98|0.01"
    "133|Channel Setting|210|158|0.008"
    "134|SAT SET|215|116|0.01"
    "139|SERIAL|243|48|0.01"
    "141|Add Channel|210|110|0.01"
    "143|Add Transponder|195|78|0.01"
    "150|Restore Version|220|145|0.01"
    "151|Sort Channels|220|121|0.01"
    "152|Apply Order|220|111|0.01"
    "save_changes|Lumetra|140|45|0.003"
    "apply_summary|Lumetra|280|150|0.003"
)

cat >"$work/shoot.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
bin="$1" work="$2" id="$3" title="$4" dpi="$5"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
export QT_FONT_DPI="$dpi"
"$bin/show_dialog" "$id" "$work/aci.bin" >"$work/show.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# The dialog is there once a window whose caption starts with the title is
# listed (SAT SET's goes on with the satellite's name).
for _ in $(seq 1 100); do
    # (A window of that name not shown, such as the program's own, cannot
    # be taken: the next is tried.)
    for id in $(xwininfo -root -tree | TITLE="$title" awk 'index($0, "\"" ENVIRON["TITLE"]) {print $1}'); do
        if xwd -silent -id "$id" -out "$work/dialog.xwd" 2>/dev/null; then
            sleep 1 # let it paint, then take the picture
            xwd -silent -id "$id" -out "$work/dialog.xwd"
            exit 0
        fi
    done
    sleep 0.1
done
echo "screenshot_dialogs: $title did not appear" >&2
cat "$work/show.log" >&2
exit 1
INNER
chmod +x "$work/shoot.sh"

status=0
mkdir -p "$outdir"
for entry in "${dialogs[@]}"; do
    IFS='|' read -r id title du_w du_h min_ink <<<"$entry"
    rm -f "$work/dialog.xwd"
    if ! xvfb-run -a -s "-screen 0 1600x1200x24" "$work/shoot.sh" "$bin" "$work" "$id" "$title" "$dpi"; then
        status=1
        continue
    fi
    read -r w h colours ink < <(python3 scripts/xwd_to_png.py "$work/dialog.xwd" "$work/dialog.png")
    # 4..8 px per 4 units across, 10..18 px per 8 down, at 96 dpi.
    if ((w < du_w * dpi / 96 || w > (du_w * 2 + 8) * dpi / 96 || h < du_h * 10 / 8 * dpi / 96 ||
        h > (du_h * 18 / 8 + 8) * dpi / 96)); then
        echo "screenshot_dialogs: $title has an unexpected size ${w}x${h}" >&2
        status=1
        continue
    fi
    if ((colours < 4)) || python3 -c "import sys; sys.exit(float('$ink') >= float('$min_ink'))"; then
        echo "screenshot_dialogs: $title looks blank ($colours colours, ink $ink)" >&2
        status=1
        continue
    fi
    cp "$work/dialog.png" "$outdir/dialog_$id$suffix.png"
    echo "screenshot_dialogs: $title ${w}x${h}, $colours colours, saved as $outdir/dialog_$id$suffix.png"
done
exit "$status"
