#!/usr/bin/env python3
"""Kill-and-check harness: plays the real game binary headless, kills it with SIGKILL at random moments, and
checks after every kill that the saved game survived: the store passes SQLite's integrity check, every record
reads, no flushed progress went back, nothing became negative, the next start succeeds, and every payment the
sandbox store took is granted exactly once by then.

Usage: tools/killcheck/killcheck.py [--rounds N] [--jobs J] [--fresh-every K] [--binary build/dev/wordgame]
                                    [--seed S] [--keep]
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
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "common"))
import bot_scripts  # noqa: E402

# Records the game writes as JSON; each must parse after any kill.
JSON_RECORDS = ["pd", "in", "dq", "offer", "rate", "ngp", "tcgp", "wsgp"]

# What one run plays: a coin pack bought on the sandbox store's sheet, word-search levels through the real
# buttons with a boost, and word-stack levels. The popups that open by themselves are answered on the way.
ANSWER_POPUPS = bot_scripts.POPUPS

PLAY_SCRIPT = "wait-for PlayButton 600\n" + ANSWER_POPUPS + """# a purchase
if-shown StoreButton
tap StoreButton
wait 0.6s
tap TabCoin
wait 0.2s
tap StoreRow_CoinPack_1/BuyButton
wait 0.4s
tap SandboxBuyButton
wait 2.5s
back
wait 0.5s
end
# word search
if-shown PlayButton
tap PlayButton
end
wait-level 300
""" + ANSWER_POPUPS + """if-shown HintButton
tap HintButton
end
wait 20
solve
wait-for PlayButton|ButtonCollect 600
if-shown ButtonCollect
tap ButtonCollect
wait-for PlayButton 600
end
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


def went_back(before, after):
    """Any kind of progress lower than before (each counted on its own)."""
    return any(a < b for a, b in zip(after, before))


def most(a, b):
    return tuple(max(x, y) for x, y in zip(a, b))


def check_purchases(records):
    """Every payment the sandbox store took is granted exactly once once the game has started after it."""
    ledger = json.loads(records.get("sandbox_store", "{}"))
    granted = json.loads(records.get("iap", "{}")).get("granted", [])
    if len(granted) != len(set(granted)):
        raise AssertionError(f"a purchase was granted twice: {sorted(granted)}")
    paid = {t["id"] for t in ledger.get("transactions", []) if t.get("state") in (1, 2)}
    unfinished = [t["id"] for t in ledger.get("transactions", []) if t.get("state") == 1]
    if unfinished:
        raise AssertionError(f"paid purchases not granted by the next start: {unfinished}")
    missing = paid - set(granted)
    if missing:
        raise AssertionError(f"paid purchases never granted: {sorted(missing)}")
    return len(paid)


def run(binary, data, script, seed, kill_after=None):
    args = [str(binary), "--headless", "--data-dir", str(data), "--seed", str(seed)]
    if script:
        args += ["--script", str(script)]
    else:
        args += ["--frames", "30"]
    # The store's answer comes a moment after the charge, as over a network, so kills land in between too.
    # The tutorials have their own demo; here they would only stand in the way of the play script.
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", WORDGAME_STORE_REPORT_SECONDS="0.5",
               WORDGAME_TUTORIALS="off")
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    if kill_after is None:
        _, err = proc.communicate(timeout=300)
        return proc.returncode, err.decode(errors="replace")
    try:
        proc.wait(timeout=kill_after)
        return proc.returncode, ""  # it ended before the kill
    except subprocess.TimeoutExpired:
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        return -9, ""


