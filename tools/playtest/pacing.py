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
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# The first stretch after the tutorial in which no wait for something to buy may be long.
EARLY_MINUTES = 30
LONGEST_EARLY_WAIT_MINUTES = 3
BUCKET_MINUTES = 10
# Memory and objects are judged from here on: the train has filled by then.
WARM_MINUTES = 60
BLOCKED = "autoplay: could not buy"


def script(world, minutes):
    lines = []
    if world > 1:
        lines += ["set int GuideFirstCustomer 1", f"set int CurIndex_SAVE_KEY {world}"]
        lines += [f"set int WorldIsUnlock_SAVE_KEY_W{w} 1" for w in range(2, world + 1)]
    lines += ["start", f"autoplay {minutes}", "report"]
    return "\n".join(lines) + "\n"


def play(playtest, seed, minutes, world):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    done = subprocess.run(["nice", playtest, "--seed", str(seed)], input=script(world, minutes), capture_output=True,
                          text=True, env=env, check=False)
    answers = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    failed = [answer for answer in answers if not answer.get("ok")]
    if failed or not answers:
        sys.exit(f"seed {seed}: {failed[0].get('error') if failed else done.stderr[-2000:]}")
    played = next(answer for answer in answers if "purchases" in answer)
    report = answers[-1]
    start = played.get("tutorial_done_at") or 0.0
    since = lambda at: None if at is None else at - start
    return {"seed": seed, "world": world, "tutorial_s": played.get("tutorial_done_at"),
            "purchases": [dict(p, at=since(p["at"])) for p in played["purchases"] if p["at"] >= start],
            "complete_at": since(played.get("complete_at")), "samples": played["samples"],
            "errors": report["errors"], "departures": report["departures"], "longest_stop": report["longest_stop"],
            "seconds": report["seconds"] - start, "blocked": done.stderr.count(BLOCKED)}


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
        "longest early wait (min)": minutes(longest),
        "early ok": longest is not None and longest <= LONGEST_EARLY_WAIT_MINUTES * 60,
        "carriages (min)": ", ".join(f"{what}: {minutes(at)}" for what, at in carriages),
        "worlds (min)": ", ".join(f"{w.split()[1]}: {minutes(t)}" for w, t in worlds.items()),
        "train complete (min)": minutes(run["complete_at"]),
        "departures": run["departures"],
        "longest stop (s)": round(run["longest_stop"]),
        "warm rss (MB)": warm_spread(run["samples"], "rss_mb"),
        "warm objects": warm_spread(run["samples"], "objects"),
        "not bought by taps": run["blocked"],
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
    parser.add_argument("--json", help="also write every run's purchases to this file")
    args = parser.parse_args()

    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = list(pool.map(lambda seed: play(args.playtest, seed, args.minutes, args.world), args.seeds))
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
