#!/usr/bin/env python3
"""Runs benchmark programs in interleaved rounds and prints the median of each
benchmark's time and counters over the rounds.

    bench/medians.py --rounds 5 build/release/bench/dressup/bench_dressup \
        build/release/bench/render/bench_render -- --benchmark_filter=...

Arguments after "--" go to every program; a program given with arguments of
its own in one word ("bench_dressup --zb_frame=1536x2048") gets those too. Rounds alternate the programs, so a
change of the machine's load falls on all of them alike. LP_NUM_THREADS is 2
unless set.
"""

import argparse
import json
import os
import shlex
import statistics
import subprocess
import sys


def run(program, extra):
    words = shlex.split(program)
    out = subprocess.run([*words, "--benchmark_format=json", *extra],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)["benchmarks"]


def main():
    argv = sys.argv[1:]
    extra = []
    if "--" in argv:
        split = argv.index("--")
        argv, extra = argv[:split], argv[split + 1:]
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args(argv)
    os.environ.setdefault("LP_NUM_THREADS", "2")

    seen = {}  # benchmark name -> field -> values over the rounds
    for _ in range(args.rounds):
        for program in args.programs:
            for bench in run(program, extra):
                if bench.get("error_occurred"):
                    print(f"{bench['name']}: {bench.get('error_message')}", file=sys.stderr)
                    continue
                fields = seen.setdefault(bench["name"], {})
                fields.setdefault("real_time_" + bench["time_unit"], []).append(
                    bench["real_time"])
                for key, value in bench.items():
                    if isinstance(value, (int, float)) and key not in (
                            "real_time", "cpu_time", "iterations", "repetitions",
                            "repetition_index", "threads", "family_index",
                            "per_family_instance_index"):
                        fields.setdefault(key, []).append(value)

    with open("/proc/loadavg") as load:
        print("load average:", " ".join(load.read().split()[:3]))
    for name, fields in seen.items():
        print(name, f"({len(next(iter(fields.values())))} rounds, medians)")
        for key, values in fields.items():
            print(f"  {key:20} {statistics.median(values):.4g}"
                  f"   [{min(values):.4g} .. {max(values):.4g}]")


if __name__ == "__main__":
    main()
