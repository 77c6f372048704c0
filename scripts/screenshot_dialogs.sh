#!/usr/bin/env bash
# Opens the About box and each edit dialog on a generated file under Xvfb, takes a screenshot
# of its real window and checks it: a size near what its template gives,
# and not blank. Saves them as dialog_<id>.png in the folder given (docs/
# when none is).
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${LUMETRA_BIN_DIR:-build/bin}"
outdir="${1:-docs}"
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
# has no template: its sizes are what its line and three buttons take.
dialogs=(
    "100|Lumetra Infomation|235|55|0.003"
    "132|TP Setting|174|98|0.01"
    "133|Channel Setting|210|158|0.01"
    "134|SAT SET|215|116|0.01"
    "139|SERIAL|193|48|0.01"
    "141|Add Channel|210|110|0.01"
    "143|Add Transponder|195|78|0.01"
    "save_changes|Lumetra|140|45|0.003"
)

cat >"$work/shoot.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
bin="$1" work="$2" id="$3" title="$4"
unset QT_QPA_PLATFORM
"$bin/show_dialog" "$id" "$work/aci.bin" >"$work/show.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    if xwd -silent -name "$title" -out "$work/dialog.xwd" 2>/dev/null; then
        sleep 1 # let it paint, then take the picture
        xwd -silent -name "$title" -out "$work/dialog.xwd"
        exit 0
    fi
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
    if ! xvfb-run -a -s "-screen 0 1024x768x24" "$work/shoot.sh" "$bin" "$work" "$id" "$title"; then
        status=1
        continue
    fi
    read -r w h colours ink < <(python3 scripts/xwd_to_png.py "$work/dialog.xwd" "$work/dialog.png")
    # 4..8 px per 4 units across, 10..18 px per 8 down.
    if ((w < du_w || w > du_w * 2 + 8 || h < du_h * 10 / 8 || h > du_h * 18 / 8 + 8)); then
        echo "screenshot_dialogs: $title has an unexpected size ${w}x${h}" >&2
        status=1
        continue
    fi
    if ((colours < 4)) || python3 -c "import sys; sys.exit(float('$ink') >= float('$min_ink'))"; then
        echo "screenshot_dialogs: $title looks blank ($colours colours, ink $ink)" >&2
        status=1
        continue
    fi
    cp "$work/dialog.png" "$outdir/dialog_$id.png"
    echo "screenshot_dialogs: $title ${w}x${h}, $colours colours, saved as $outdir/dialog_$id.png"
done
exit "$status"