def worker(binary, work, script, rounds, fresh_every, longest, seed, out):
    """Plays `rounds` killed runs on its own data folders (a new player every `fresh_every` rounds, so play
    stays varied rather than waiting out an empty energy bar) and reports what it found."""
    rng = random.Random(seed)
    result = {"kills": 0, "lost": 0, "paid": 0, "rounds": 0, "best": (0, 0, 0), "messages": []}
    data = None
    best = (0, 0, 0)
    paid_so_far = 0
    for round_no in range(rounds):
        if round_no % fresh_every == 0:
            if data is not None:
                result["paid"] += paid_so_far
                subprocess.run(["rm", "-rf", str(data)])
            data = work / f"player-{round_no // fresh_every}"
            best, paid_so_far = (0, 0, 0), 0
        db = data / "store.db"
        kill_after = rng.uniform(0.2, longest)
        rc, _ = run(binary, data, script, rng.randrange(1, 1 << 30), kill_after)
        result["kills"] += rc == -9
        result["rounds"] += 1
        try:
            # 3 is a script step that could not be played (a popup in the way): the run ended, nothing failed.
            if rc not in (0, 3, -9):
                raise AssertionError(f"the play run failed with exit code {rc}")
            if not db.exists():
                continue  # killed before the store was made
            pd, _ = check_records(read_store(db))
            now = progress(pd)
            if went_back(best, now):
                raise AssertionError(f"progress went back from {best} to {now}")
            # The next start must succeed, must not reset what is stored, and grants what was paid.
            rc, err = run(binary, data, None, 1)
            if rc != 0:
                raise AssertionError(f"the next start failed with {rc}: {err[-500:]}")
            records = read_store(db)
            after = progress(check_records(records)[0])
            if went_back(now, after):
                raise AssertionError(f"the next start lost progress: {now} -> {after}")
            paid = check_purchases(records)
            if paid < paid_so_far:
                raise AssertionError(f"the store forgot payments: {paid_so_far} -> {paid}")
            paid_so_far = paid
            best = most(best, after)
            result["best"] = most(result["best"], best)
        except AssertionError as e:
            result["lost"] += 1
            result["messages"].append(f"{data.name} round {round_no} (killed after {kill_after:.2f} s): {e}")
    result["paid"] += paid_so_far
    out.append(result)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--rounds", type=int, default=20, help="killed runs in all")
    ap.add_argument("--jobs", type=int, default=1, help="players killed side by side, each on its own folder")
    ap.add_argument("--fresh-every", type=int, default=12, help="rounds per player before a new one starts")
    ap.add_argument("--binary", default=str(ROOT / "build/dev/wordgame"))
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--keep", action="store_true", help="keep the data folders")
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else int(time.time())
    rng = random.Random(seed)
    work = Path(tempfile.mkdtemp(prefix="killcheck-"))
    script = work / "play.txt"
    script.write_text(PLAY_SCRIPT)

    # One whole run, not killed, says how long a run lasts on this machine and build: kills fall anywhere in it.
    began = time.time()
    rc, err = run(args.binary, work / "calibration", script, 7)
    longest = max(2.0, time.time() - began)
    if rc not in (0, 3):
        print(f"killcheck: the game does not play: exit {rc}: {err[-500:]}")
        return 1
    print(f"killcheck: {args.rounds} rounds on {args.jobs} players at a time, seed {seed}, "
          f"a run lasts {longest:.1f} s, work {work}", flush=True)

    results = []
    threads = []
    per_job = [args.rounds // args.jobs + (i < args.rounds % args.jobs) for i in range(args.jobs)]
    for i, rounds in enumerate(per_job):
        folder = work / f"job-{i}"
        folder.mkdir()
        t = threading.Thread(target=worker, args=(args.binary, folder, script, rounds, args.fresh_every,
                                                   longest, rng.randrange(1 << 30), results))
        t.start()
        threads.append(t)
    for t in threads:
        t.join()

    kills = sum(r["kills"] for r in results)
    lost = sum(r["lost"] for r in results)
    paid = sum(r["paid"] for r in results)
    best = (0, 0, 0)
    for r in results:
        best = most(best, r["best"])
    for r in results:
        for m in r["messages"]:
            print(m)
    print(f"killcheck: {sum(r['rounds'] for r in results)} rounds, {kills} kills, {lost} with lost or corrupted "
          f"data; {paid} purchases paid, each granted once; reached level {best[0]}, word-stack level {best[1]}")
    if not args.keep:
        subprocess.run(["rm", "-rf", str(work)])
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
