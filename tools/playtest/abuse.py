#!/usr/bin/env python3
"""Rough handling of the game through the play-test: random input with absences and restarts, and kills.

    tools/playtest/abuse.py monkey [--playtest build/playtest] [--seeds 1 2 3] [--inputs 100000] [--jobs 3]
    tools/playtest/abuse.py kills  [--playtest build/playtest] [--kills 200] [--seed 1]

monkey: each seed is one save, played by `monkey` in chunks, with absences of seconds to years and quits and starts
among them. After each chunk no wallet may be negative; at the end a plain player (`autoplay`) must get the train to
leave its station again. A crash, a sanitizer report or an error line fails the seed.

kills: one save played by `autoplay` and killed (SIGKILL) at a random moment, again and again. After each kill the
next start must work with no error and no file set aside as damaged, no wallet may be negative, and the purchases
of all but the last minute of play must still be there.

Exits 1 with the failures listed; each names the seed, so that `--seeds N` repeats it.
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
WORLDS = range(1, 10)
WALLET_KEYS = ["Gold"] + [f"Gold_W{world}" for world in WORLDS if world > 1] + ["Diamond"]
# Saved levels and unlocks: they only grow while a plain player plays, so their sum measures progress.
PROGRESS_PREFIXES = ("CARRIAGE_UPGRADE_LEVEL_KEY_", "CARRIAGE_UNLCOK_KEY_", "RewardPlusLv_SAVE_KEY",
                     "HasUnlockClearNum_SAVE_KEY", "WorldIsUnlock_SAVE_KEY_W")
# Absences: a minute, two hours, three days, two years; and the clock set back by a day.
ABSENCES = [60, 7200, 3 * 86400, 2 * 365 * 86400, -86400]
SETTLE_MINUTES = 8  # the longest a plain player may wait for the train to leave after the monkey
# What the game is doing when it is killed: playing, changing between the first two worlds by the map, saving (the
# focus lost for the absence).
# Each with the game seconds it runs at most.
CHUNK_MINUTES = 0.5
KILLED_STEPS = [
    {"lines": [f"autoplay {CHUNK_MINUTES}"], "seconds": CHUNK_MINUTES * 60},
    {"lines": [f"autoplay {CHUNK_MINUTES}"], "seconds": CHUNK_MINUTES * 60},
    {"lines": ["tap btnMap", "wait 0.5", "tap Map_Blue(Clone)/btnOpening", "wait 5", f"autoplay {CHUNK_MINUTES}"],
     "seconds": 6 + CHUNK_MINUTES * 60},
    {"lines": ["away 30", f"autoplay {CHUNK_MINUTES}"], "seconds": 1 + CHUNK_MINUTES * 60},
]
MOST_LOST_SECONDS = 60
TUTORIAL_DONE = "set int GuideFirstCustomer 1"


class Crash(Exception):
    pass


class Playtest:
    """One play-test process, asked one command at a time."""

    def __init__(self, binary, data_dir, seed, log):
        self.log = log
        self.process = subprocess.Popen([binary, "--data-dir", data_dir, "--seed", str(seed)], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=log, text=True, env=ENV)

    def ask(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            raise Crash(f"the play-test died on '{line}' (exit {self.process.wait()})")
        answer = json.loads(answer)
        if not answer["ok"]:
            raise Crash(f"'{line}' failed: {answer['error']}")
        return answer

    def send(self, line):
        """Sends a command without waiting for its answer."""
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def close(self):
        self.process.stdin.close()
        status = self.process.wait()
        if status != 0:
            raise Crash(f"the play-test exited {status}")

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()


def wallet_problems(playtest):
    problems = []
    for key in WALLET_KEYS:
        value = playtest.ask(f"get {key}")["value"]
        if value is not None and float(value) < 0:
            problems.append(f"{key} is {value}")
    return problems


def check_report(report, what):
    if report["errors"]:
        raise Crash(f"{what}: errors logged: {report['errors'][:5]}")


def monkey_seed(binary, seed, inputs, chunk):
    data_dir = tempfile.mkdtemp(prefix=f"monkey-{seed}-")
    log_path = data_dir + ".log"
    pick = random.Random(seed)
    done = 0
    try:
        with open(log_path, "w") as log:
            playtest = Playtest(binary, data_dir, seed, log)
            # Half the seeds start past the first tutorial, so that the monkey reaches the whole game.
            if seed % 2 == 0:
                playtest.ask(TUTORIAL_DONE)
            playtest.ask("start")
            while done < inputs:
                count = min(chunk, inputs - done)
                done += playtest.ask(f"monkey {count}")["inputs"]
                problems = wallet_problems(playtest)
                if problems:
                    raise Crash(f"after {done} inputs: {problems}")
                roll = pick.random()
                if roll < 0.15:
                    playtest.ask(f"away {pick.choice(ABSENCES)}")
                elif roll < 0.25:
                    check_report(playtest.ask("report"), f"before a quit after {done} inputs")
                    playtest.ask("quit")
                    if pick.random() < 0.5:
                        playtest.ask(f"away {pick.choice(ABSENCES)}")
                    playtest.ask("start")
            check_report(playtest.ask("report"), f"after {done} inputs")
            # A fresh start, then a plain player: the train must still leave its station. The plain player
            # cannot yet follow the first tutorial's taps on the worn carriage, so it counts as done.
            playtest.ask("quit")
            playtest.ask(TUTORIAL_DONE)
            playtest.ask("start")
            for _ in range(SETTLE_MINUTES):
                playtest.ask("autoplay 1")
                report = playtest.ask("report")
                check_report(report, "while the plain player played")
                if report["departures"] >= 1:
                    break
            else:
                raise Crash(f"the train did not leave in {SETTLE_MINUTES} minutes of plain play (longest stop "
                            f"{report['longest_stop']:.0f} s)")
            playtest.close()
        shutil.rmtree(data_dir, ignore_errors=True)
        os.remove(log_path)
        return seed, done, None
    except Crash as crash:
        return seed, done, f"{crash}; save in {data_dir}, log in {log_path}"


def read_save(data_dir):
    """The saved values as another program finds them after a kill, read from a copy so that the game's own
    recovery is what the next start meets."""
    with tempfile.TemporaryDirectory() as copy:
        for name in os.listdir(data_dir):
            if name.startswith("save.db") and not name.startswith("save.db.bak"):
                shutil.copy(os.path.join(data_dir, name), copy)
        if not os.path.exists(os.path.join(copy, "save.db")):
            return {}
        db = sqlite3.connect(os.path.join(copy, "save.db"))
        values = dict(db.execute("SELECT key, value FROM kv"))
        db.close()
        return values


def progress(values):
    return sum(int(value) for key, value in values.items()
               if key.startswith(PROGRESS_PREFIXES) and isinstance(value, int))


def memory_progress(playtest, keys):
    values = {key: playtest.ask(f"get {key}")["value"] for key in keys}
    return progress(values)


def kills(binary, count, seed, keep):
    data_dir = tempfile.mkdtemp(prefix="kills-")
    log_path = data_dir + ".log"
    pick = random.Random(seed)
    failures = []
    chunk_seconds = 0.5  # a first guess at the real time one chunk of play takes, learnt as it goes
    with open(log_path, "w") as log:
        # The plain player cannot yet follow the first tutorial's taps on the worn carriage.
        first = Playtest(binary, data_dir, seed, log)
        first.ask(TUTORIAL_DONE)
        first.ask("set int WorldIsUnlock_SAVE_KEY_W2 1")  # so that the player can change worlds
        first.close()
        for kill in range(count):
            try:
                playtest = Playtest(binary, data_dir, seed * 1000 + kill, log)
                before = read_save(data_dir)
                damaged = [name for name in os.listdir(data_dir) if ".damaged-" in name]
                playtest.ask("start")
                playtest.ask("wait 2")
                check_report(playtest.ask("report"), f"start after kill {kill}")
                new_damage = [name for name in os.listdir(data_dir) if ".damaged-" in name and name not in damaged]
                if new_damage:
                    raise Crash(f"start after kill {kill} found damage: {new_damage}")
                problems = wallet_problems(playtest)
                if problems:
                    raise Crash(f"after kill {kill}: {problems}")
                # Whole chunks of play, each followed by the purchases held in memory, then a kill in the next.
                keys = [key for key in before if key.startswith(PROGRESS_PREFIXES)]
                marks = []  # (game seconds, progress held in memory)
                for _ in range(pick.randint(1, 3)):
                    began = time.monotonic()
                    playtest.ask(f"autoplay {CHUNK_MINUTES}")
                    chunk_seconds = 0.7 * chunk_seconds + 0.3 * (time.monotonic() - began)
                    keys = sorted(set(keys) | {key for key in read_save(data_dir) if key.startswith(PROGRESS_PREFIXES)})
                    marks.append((playtest.ask("report")["seconds"], memory_progress(playtest, keys)))
                # The kill falls in play (purchases among it), in a change of world or in a save.
                step = pick.choice(KILLED_STEPS)
                for line in step["lines"]:
                    playtest.send(line)
                time.sleep(pick.uniform(0, 1.5 * chunk_seconds))
                playtest.kill()
                # All that was held a minute before the latest moment of the kill must be on disk.
                kept = progress(read_save(data_dir))
                if os.environ.get("ABUSE_VERBOSE"):
                    print(kill, marks, kept, read_save(data_dir).get("CurIndex_SAVE_KEY"), file=sys.stderr)
                latest = marks[-1][0] + step["seconds"]
                due = [held for at, held in marks if at <= latest - MOST_LOST_SECONDS]
                if due and kept < due[-1]:
                    raise Crash(f"kill {kill} lost more than the last minute: progress {kept} on disk, "
                                f"{due[-1]} a minute before the kill")
            except Crash as crash:
                failures.append(f"kill {kill} (seed {seed}): {crash}")
                try:
                    playtest.kill()
                except Exception:
                    pass
                if len(failures) >= 5:
                    break
        # The last start must work too.
        try:
            playtest = Playtest(binary, data_dir, seed, log)
            playtest.ask("start")
            playtest.ask("wait 2")
            check_report(playtest.ask("report"), "the last start")
            playtest.close()
        except Crash as crash:
            failures.append(f"the last start: {crash}")
    final = progress(read_save(data_dir))
    if failures or keep:
        print(f"save in {data_dir}, log in {log_path}", file=sys.stderr)
    else:
        shutil.rmtree(data_dir, ignore_errors=True)
        os.remove(log_path)
    return final, failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=["monkey", "kills"])
    parser.add_argument("--playtest", default="build/playtest")
    parser.add_argument("--seeds", type=int, nargs="+", default=[1])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--inputs", type=int, default=2000, help="monkey inputs a seed")
    parser.add_argument("--chunk", type=int, default=500, help="monkey inputs between checks")
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--kills", type=int, default=10)
    parser.add_argument("--keep", action="store_true", help="keep the save and log of a passing run")
    args = parser.parse_args()

    if args.what == "monkey":
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            runs = list(pool.map(lambda seed: monkey_seed(args.playtest, seed, args.inputs, args.chunk), args.seeds))
        failed = False
        for seed, done, failure in runs:
            print(f"seed {seed}: {done} inputs, {failure or 'ok'}")
            failed |= failure is not None
        sys.exit(1 if failed else 0)

    began = time.monotonic()
    final, failures = kills(args.playtest, args.kills, args.seed, args.keep)
    print(f"{args.kills} kills in {time.monotonic() - began:.0f} s, progress {final} at the end")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
