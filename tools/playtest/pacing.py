#!/usr/bin/env python3
"""Plays fresh starts with the play-test's automatic player and prints the pacing: the purchases over time, the
longest waits for something to buy, when each carriage and world is bought, when the first train is complete, and
whether the run stayed healthy (errors, the longest stop, memory and scene objects once warm).

    tools/playtest/pacing.py [--playtest build/playtest] [--minutes 600] [--seeds 1 2 3] [--jobs 2] [--world 1]

Each seed is one run in its own temporary save; at most --jobs run at once, under nice. A run in world 1 starts
with the first tutorial, which the player follows; times are counted from the tutorial's end. A run in a later
world starts there with the tutorial done and the worlds up to it unlocked.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
from collections import Counter
from concurrent.futures import ThreadPoolExecutor

# The first stretch after the tutorial in which no wait for something to buy may be long.
EARLY_MINUTES = 30
LONGEST_EARLY_WAIT_MINUTES = 3
BUCKET_MINUTES = 10
# Memory and objects are judged from here on: the train has filled by then.
WARM_MINUTES = 60
# The player's warning for an offer it could not buy by taps, with the step that failed.
BLOCKED = re.compile(r"autoplay: could not buy (.+?) by taps \((.+)\); tried again")


def script(world, minutes, chunk=None):
    lines = []
    if world > 1:
        lines += ["set int GuideFirstCustomer 1", f"set int CurIndex_SAVE_KEY {world}"]
        lines += [f"set int WorldIsUnlock_SAVE_KEY_W{w} 1" for w in range(2, world + 1)]
    lines.append("start")
    played = 0.0
    while played < minutes:
        step = min(chunk or minutes, minutes - played)
        lines += [f"autoplay {step:g}", "report"]
        played += step
    return "\n".join(lines) + "\n"


def run_playtest(playtest, seed, text, deadline):
    """The answers of one play-test run; one still running at the deadline is stopped and answers what it had."""
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryFile(mode="w+") as logs:
        with subprocess.Popen(["nice", playtest, "--seed", str(seed)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=logs, text=True, env=env) as child:
            timer = threading.Timer(deadline, child.kill) if deadline else None
            if timer:
                timer.start()
            child.stdin.write(text)
            child.stdin.close()
            answers = [json.loads(line) for line in child.stdout if line.strip()]
            child.wait()
            if timer:
                timer.cancel()
        logs.seek(0)
        return answers, logs.read()


def play(playtest, seed, minutes, world, chunk, deadline):
    answers, logs = run_playtest(playtest, seed, script(world, minutes, chunk), deadline)
    failed = [answer for answer in answers if not answer.get("ok")]
    if failed:
        sys.exit(f"seed {seed}: {failed[0].get('error')}")
    # Each stretch of play is followed by a report; a stretch cut off by the deadline has neither.
    stretches = [(played, report) for played, report in zip(answers, answers[1:])
                 if "purchases" in played and "errors" in report]
    if not stretches:
        sys.exit(f"seed {seed}: no stretch of play finished\n{logs[-2000:]}")
    first = lambda field: next((p[field] for p, _ in stretches if p.get(field) is not None), None)
    report = stretches[-1][1]
    start = first("tutorial_done_at") or 0.0
    since = lambda at: None if at is None else at - start
    purchases = [dict(p, at=since(p["at"])) for played, _ in stretches for p in played["purchases"] if p["at"] >= start]
    missions = [dict(m, at=since(m["at"])) for played, _ in stretches for m in played["missions"]]
    return {"seed": seed, "world": world, "tutorial_s": first("tutorial_done_at"), "purchases": purchases,
            "missions": missions,
            "complete_at": since(first("complete_at")), "samples": [s for p, _ in stretches for s in p["samples"]],
            "errors": report["errors"], "departures": report["departures"], "longest_stop": report["longest_stop"],
            "seconds": report["seconds"] - start, "blocked": BLOCKED.findall(logs)}


def waits(purchases, until):
    """The gaps between purchases up to `until` seconds, from the start and including the one still open then."""
    times = [0.0] + [p["at"] for p in purchases if p["at"] <= until] + [until]
    return [later - earlier for earlier, later in zip(times, times[1:])]


def minutes(seconds):
    return "-" if seconds is None else f"{seconds / 60:.1f}"


def warm_spread(samples, field):
    """The lowest and highest value of a sample field once the run is warm."""
    warm = [s[field] for s in samples if s["at"] >= WARM_MINUTES * 60] or [samples[-1][field]]
    return f"{min(warm)}-{max(warm)}"


def summary(run):
    purchases = run["purchases"]
    worlds = {p["what"]: p["at"] for p in purchases if p["what"].startswith("world ")}
    carriages = [(p["what"].split()[1], p["at"]) for p in purchases if p["what"].startswith("carriage ")]
    early = waits(purchases, min(EARLY_MINUTES * 60, run["seconds"]))
    longest = max(early) if early else None
    return {
        "seed": run["seed"],
        "world": run["world"],
        "tutorial (min)": minutes(run["tutorial_s"]),
        "bought": len(purchases),
        "missions": len(run["missions"]),
        "mission coins": round(sum(m["coins"] for m in run["missions"])),
        "longest early wait (min)": minutes(longest),
        "early ok": longest is not None and longest <= LONGEST_EARLY_WAIT_MINUTES * 60,
        "carriages (min)": ", ".join(f"{what}: {minutes(at)}" for what, at in carriages),
        "worlds (min)": ", ".join(f"{w.split()[1]}: {minutes(t)}" for w, t in worlds.items()),
        "train complete (min)": minutes(run["complete_at"]),
        "departures": run["departures"],
        "longest stop (s)": round(run["longest_stop"]),
        "warm rss (MB)": warm_spread(run["samples"], "rss_mb"),
        "warm objects": warm_spread(run["samples"], "objects"),
        "not bought by taps": len(run["blocked"]),
        "failed steps": dict(Counter(step for _, step in run["blocked"]).most_common()),
        "errors": len(run["errors"]),
    }


def curve(run, total_minutes):
    """Purchases and coins spent per bucket of play."""
    rows = []
    for start in range(0, int(total_minutes), BUCKET_MINUTES):
        inside = [p for p in run["purchases"] if start * 60 <= p["at"] < (start + BUCKET_MINUTES) * 60]
        rows.append((start, len(inside), sum(p["cost"] for p in inside)))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--playtest", default="build/playtest")
    parser.add_argument("--minutes", type=float, default=600)
    parser.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3])
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--world", type=int, default=1, choices=range(1, 10), help="the world played in")
    parser.add_argument("--chunk", type=float,
                        help="minutes of play between reports (default: the whole run); the automatic player starts "
                             "afresh at each, without its memory of income, while the game goes on")
    parser.add_argument("--deadline", type=float, help="real minutes after which a run answers what it has played")
    parser.add_argument("--json", help="also write every run's purchases to this file")
    args = parser.parse_args()

    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        deadline = args.deadline * 60 if args.deadline else None
        runs = list(pool.map(lambda seed: play(args.playtest, seed, args.minutes, args.world, args.chunk, deadline),
                             args.seeds))
    if args.json:
        with open(args.json, "w", encoding="utf-8") as out:
            json.dump(runs, out, indent=1)

    for run in runs:
        print(json.dumps(summary(run)))
    print(f"\npurchases per {BUCKET_MINUTES} minutes (seed {runs[0]['seed']}): start, count, coins")
    for start, count, spent in curve(runs[0], args.minutes):
        print(f"{start:5d} {count:4d} {spent:14.0f}")


if __name__ == "__main__":
    main()
