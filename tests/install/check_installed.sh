#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_installed.sh CMAKE BUILD PREFIX BINDIR LIBEXECDIR: installs BUILD into
# PREFIX and checks that the programs are where they belong and that the
# installed lumetra-cli runs the window commands through the installed
# lumetra-cli-window, with the same output as the build tree's.
set -euo pipefail
cmake="$1" build="$2" prefix="$3" bindir="$4" libexecdir="$5"
status=0
fail() {
    echo "check_installed: $*" >&2
    status=1
}
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for program in "$bindir/lumetra" "$bindir/lumetra-cli" "$libexecdir/lumetra/lumetra-cli-window"; do
    [[ -x "$prefix/$program" ]] || fail "$program is not installed"
done
for program in lumetra-cli-window mkchannels stb-sim; do
    [[ ! -e "$prefix/$bindir/$program" ]] || fail "$program is installed into $bindir"
done
[[ -f "$prefix/share/applications/lumetra.desktop" ]] || fail "no desktop entry"
[[ -f "$prefix/share/icons/hicolor/scalable/apps/lumetra.svg" ]] || fail "no scalable icon"
# Each PNG is as large as its folder says (width and height from its IHDR).
for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/lumetra.png"
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" 2>/dev/null |
        awk '{print ($1*2^24+$2*2^16+$3*2^8+$4), ($5*2^24+$6*2^16+$7*2^8+$8)}') || true
    [[ "${w:-}x${h:-}" == "${size}x${size}" ]] || fail "$png is not ${size}x${size} (${w:-?}x${h:-?})"
done

file="$prefix/aci.bin"
"$build/bin/mkchannels" --seed 7 --sats 5 --tps 20 --channels 80 --favs 6 "$file" >/dev/null
"$build/bin/lumetra-cli" export "$file" channels >"$prefix/built.csv"
if ! "$prefix/$bindir/lumetra-cli" export "$file" channels >"$prefix/installed.csv"; then
    fail "the installed lumetra-cli export failed"
fi
cmp -s "$prefix/built.csv" "$prefix/installed.csv" || fail "the installed export differs"
[[ -s "$prefix/installed.csv" ]] || fail "the installed export printed nothing"

# Without its window program, lumetra-cli says where it looked.
rm "$prefix/$libexecdir/lumetra/lumetra-cli-window"
code=0
"$prefix/$bindir/lumetra-cli" export "$file" channels >/dev/null 2>"$prefix/err" || code=$?
((code == 1)) || fail "export without the window program ended with $code"
grep -q 'needs lumetra-cli-window, which is neither in .* nor in .*/lumetra\.$' "$prefix/err" ||
    fail "unexpected message: $(cat "$prefix/err")"
# info needs no window program.
"$prefix/$bindir/lumetra-cli" info "$file" >/dev/null || fail "info failed without the window program"
rm -rf "$prefix"
exit "$status"
