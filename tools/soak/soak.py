#!/usr/bin/env python3
"""Soak: the bot plays many word-search levels and every word-stack level several times through the real
screens of the headless binary, in chunks of one run each, one data folder per player (players can be soaked
side by side), sampling the memory of every run. Reports the levels played, the faults (a run that fails, an
error in the log) and the memory growth.

Usage: tools/soak/soak.py [--levels 10000] [--stack-rounds 3] [--chunk 200] [--jobs J] [--binary build/dev/wordgame]
                          [--keep]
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
sys.path.insert(0, str(ROOT / "tools" / "common"))
import bot_scripts  # noqa: E402

ANSWER = bot_scripts.ANSWER

# The play button and whatever its tap brought, answered; tapped up to three times, as an offer left or an
# advertisement watched brings the player back to it.
PLAY = """if-shown PlayButton
  tap PlayButton
  wait 30
end
""" + ANSWER

# One word-search level from the home screen or the level end: the play button and what it brings, the
# level solved by the bot, the level end and its chest.
WORD_SEARCH_LEVEL = ANSWER + PLAY + PLAY + PLAY + """wait-level 900
""" + ANSWER + """solve
wait-for PlayButton|ButtonCollect 900
if-shown ButtonCollect
  tap ButtonCollect
  wait-for PlayButton 900
end
"""

# One word-stack level from the home screen, solved by the bot, then home again.
WORD_STACK_LEVEL = """wait-for WordStackButton 600
""" + ANSWER + """tap WordStackButton
wait 1s
""" + ANSWER + """if-shown WordStackButton
  tap WordStackButton
  wait 1s
end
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


def run_chunk(binary, data, script_text, work, seed):
    script = work / "chunk.txt"
    script.write_text(script_text)
    # The tutorials have their own demo; the bot plays as a returning player.
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", WORDGAME_TUTORIALS="off")
    proc = subprocess.Popen([str(binary), "--headless", "--data-dir", str(data), "--script", str(script),
                             "--seed", str(seed),
                             "--screenshot-dir", str(work / "failed")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    samples = []
    sampler = threading.Thread(target=rss_sampler, args=(proc, samples), daemon=True)
    sampler.start()
    _, err = proc.communicate()
    sampler.join()
    return proc.returncode, err.decode(errors="replace"), samples


class Player:
    """One soaked player on its own data folder: its runs, faults and memory."""

    def __init__(self, binary, work, name, seed):
        self.binary, self.work, self.name, self.seed = binary, work, name, seed
        self.data = work / "data"
        self.faults = 0
        self.peaks = []  # peak resident memory of each run, MB
        self.growth = []  # memory at the end of each run less memory after its first level, MB
        self.played_ws = self.played_stack = 0

    def chunk(self, text, count, kind):
        before = progress(self.data / "store.db") if (self.data / "store.db").exists() else (1, 1)
        rc, err, samples = run_chunk(self.binary, self.data, "wait-for PlayButton 600\n" + text, self.work,
                                     self.seed * 1000 + len(self.peaks) + 1)
        peak = max(samples) if samples else 0
        self.peaks.append(peak)
        if len(samples) > 20:
            self.growth.append(samples[-1] - samples[len(samples) // 10])
        errors = [l for l in (self.data / "game.log").read_text(errors="replace").splitlines()
                  if "[error]" in l] if (self.data / "game.log").exists() else []
        level, stack = progress(self.data / "store.db")
        self.played_ws += max(0, level - before[0])
        self.played_stack += max(0, stack - before[1])
        bad = rc != 0
        self.faults += bad
        shot = self.work / "failed" / "failed.png"
        if bad and shot.exists():
            shot = shot.rename(self.work / "failed" / f"run-{len(self.peaks)}.png")
        print(f"{self.name} {kind}: {count} levels, exit {rc}, peak {peak} MB, now at level {level} / word-stack "
              f"{stack}" + (f", FAULT: {err.strip().splitlines()[-1][-300:] if err.strip() else ''} (screen: {shot})"
                            if bad else ""), flush=True)
        if errors:
            print(f"  {self.name} log errors so far: {len(errors)} (last: {errors[-1][-200:]})", flush=True)

    def word_search(self, levels, chunk):
        remaining = levels
        while remaining > 0:
            n = min(chunk, remaining)
            self.chunk(WORD_SEARCH_LEVEL * n, n, "word search")
            remaining -= n

    def word_stack(self, rounds, stack_levels, chunk):
        for _ in range(rounds):
            # The account's word-stack level climbs; after the last level the coming-soon notice shows, so each
            # round starts over from level 1 through a fresh player's word-stack progress.
            for start in range(0, stack_levels, chunk):
                n = min(chunk, stack_levels - start)
                # Word stack costs no energy, but the home button asks for some: a while away refills it.
                self.chunk("idle 3h\nwait 60\n" + WORD_STACK_LEVEL * n, n, "word stack")
            con = sqlite3.connect(self.data / "store.db")
            row = con.execute("SELECT value FROM kv WHERE key = 'pd'").fetchone()
            if row:
                pd = json.loads(row[0])
                pd["stackLevel"] = 1
                con.execute("UPDATE kv SET value = ? WHERE key = 'pd'", (json.dumps(pd),))
                con.execute("DELETE FROM kv WHERE key = 'wsgp'")
                con.commit()
            con.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--levels", type=int, default=10000, help="word-search levels to play, in all")
    ap.add_argument("--stack-rounds", type=int, default=3, help="times to play every word-stack level, in all")
    ap.add_argument("--stack-levels", type=int, default=100)
    ap.add_argument("--chunk", type=int, default=200, help="levels per run of the binary")
    ap.add_argument("--jobs", type=int, default=1, help="players soaked side by side, the levels shared out")
    ap.add_argument("--binary", default=str(ROOT / "build/dev/wordgame"))
    ap.add_argument("--keep", action="store_true", help="keep the data folders (their path is printed)")
    args = ap.parse_args()
    work = Path(tempfile.mkdtemp(prefix="soak-"))
    started = time.time()
    players = []
    threads = []
    for i in range(args.jobs):
        folder = work / f"player-{i}"
        folder.mkdir()
        player = Player(args.binary, folder, f"player {i}" if args.jobs > 1 else "", i + 1)
        levels = args.levels // args.jobs + (i < args.levels % args.jobs)
        rounds = args.stack_rounds // args.jobs + (i < args.stack_rounds % args.jobs)

        def soak(player=player, levels=levels, rounds=rounds):
            player.word_search(levels, args.chunk)
            player.word_stack(rounds, args.stack_levels, args.chunk)

        players.append(player)
        threads.append(threading.Thread(target=soak))
        threads[-1].start()
    for t in threads:
        t.join()

    faults = sum(p.faults for p in players)
    peaks = [m for p in players for m in p.peaks]
    first_last = [p.peaks[-1] - p.peaks[0] for p in players if len(p.peaks) > 1]
    growth = [g for p in players for g in p.growth]
    print(f"soak: {sum(p.played_ws for p in players)} word-search and {sum(p.played_stack for p in players)} "
          f"word-stack levels in {time.time() - started:.0f} s, {faults} faults, peak memory per run "
          f"{min(peaks) if peaks else 0}-{max(peaks) if peaks else 0} MB (first to last run of a player "
          f"{max(first_last, key=abs) if first_last else 0:+d} MB; within a run at most "
          f"{max(growth) if growth else 0:+d} MB)")
    if args.keep or faults:
        print(f"soak: data folders and the screens of faults kept in {work}")
    else:
        subprocess.run(["rm", "-rf", str(work)])
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
