#!/usr/bin/env python3
"""Before and after figures of two release builds, run interleaved (base, after, base, after, ...):
    scripts/bench/interleave.py BASE_BUILD_DIR AFTER_BUILD_DIR [RUNS=3]
Medians of: the binary's cold start (fresh data folder) and warm start (its second start) to the home
screen taking input (three frames; wall time and the "Start-up:" line), the headless demo's peak memory,
and the engine and start-up benchmarks."""
import json, os, re, statistics, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ENGINE = "GameScreenUpdateAndDraw/1080|HomeScreenStill|GameScreenDrag|DestroySubtree"


def start(binary, data):
    t = time.perf_counter()
    out = subprocess.run([binary, "--headless", "--data-dir", data, "--frames", "3"], stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True).stdout
    wall = (time.perf_counter() - t) * 1000
    line = re.search(r"Start-up:(.*)", out).group(1)
    return wall, sum(float(ms) for ms in re.findall(r"([\d.]+) ms", line))


def demo_peak_mb(binary):
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as shots:
        err = subprocess.run(["/usr/bin/time", "-v", binary, "--headless", "--data-dir", data, "--script",
                              os.path.join(ROOT, "scripts/demo/play.txt"), "--screenshot-dir", shots],
                             capture_output=True, text=True).stderr
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", err).group(1)) / 1024


def bench(binary, extra):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([binary, "--benchmark_out=" + out.name, "--benchmark_out_format=json"] + extra,
                       capture_output=True)
        return {f"{b['name']}, {b['time_unit']}": b["real_time"] for b in json.load(open(out.name))["benchmarks"]
                if "error_occurred" not in b}


def run(build):
    figures = {}
    binary = os.path.join(build, "wordgame")
    with tempfile.TemporaryDirectory() as data:
        figures["binary cold start, wall ms"], figures["binary cold start, Start-up line ms"] = start(binary, data)
        figures["binary warm start, wall ms"], figures["binary warm start, Start-up line ms"] = start(binary, data)
    figures["demo peak RSS MB"] = demo_peak_mb(binary)
    for name, t in bench(os.path.join(build, "bench/engine/bench_engine"),
                         ["--benchmark_filter=" + ENGINE, "--benchmark_min_time=0.5"]).items():
        figures[name + " (bench_engine)"] = t
    for name, t in bench(os.path.join(build, "bench/shell/bench_startup"), []).items():
        figures[name + " (bench_startup)"] = t
    return figures


def main():
    base, after = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    results = {base: [], after: []}
    for i in range(runs):
        for build in (base, after):
            results[build].append(run(build))
            print(f"run {i + 1} of {build} done", file=sys.stderr)
    print("| figure | base (median) | after (median) | base runs | after runs |\n|---|---|---|---|---|")
    for name in results[after][0]:
        cells = []
        for build in (base, after):
            values = [r[name] for r in results[build] if name in r]
            cells.append((statistics.median(values) if values else float("nan"), values))
        print(f"| {name} | {cells[0][0]:.3f} | {cells[1][0]:.3f} | "
              f"{', '.join(f'{v:.3f}' for v in cells[0][1])} | {', '.join(f'{v:.3f}' for v in cells[1][1])} |")


if __name__ == "__main__":
    main()
