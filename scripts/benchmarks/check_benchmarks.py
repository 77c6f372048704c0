#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every benchmark of a build once, briefly, and fails only on what no
load on the machine can cause:

- a benchmark that does not run to its end (a crash, a hang, a usage error);
- the bytes on the wire of a transfer over the paced line above their bound
  (bench_throttled_line), or one of our ends failing on that clean line;
- a list operation whose cost per row at 3271 rows is more than three times
  its cost at 60 rows (bench_scale), confirmed by a second, longer run;
- a damaged file reported complete on a spoiled line (bench_noisy_line,
  bench_line_campaign).

Times themselves are printed, never judged: they move with the machine.

  scripts/benchmarks/check_benchmarks.py [BUILD_DIR]   (default: build)

Each program's output is kept in BUILD_DIR/bench-brief/.
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import time

# Our sender puts the file, the escapes of the five bytes every ZMODEM
# sender must escape, 4 bytes of subpacket end and check per 4096 data bytes
# and a few headers on the line: 1.6% above the file for the full channel
# file. More than 2% means it escapes or repeats what it need not.
SENDER_BYTES_PER_FILE_BYTE = 1.02
# Our receiver answers with a handful of headers (84 bytes); a kilobyte means
# it asks again for what it had.
RECEIVER_BYTES = 1024
# Per-row cost at the full file over the cost at 60 rows.
GROWTH_LIMIT = 3.0
# The paced line at ten times the box's 115200 baud: the bytes on it are the
# same, the run a tenth as long.
THROTTLED_RATE = 115200
TIMEOUT_S = 600


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    bin_dir = os.path.join(build, "bin")
    out_dir = os.path.join(build, "bench-brief")
    os.makedirs(out_dir, exist_ok=True)
    if not os.path.isfile(os.path.join(bin_dir, "bench_db")):
        print(f"check_benchmarks: no benchmarks in {bin_dir} (build with LUMETRA_BENCH)",
              file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as data_home:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_DATA_HOME=data_home)
        checks = Checks(bin_dir, out_dir, env)
        for name in ("bench_db", "bench_editing", "bench_views", "bench_edit_ops",
                     "bench_delete_move"):
            checks.google_benchmark(name)
        checks.scale()
        checks.throttled_line()
        checks.plain("bench_zmodem", ["--runs", "1"])
        checks.noisy_line()
        checks.plain("bench_line_campaign", ["--runs", "1", "--cut-runs", "1"])
    for failure in checks.failures:
        print(f"check_benchmarks: FAILED: {failure}", file=sys.stderr)
    return 1 if checks.failures else 0


