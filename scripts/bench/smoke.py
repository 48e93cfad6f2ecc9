#!/usr/bin/env python3
"""Runs every case of a Google Benchmark binary for a moment and fails when one fails, skips or the binary
aborts, so a benchmark that no longer measures its scene is found by the tests, not by the next person who
runs it:  scripts/bench/smoke.py BINARY [MIN_TIME_SECONDS=0.01]"""
import json, os, subprocess, sys, tempfile


def main():
    binary = sys.argv[1]
    min_time = sys.argv[2] if len(sys.argv) > 2 else "0.01"
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "out.json")
        run = subprocess.run([binary, "--benchmark_min_time=" + min_time, "--benchmark_out=" + out,
                              "--benchmark_out_format=json"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             text=True, errors="replace")
        if run.returncode != 0:
            print(run.stdout[-4000:])
            print(f"{binary} ended with {run.returncode}")
            return 1
        try:
            with open(out) as f:
                cases = json.load(f)["benchmarks"]
        except (OSError, ValueError, KeyError) as e:
            print(run.stdout[-4000:])
            print(f"{binary} wrote no results: {e}")
            return 1
    failed = [c for c in cases if c.get("error_occurred") or c.get("skipped")]
    for c in failed:
        print(f"{c['name']}: {c.get('error_message', 'skipped')}")
    if not cases:
        print(f"{binary} ran no case")
        return 1
    print(f"{len(cases) - len(failed)} of {len(cases)} cases ran")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
