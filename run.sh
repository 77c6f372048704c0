#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts the editor (opening FILE when given).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install_deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
exec build/bin/lumetra "$@"