class Checks:
    def __init__(self, bin_dir, out_dir, env):
        self.bin_dir = bin_dir
        self.out_dir = out_dir
        self.env = env
        self.failures = []

    def run(self, name, args, log_name=None):
        """Runs one program; its output, or None when it did not end well."""
        program = os.path.join(self.bin_dir, name)
        if not os.path.isfile(program):
            self.failures.append(f"{name} is not built")
            return None
        log = os.path.join(self.out_dir, (log_name or name) + ".log")
        start = time.monotonic()
        try:
            done = subprocess.run([program] + args, env=self.env, capture_output=True,
                                  text=True, timeout=TIMEOUT_S)
        except subprocess.TimeoutExpired:
            self.failures.append(f"{name} ran past {TIMEOUT_S} s")
            return None
        with open(log, "w") as f:
            f.write(done.stdout)
            f.write(done.stderr)
        print(f"check_benchmarks: {name} {' '.join(args)}: {time.monotonic() - start:.1f} s,"
              f" exit {done.returncode}", flush=True)
        if done.returncode != 0:
            self.failures.append(f"{name} ended with {done.returncode} (see {log})")
            return None
        return done.stdout

    def plain(self, name, args):
        self.run(name, args)

    def google_benchmark(self, name, extra=(), min_time=0.01, log_name=None):
        out = self.run(name, [f"--benchmark_min_time={min_time}", "--benchmark_format=json"]
                       + list(extra), log_name)
        return json.loads(out) if out is not None else None

    def scale(self):
        result = self.google_benchmark("bench_scale")
        if result is None:
            return
        growth = per_row_growth(result)
        if not growth:
            self.failures.append("bench_scale reported no per-row rates at 60 and 3271 rows")
            return
        for family, ratio in sorted(growth.items()):
            print(f"check_benchmarks:   {family}: per-row cost at 3271 rows"
                  f" {ratio:.2f} x the cost at 60")
            if ratio <= GROWTH_LIMIT:
                continue
            # Once more, longer and repeated, before it counts.
            again = self.google_benchmark(
                "bench_scale", [f"--benchmark_filter=^{family}/(60|3271)$",
                                "--benchmark_repetitions=3"],
                min_time=0.1, log_name=f"bench_scale_{family}")
            confirmed = per_row_growth(again).get(family) if again else None
            if confirmed is not None and confirmed > GROWTH_LIMIT:
                self.failures.append(
                    f"bench_scale {family}: a row costs {confirmed:.2f} times as much at 3271"
                    f" rows as at 60 (at most {GROWTH_LIMIT:g})")
            elif confirmed is not None:
                print(f"check_benchmarks:   {family}: {confirmed:.2f} x on the longer run")

    def throttled_line(self):
        out = self.run("bench_throttled_line", ["--runs", "1", "--rate", str(THROTTLED_RATE)])
        if out is None:
            return
        size = re.search(r"full channel file, (\d+) bytes", out)
        rows = table_rows(out, 8)
        if size is None or not rows:
            self.failures.append("bench_throttled_line printed no table")
            return
        file_bytes = int(size.group(1))
        for title, cols in rows.items():
            sent, back, failed = float(cols[0]), float(cols[2]), int(cols[7])
            ours_send = title.startswith("our sender")
            ours_receive = title.endswith("our receiver")
            if not (ours_send or ours_receive):
                continue
            if failed:
                self.failures.append(f"bench_throttled_line {title}: {failed} run failed")
                continue
            if ours_send and sent > SENDER_BYTES_PER_FILE_BYTE * file_bytes:
                self.failures.append(
                    f"bench_throttled_line {title}: the sender put {sent:.0f} bytes on the line"
                    f" for a file of {file_bytes} (at most"
                    f" {SENDER_BYTES_PER_FILE_BYTE * file_bytes:.0f})")
            if ours_receive and back > RECEIVER_BYTES:
                self.failures.append(
                    f"bench_throttled_line {title}: the receiver put {back:.0f} bytes on the"
                    f" line (at most {RECEIVER_BYTES})")
            print(f"check_benchmarks:   {title}: "
                  + (f"our sender put {sent:.0f} bytes on the line" if ours_send else
                     f"our receiver put {back:.0f} bytes on the line"))

    def noisy_line(self):
        out = self.run("bench_noisy_line", ["--runs", "1", "--line", "flips-1e-4"])
        if out is None:
            return
        rows = table_rows(out, 4)
        if not rows:
            self.failures.append("bench_noisy_line printed no table")
        for title, cols in rows.items():
            if "our" in title and int(cols[2]) != 0:
                self.failures.append(f"bench_noisy_line {title}: {cols[2]} damaged file(s)"
                                     " reported complete")


def per_row_growth(result):
    """Per benchmark family: its cost per row at 3271 rows over that at 60."""
    rates = {}
    runs = result.get("benchmarks", [])
    # Of repeated runs, the median of each.
    if any(b.get("run_type") == "aggregate" for b in runs):
        runs = [b for b in runs if b.get("aggregate_name") == "median"]
    for b in runs:
        name = b.get("run_name", b["name"])
        family, _, rows = name.partition("/")
        if "items_per_second" in b and rows in ("60", "3271"):
            rates.setdefault(family, {})[rows] = b["items_per_second"]
    return {f: r["60"] / r["3271"] for f, r in rates.items() if "60" in r and "3271" in r}


def table_rows(text, numbers):
    """The rows of a printed table that end in `numbers` numeric columns,
    by their title (the text before them)."""
    number = r"\s+(-?[\d.]+)"
    row = re.compile(r"^(\S.*?)" + number * numbers + r"\s*$")
    rows = {}
    for line in text.splitlines():
        m = row.match(line)
        if m:
            rows[m.group(1).strip()] = m.groups()[1:]
    return rows


if __name__ == "__main__":
    sys.exit(main())
