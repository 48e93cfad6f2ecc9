#!/usr/bin/env python3
"""Kill-and-check harness: plays the real game binary headless, kills it with SIGKILL at random moments, and
checks after every kill that the saved game survived: the store passes SQLite's integrity check, every record
reads, no flushed progress went back, nothing became negative, and the next start succeeds.

Usage: tools/killcheck/killcheck.py [--rounds N] [--binary build/dev/wordgame] [--seed S] [--keep]
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# Records the game writes as JSON; each must parse after any kill.
JSON_RECORDS = ["pd", "in", "dq", "offer", "rate", "ngp", "tcgp", "wsgp"]

# What one run plays: word-search levels through the real buttons, a boost, and word-stack levels.
PLAY_SCRIPT = """wait 20
# word search
if-shown PlayButton
tap PlayButton
end
wait-level 300
if-shown HintButton
tap HintButton
end
wait 20
solve
wait 3s
if-shown ButtonCollect
tap ButtonCollect
end
wait 2s
if-shown PlayButton
tap PlayButton
end
wait-level 300
solve 1
wait 20
back
wait 1s
# word stack
if-shown WordStackButton
tap WordStackButton
end
wait 1s
ws-wait
ws-solve
ws-wait
wait 2s
back
wait 1s
"""


def read_store(db):
    """Every record of the store as text, after checking the file's integrity."""
    con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
    try:
        ok = con.execute("PRAGMA integrity_check").fetchone()[0]
        if ok != "ok":
            raise AssertionError(f"integrity check failed: {ok}")
        return {k: v for k, v in con.execute("SELECT key, value FROM kv")}
    finally:
        con.close()


def check_records(records):
    for key in JSON_RECORDS:
        if key in records:
            try:
                json.loads(records[key])
            except (TypeError, ValueError) as e:
                raise AssertionError(f'record "{key}" does not read: {e}')
    pd = json.loads(records["pd"]) if "pd" in records else {}
    inv = json.loads(records["in"]) if "in" in records else {"items": []}
    for item in inv.get("items", []):
        if item.get("quantity", 0) < 0:
            raise AssertionError(f"commodity {item.get('type')} is negative: {item}")
    return pd, inv


def progress(pd):
    return (pd.get("level", 0), pd.get("stackLevel", 0), pd.get("levelRewardTotal", 0))


def run(binary, data, script, seed, kill_after=None):
    args = [str(binary), "--headless", "--data-dir", str(data), "--seed", str(seed)]
    if script:
        args += ["--script", str(script)]
    else:
        args += ["--frames", "30"]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    if kill_after is None:
        _, err = proc.communicate(timeout=120)
        return proc.returncode, err.decode(errors="replace")
    try:
        proc.wait(timeout=kill_after)
        return proc.returncode, ""  # it ended before the kill
    except subprocess.TimeoutExpired:
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        return -9, ""


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--rounds", type=int, default=20)
    ap.add_argument("--binary", default=str(ROOT / "build/dev/wordgame"))
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--keep", action="store_true", help="keep the data folder")
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else int(time.time())
    rng = random.Random(seed)
    work = Path(tempfile.mkdtemp(prefix="killcheck-"))
    data = work / "data"
    script = work / "play.txt"
    script.write_text(PLAY_SCRIPT)
    db = data / "store.db"
    print(f"killcheck: {args.rounds} rounds, seed {seed}, data {data}")

    best = (0, 0, 0)
    kills = lost = 0
    for round_no in range(1, args.rounds + 1):
        kill_after = rng.uniform(0.3, 6.0)
        rc, _ = run(args.binary, data, script, rng.randrange(1, 1 << 30), kill_after)
        kills += rc == -9
        try:
            # 3 is a script step that could not be played (a popup in the way): the run ended, nothing failed.
            if rc not in (0, 3, -9):
                raise AssertionError(f"the play run failed with exit code {rc}")
            if not db.exists():
                continue  # killed before the store was made
            records = read_store(db)
            pd, _ = check_records(records)
            now = progress(pd)
            if now < best:
                raise AssertionError(f"progress went back from {best} to {now}")
            # The next start must succeed and must not reset what is stored.
            rc, err = run(args.binary, data, None, 1)
            if rc != 0:
                raise AssertionError(f"the next start failed with {rc}: {err[-500:]}")
            after = progress(check_records(read_store(db))[0])
            if after < now:
                raise AssertionError(f"the next start lost progress: {now} -> {after}")
            best = max(best, after)
        except AssertionError as e:
            lost += 1
            print(f"round {round_no} (killed after {kill_after:.2f} s): {e}")
    print(f"killcheck: {args.rounds} rounds, {kills} kills, {lost} with lost or corrupted data; "
          f"reached level {best[0]}, word-stack level {best[1]}")
    if not args.keep:
        subprocess.run(["rm", "-rf", str(work)])
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
