#!/usr/bin/env bash
# Installs what is missing, builds the normal, the sanitizer, the thread
# sanitizer (everything a transfer's worker runs beside: the layers below the
# platform, the platform and the window) and the Qt-free configuration and
# runs every test of each with CTest, then builds the release configuration
# as packagers do and runs the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install_deps.sh

jobs="$(nproc)"
status=0
for preset in default debug-asan tsan nogui; do
  echo "==> configure and build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "==> test: $preset"
  if ! ctest --preset "$preset" -j 4 --timeout 600; then
    status=1
  fi
done

# Optimised as a distribution builds it (no tests, no benchmarks).
echo "==> configure and build: release"
cmake --preset release >/dev/null
if ! cmake --build --preset release -j "$jobs"; then
  status=1
fi

# Every fuzz target built and run briefly on its corpus, so that they keep
# building and starting (longer runs: ./fuzz.sh SECONDS).
echo "==> fuzz targets, 5 s each"
if ! ./fuzz.sh 5; then
  status=1
fi

# A real window under Xvfb, screenshotted and checked.
if [[ -x scripts/screenshot.sh ]]; then
  echo "==> screenshot under Xvfb"
  if ! ./scripts/screenshot.sh build/screenshot.png; then
    status=1
  fi
fi

if ((status != 0)); then
  echo "Some tests failed." >&2
fi
exit "$status"
