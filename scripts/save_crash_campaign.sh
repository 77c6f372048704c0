#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills saves with SIGKILL many times over and checks every folder after:
# before each step of a save in every kind of folder, then ROUNDS times per
# kind after a random time (default 300: over 2,000 kill points in all).
# Needs a build of the default preset: cmake --build --preset default
set -euo pipefail
cd "$(dirname "$0")/.."
exec build/bin/save_crash_campaign "${1:-300}"
