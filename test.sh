#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the normal, the sanitizer, the thread
# sanitizer (everything a transfer's worker runs beside: the layers below the
# platform, the platform and the window) and the Qt-free configuration and
# runs every test of each with CTest, runs every benchmark once briefly, then
# builds the release configuration as packagers do, makes, checks, installs
# and removes its Debian package, and runs the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install_deps.sh

jobs="$(nproc)"
status=0
failed_presets=()

# Every source file names its licence.
./scripts/check_spdx.sh || status=1
for preset in default debug-asan tsan nogui; do
  echo "==> configure and build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "==> test: $preset"
  if ! ctest --preset "$preset" -j 4 --timeout 600; then
    status=1
    failed_presets+=("$preset")
  fi
done

# Every test is quick or slow (ctest -L quick is the loop while editing).
unlabelled="$(ctest --preset default -N -LE '^(quick|slow)$' | sed -n 's/^Total Tests: //p')"
if [[ "$unlabelled" != 0 ]]; then
  echo "$unlabelled tests carry neither the label quick nor slow:" >&2
  ctest --preset default -N -LE '^(quick|slow)$' >&2
  status=1
fi

# Each benchmark once, briefly (about a minute and a half), failing only on
# what no load on the machine can cause: a benchmark that does not run to its
# end, the bytes on the paced line above their bound, a per-row cost at the
# full file more than three times the cost at 60 rows.
echo "==> benchmarks, once each"
if ! ./scripts/benchmarks/check_benchmarks.py build; then
  status=1
fi

# Optimised as a distribution builds it (no tests, no benchmarks).
echo "==> configure and build: release"
cmake --preset release >/dev/null
if ! cmake --build --preset release -j "$jobs"; then
  status=1
else
  # The Debian package of that build: made, installed, run, removed.
  echo "==> Debian package"
  if ! ./scripts/test_package.sh build-release; then
    status=1
  fi
fi

# Every fuzz target built and run briefly on its corpus, so that they keep
# building and starting (longer runs: ./fuzz.sh SECONDS).
echo "==> fuzz targets, 5 s each"
if ! ./fuzz.sh 5; then
  status=1
fi

# The user guide's pictures, made as scripts/update_screenshots.sh makes them
# (the real window and every dialog under Xvfb, checked), into build/.
echo "==> screenshots under Xvfb"
if ! ./scripts/update_screenshots.sh build/screenshots; then
  status=1
fi

# The failures last, so that they are what the end of a long log shows: each
# failed test once more, alone, with its output.
for preset in "${failed_presets[@]}"; do
  echo "==> failed in $preset:"
  case "$preset" in
    default) dir=build ;;
    debug-asan) dir=build-asan ;;
    *) dir="build-$preset" ;;
  esac
  cat "$dir/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || true
  ctest --preset "$preset" --rerun-failed --output-on-failure --timeout 600 2>&1 | tail -n 60 || true
done
if ((status != 0)); then
  echo "Some tests failed${failed_presets[*]:+ (presets: ${failed_presets[*]})}." >&2
fi
exit "$status"
