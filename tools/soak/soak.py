#!/usr/bin/env python3
"""Soak: the bot plays many word-search levels and every word-stack level several times through the real
screens of the headless binary, in chunks of one run each on one data folder, sampling the memory of every
run. Reports the levels played, the faults (a run that fails, an error in the log) and the memory growth.

Usage: tools/soak/soak.py [--levels 10000] [--stack-rounds 3] [--chunk 200] [--binary build/dev/wordgame]
"""
import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# One word-search level from the home screen or the level end: the play button (with the energy choices when
# energy ran out: the energy offer left, then the sandbox advertisement, or the store closed and a while away),
# the level solved by the bot, the level end.
WORD_SEARCH_LEVEL = """if-shown PlayButton
  tap PlayButton
  wait 30
  if-shown OfferCloseButton
    tap OfferCloseButton
    wait 30
    tap RedButton
    wait 30
  end
  if-shown WatchButton
    tap WatchButton
    wait-for SandboxAdClose 900
    tap SandboxAdClose
    wait 90
  end
  if-shown PopupStorePrefab
    back
    wait 30
  end
  if-shown BaseNotificationViewModelPrefab
    idle 3h
    wait 360
  end
end
if-shown PlayButton
  tap PlayButton
  wait 30
end
wait-level 900
solve
wait-for PlayButton 900
"""

# One word-stack level from the home screen, solved by the bot, then home again.
WORD_STACK_LEVEL = """wait-for WordStackButton 600
tap WordStackButton
wait 1s
ws-wait
ws-solve
ws-wait
wait 2.5s
tap HomeButton
wait 1s
"""


def rss_sampler(proc, samples):
    status = Path(f"/proc/{proc.pid}/status")
    while proc.poll() is None:
        try:
            for line in status.read_text().splitlines():
                if line.startswith("VmRSS:"):
                    samples.append(int(line.split()[1]) // 1024)
        except OSError:
            break
        time.sleep(0.5)


def progress(db):
    con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
    try:
        row = con.execute("SELECT value FROM kv WHERE key = 'pd'").fetchone()
        pd = json.loads(row[0]) if row else {}
        return pd.get("level", 1), pd.get("stackLevel", 1)
    finally:
        con.close()


def run_chunk(binary, data, script_text, work):
    script = work / "chunk.txt"
    script.write_text(script_text)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    proc = subprocess.Popen([str(binary), "--headless", "--data-dir", str(data), "--script", str(script)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    samples = []
    sampler = threading.Thread(target=rss_sampler, args=(proc, samples), daemon=True)
    sampler.start()
    _, err = proc.communicate()
    sampler.join()
    return proc.returncode, err.decode(errors="replace"), samples


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--levels", type=int, default=10000, help="word-search levels to play")
    ap.add_argument("--stack-rounds", type=int, default=3, help="times to play every word-stack level")
    ap.add_argument("--stack-levels", type=int, default=100)
    ap.add_argument("--chunk", type=int, default=200, help="levels per run of the binary")
    ap.add_argument("--binary", default=str(ROOT / "build/dev/wordgame"))
    args = ap.parse_args()
    work = Path(tempfile.mkdtemp(prefix="soak-"))
    data = work / "data"
    faults = 0
    peaks = []
    played_ws = played_stack = 0
    started = time.time()

    def chunk(text, count, kind):
        nonlocal faults
        rc, err, samples = run_chunk(args.binary, data, "wait-for PlayButton 600\n" + text, work)
        peak = max(samples) if samples else 0
        peaks.append(peak)
        errors = [l for l in (data / "game.log").read_text(errors="replace").splitlines()
                  if "[error]" in l] if (data / "game.log").exists() else []
        level, stack = progress(data / "store.db")
        bad = rc != 0
        faults += bad
        print(f"{kind}: {count} levels, exit {rc}, peak {peak} MB, now at level {level} / word-stack {stack}"
              + (f", FAULT: {err.strip()[-300:]}" if bad else ""), flush=True)
        if errors:
            print(f"  log errors so far: {len(errors)} (last: {errors[-1][-200:]})", flush=True)
        return not bad

    remaining = args.levels
    while remaining > 0:
        n = min(args.chunk, remaining)
        if chunk(WORD_SEARCH_LEVEL * n, n, "word search"):
            played_ws += n
        remaining -= n
    for _ in range(args.stack_rounds):
        # The account's word-stack level climbs; after the last level the coming-soon notice shows, so each
        # round starts over from level 1 through a fresh player's word-stack progress.
        for start in range(0, args.stack_levels, args.chunk):
            n = min(args.chunk, args.stack_levels - start)
            # Word stack costs no energy, but the home button asks for some: a while away refills it.
            if chunk("idle 3h\nwait 60\n" + WORD_STACK_LEVEL * n, n, "word stack"):
                played_stack += n
        con = sqlite3.connect(data / "store.db")
        row = con.execute("SELECT value FROM kv WHERE key = 'pd'").fetchone()
        if row:
            pd = json.loads(row[0])
            pd["stackLevel"] = 1
            con.execute("UPDATE kv SET value = ? WHERE key = 'pd'", (json.dumps(pd),))
            con.execute("DELETE FROM kv WHERE key = 'wsgp'")
            con.commit()
        con.close()
    growth = (peaks[-1] - peaks[0]) if len(peaks) > 1 else 0
    print(f"soak: {played_ws} word-search and {played_stack} word-stack levels in {time.time() - started:.0f} s, "
          f"{faults} faults, peak memory per run {min(peaks) if peaks else 0}-{max(peaks) if peaks else 0} MB "
          f"(first to last run {growth:+d} MB)")
    subprocess.run(["rm", "-rf", str(work)])
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
