#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan; fuzz/) and runs
# every one of them for SECONDS at the same time, each on its corpus in
# build-fuzz/corpus/, seeded afresh from the generator and the engine. Prints
# the executions per target; exits 1 when a target found a crash, leak, hang
# or sanitizer report (the input is kept in build-fuzz/artifacts/).
#   ./fuzz.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")"
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: ./fuzz.sh SECONDS" >&2
  exit 2
fi

build=build-fuzz
if [[ ! -f $build/build.ninja ]]; then
  CC=clang-14 CXX=clang++-14 cmake -S fuzz -B "$build" -G Ninja >/dev/null
fi
# A target that does not build says why, not only that a step failed.
if ! cmake --build "$build" -j "$(nproc)" >"$build/build.log" 2>&1; then
  grep -E 'error|FAILED' "$build/build.log" | head -n 20 >&2 || true
  echo "fuzz: the fuzz targets do not build (whole log: $build/build.log)" >&2
  exit 1
fi

rm -rf "$build/seeds"
"$build/bin/make_fuzz_seeds" "$build/seeds"
mkdir -p "$build/artifacts" "$build/logs"

# target and the longest input worth trying (a channel file may be as long
# as the save image holds).
# fuzz_cli_edit is built where the fuzz configuration found Qt.
targets=(fuzz_channel_file:204826 fuzz_channel_table:1136 fuzz_zm_frames:16384 fuzz_zm_receiver:16384)
if [[ -x $build/bin/fuzz_cli_edit ]]; then
  targets+=(fuzz_cli_edit:2048)
fi
pids=()
for entry in "${targets[@]}"; do
  name="${entry%%:*}"
  maxlen="${entry##*:}"
  mkdir -p "$build/corpus/$name"
  dict=()
  if [[ -f fuzz/$name.dict ]]; then
    dict=(-dict="fuzz/$name.dict")
  fi
  "$build/bin/$name" "$build/corpus/$name" "$build/seeds/$name" \
    -max_total_time="$seconds" -max_len="$maxlen" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "${dict[@]}" \
    >"$build/logs/$name.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  name="${targets[$i]%%:*}"
  log="$build/logs/$name.log"
  if wait "${pids[$i]}"; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  corpus="$(find "$build/corpus/$name" -type f | wc -l)"
  printf '%-18s %-6s %10s executions in %s s, corpus %s\n' \
    "$name" "$result" "${execs:-?}" "$seconds" "$corpus"
  if [[ $result != ok ]]; then
    grep -E 'ERROR|SUMMARY|fuzz_[a-z_]+:|Test unit written' "$log" | head -20 >&2 || true
  fi
done
exit "$status"
