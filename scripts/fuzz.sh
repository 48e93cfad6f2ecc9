#!/usr/bin/env bash
# Runs every fuzz target for a while: scripts/fuzz.sh [SECONDS_PER_TARGET] (default 60). Builds the sanitizer
# build (clang, where the targets live), runs the targets FUZZ_JOBS at a time (default 4) on their corpora in
# build/asan/fuzz, and prints the executions of each and whether it found anything (kept in fuzz/findings).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${FUZZ_JOBS:-4}"
case "$seconds" in '' | *[!0-9]*) echo "usage: $0 [SECONDS_PER_TARGET]" >&2; exit 2 ;; esac

scripts/deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc 2>/dev/null || echo 2)"

# The commands are the fuzz tests' own (seeds, dictionary, limits), with the time raised.
tests_json=$(ctest --preset asan -L fuzz --show-only=json-v1)
python3 - "$seconds" "$jobs" "$tests_json" <<'PY'
import concurrent.futures, json, os, re, subprocess, sys

seconds, jobs, tests = int(sys.argv[1]), int(sys.argv[2]), json.loads(sys.argv[3])["tests"]
env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=1",
           UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")

def run(test):
    # The test runs the target from a fresh folder through sh; here it runs on the lasting corpus.
    name = test["name"]
    args = test["command"]
    start = next(i for i, a in enumerate(args) if os.path.basename(a) == name)
    smoke = args[start - 1]
    corpus = smoke.replace("/fuzz/smoke/", "/fuzz/corpus/")
    os.makedirs(corpus, exist_ok=True)
    command = [re.sub(r"^-max_total_time=\d+$", f"-max_total_time={seconds}", a) for a in args[start:]]
    command = [corpus if a == smoke else a for a in command]
    log = os.path.join(os.path.dirname(os.path.dirname(corpus)), "findings", name + ".log")
    with open(log, "w") as out:
        code = subprocess.run(command, stdout=out, stderr=subprocess.STDOUT, env=env).returncode
    text = open(log, errors="replace").read()
    runs = re.findall(r"stat::number_of_executed_units: (\d+)", text)
    rate = re.findall(r"stat::average_exec_per_sec:\s+(\d+)", text)
    artifact = re.findall(r"Test unit written to (\S+)", text)
    return test["name"], code, runs[-1] if runs else "?", rate[-1] if rate else "?", artifact, log

failed = False
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    results = sorted(pool.map(run, tests))
print(f"\n{'target':<24} {'executions':>11} {'exec/s':>8}  result")
for name, code, runs, rate, artifact, log in results:
    result = "no finding" if code == 0 else "FINDING: " + (artifact[0] if artifact else log)
    failed |= code != 0
    print(f"{name:<24} {runs:>11} {rate:>8}  {result}")
sys.exit(1 if failed else 0)
PY
