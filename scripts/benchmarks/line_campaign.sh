#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The reliability campaign (bench/reliability/line_campaign.cpp), sharded:
# every line and pair is split into SHARDS slices of runs, JOBS processes at
# a time, and the counts are added up. Wrong runs are printed with their
# seeds on stderr. Exits 1 when any run went wrong.
#   scripts/benchmarks/line_campaign.sh [--runs N] [--cut-runs N] [--jobs J] [--shards K]
#                                       [--bin DIR] [--seed S]
# Defaults: 200 runs per pair on each spoiled line, 40 per pair on each cut
# line, 8 jobs, 10 shards, build/bin.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=200
cutRuns=40
jobs=8
shards=10
bin=build/bin
seed=1
while (($#)); do
  case "$1" in
  --runs) runs="$2"; shift 2 ;;
  --cut-runs) cutRuns="$2"; shift 2 ;;
  --jobs) jobs="$2"; shift 2 ;;
  --shards) shards="$2"; shift 2 ;;
  --bin) bin="$2"; shift 2 ;;
  --seed) seed="$2"; shift 2 ;;
  *) echo "usage: $0 [--runs N] [--cut-runs N] [--jobs J] [--shards K] [--bin DIR] [--seed S]" >&2
     exit 2 ;;
  esac
done
program="$bin/bench_line_campaign"
[[ -x $program ]] || { echo "$program is not built" >&2; exit 2; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# One job a line: LINE PAIR FROM COUNT.
for line in flips-1e-4 mixed cut-data cut-replies; do
  n=$runs
  [[ $line == cut-* ]] && n=$cutRuns
  for pair in ours-rz sz-ours cli-box box-cli; do
    per=$(((n + shards - 1) / shards))
    for ((from = 0; from < n; from += per)); do
      count=$((n - from < per ? n - from : per))
      echo "$line $pair $from $count"
    done
  done
done >"$out/jobs"

start=$SECONDS
# shellcheck disable=SC2016
xargs -P "$jobs" -L 1 bash -c '
  out="$0"; program="$1"; seed="$2"; line="$3"; pair="$4"; from="$5"; count="$6"
  "$program" --line "$line" --only "$pair" --from "$from" --runs "$count" --cut-runs "$count" \
    --seed "$seed" >"$out/$line.$pair.$from.txt" 2>>"$out/wrong.txt" || true
' "$out" "$program" "$seed" <"$out/jobs"

printf '%-11s %-8s %9s %9s %6s\n' line pair identical reported wrong
cat "$out"/*.txt | awk '$1 == "result" && $4 != "identical" {
    key = $2 " " $3; if (!(key in id)) order[n++] = key
    id[key] += $4; rep[key] += $5; wr[key] += $6; total += $6 }
  END { for (i = 0; i < n; i++) { split(order[i], k, " ")
          printf "%-11s %-8s %9d %9d %6d\n", k[1], k[2], id[order[i]], rep[order[i]], wr[order[i]] }
        exit total > 0 }' && status=0 || status=1
echo "$((SECONDS - start)) s with $jobs jobs"
if [[ -s $out/wrong.txt ]]; then
  cat "$out/wrong.txt" >&2
fi
exit "$status"
