#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a release build (build-release, or the folder
# given), checks its fields and files, has lintian, appstreamcli and
# desktop-file-validate check it, installs it, runs the installed programs
# from their installed paths, and removes it again: afterwards the machine
# has the same packages as before. Installing needs root or sudo without a
# password; without either, only the package itself is checked.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-release}"
[[ -x "$build/bin/lumetra-cli" && -f "$build/CPackConfig.cmake" ]] ||
    { echo "test_package: build $build first (cmake --preset release, cmake --build --preset release)" >&2; exit 1; }

status=0
fail() {
    echo "test_package: $*" >&2
    status=1
}

sudo=""
can_install=1
if [[ $(id -u) -ne 0 ]]; then
    if sudo -n true 2>/dev/null; then sudo="sudo -n"; else can_install=0; fi
fi
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=300)

work="$(mktemp -d)"
chmod 755 "$work" # apt reads the package as its own user
installed_by_us=0
before="$work/packages-before"
packages() { dpkg-query -W -f='${Package}:${Architecture} ${Version} ${db:Status-Abbrev}\n' | sort; }
# Purges lumetra and whatever apt brought in for it.
remove_package() {
    if ! $sudo "${apt[@]}" purge lumetra >>"$work/purge.log" 2>&1; then
        cat "$work/purge.log" >&2
        return 1
    fi
    local extra
    mapfile -t extra < <(comm -13 <(cut -d' ' -f1 "$before") <(packages | cut -d' ' -f1))
    if ((${#extra[@]})); then
        echo "test_package: also removing what came with it: ${extra[*]}"
        $sudo "${apt[@]}" purge "${extra[@]}" >>"$work/purge.log" 2>&1 || true
    fi
}
cleanup() {
    if ((installed_by_us)); then
        remove_package || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The package.
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB failed"
    exit 1
fi
deb="$(ls "$work"/out/*.deb)"
version="$(sed -n 's/^project(Lumetra VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[[ "$(dpkg-deb -f "$deb" Package)" == lumetra ]] || fail "Package is not lumetra"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version-1" ]] || fail "Version is not $version-1"
[[ -n "$(dpkg-deb -f "$deb" Maintainer)" ]] || fail "no Maintainer"
[[ -n "$(dpkg-deb -f "$deb" Description)" ]] || fail "no Description"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
    [[ "$depends" == *"$lib "* || "$depends" == *"$lib," || "$depends" == *"$lib" ]] ||
        fail "Depends lacks $lib: $depends"
done
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | sort >"$work/contents"
expected=(
    /usr/bin/lumetra
    /usr/bin/lumetra-cli
    /usr/libexec/lumetra/lumetra-cli-window
    /usr/share/applications/lumetra.desktop
    /usr/share/icons/hicolor/scalable/apps/lumetra.svg
    /usr/share/man/man1/lumetra.1.gz
    /usr/share/man/man1/lumetra-cli.1.gz
    /usr/share/metainfo/org.example.lumetra.metainfo.xml
    /usr/share/doc/lumetra/copyright
    /usr/share/doc/lumetra/changelog.Debian.gz
    /usr/share/doc/lumetra/README.md
)
for page in docs/*.md docs/*.png; do
    expected+=("/usr/share/doc/lumetra/$page")
done
for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/lumetra.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
for tool in mkchannels stb-sim lumetra-cli-window; do
    ! grep -qxF "/usr/bin/$tool" "$work/contents" || fail "the package puts $tool on the PATH"
done
echo "test_package: $(basename "$deb"), $(grep -c '[^/]$' "$work/contents") files, Depends: $depends"

# What Debian's own tools say of it: lintian (no error, no warning), the
# AppStream metadata with the desktop entry and icons it names, the desktop
# entry alone; and the changelog's newest entry is this version.
for tool in lintian appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install_deps.sh installs it)"
done
if command -v lintian >/dev/null; then
    # lintian warns that it runs as root, on its standard error; the tags
    # come on its standard output.
    if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>"$work/lintian.err"; then
        cat "$work/lintian.log" "$work/lintian.err" >&2
        fail "lintian found errors or warnings"
    fi
fi
dpkg-deb -x "$deb" "$work/root"
metainfo="$work/root/usr/share/metainfo/org.example.lumetra.metainfo.xml"
if command -v appstreamcli >/dev/null; then
    if ! appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
        ! appstreamcli validate-tree --no-net "$work/root" >>"$work/appstream.log" 2>&1; then
        cat "$work/appstream.log" >&2
        fail "appstreamcli found the AppStream metadata invalid"
    fi
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$work/root/usr/share/applications/lumetra.desktop" ||
        fail "lumetra.desktop is not valid"
fi
top="$(zcat "$work/root/usr/share/doc/lumetra/changelog.Debian.gz" | head -n 1)"
[[ "$top" == "lumetra ($version-1) "* ]] ||
    fail "the changelog's newest entry is not $version-1: $top (packaging/changelog.Debian.in)"
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the AppStream metadata has no release $version (packaging/lumetra.metainfo.xml)"

if ((!can_install)); then
    echo "test_package: not root and no sudo: the package was not installed"
    exit "$status"
fi
if dpkg-query -W -f='${db:Status-Abbrev}' lumetra 2>/dev/null | grep -q '^.i'; then
    echo "test_package: lumetra is installed on this machine already; not replacing it" \
        "(dpkg --purge lumetra, then run again)" >&2
    exit 1
fi

# Installed and run from where it went.
packages >"$before"
installed_by_us=1
if ! $sudo "${apt[@]}" install --no-install-recommends "$deb" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "the package did not install"
    exit 1
fi
"$build/bin/mkchannels" --seed 5 --sats 6 --tps 30 --channels 120 --favs 8 "$work/aci.bin" >/dev/null
chmod 644 "$work/aci.bin"
run_clean() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
[[ "$(run_clean /usr/bin/lumetra --version)" == "lumetra $version" ]] || fail "lumetra --version"
[[ "$(run_clean /usr/bin/lumetra-cli --version)" == "lumetra-cli $version" ]] || fail "lumetra-cli --version"
if ! run_clean /usr/bin/lumetra-cli info "$work/aci.bin" >"$work/installed.out" 2>&1; then
    cat "$work/installed.out" >&2
    fail "lumetra-cli info failed"
fi
"$build/bin/lumetra-cli" info "$work/aci.bin" >"$work/built.out" 2>&1 || true
cmp -s "$work/installed.out" "$work/built.out" || fail "lumetra-cli info differs from the build's"
# export runs in lumetra-cli-window, found in /usr/libexec/lumetra.
if ! run_clean /usr/bin/lumetra-cli export "$work/aci.bin" channels >"$work/installed.csv" 2>"$work/err"; then
    cat "$work/err" >&2
    fail "lumetra-cli export failed"
fi
"$build/bin/lumetra-cli" export "$work/aci.bin" channels >"$work/built.csv" 2>/dev/null || true
cmp -s "$work/installed.csv" "$work/built.csv" || fail "lumetra-cli export differs from the build's"
! command -v lumetra-cli-window >/dev/null || fail "lumetra-cli-window is on the PATH"
# The editor starts (offscreen) and runs until stopped.
code=0
QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/lumetra "$work/aci.bin" >"$work/window.log" 2>&1 || code=$?
((code == 124)) || { cat "$work/window.log" >&2; fail "lumetra ended by itself ($code)"; }
[[ "$(man -w lumetra-cli 2>/dev/null)" == /usr/share/man/man1/lumetra-cli.1.gz ]] || fail "man lumetra-cli"
warnings="$(man --warnings -l /usr/share/man/man1/lumetra-cli.1.gz 2>&1 >/dev/null)"
[[ -z "$warnings" ]] || fail "lumetra-cli(1) has formatting warnings: $warnings"
[[ -f /usr/share/doc/lumetra/copyright ]] || fail "no /usr/share/doc/lumetra/copyright once installed"

# Removed, and the machine as it was.
installed_by_us=0
remove_package || fail "the package did not purge"
diff <(cat "$before") <(packages) >"$work/changed" || { cat "$work/changed" >&2; fail "the machine's packages changed"; }
for path in "${expected[@]}"; do
    [[ ! -e "$path" ]] || fail "$path is still there after the purge"
done
for dir in /usr/libexec/lumetra /usr/share/doc/lumetra; do
    [[ ! -e "$dir" ]] || fail "$dir is still there after the purge"
done
if ((status == 0)); then
    echo "test_package: installed, ran lumetra and lumetra-cli from /usr/bin, removed: all good"
fi
exit "$status"
