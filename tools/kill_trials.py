#!/usr/bin/env python3
"""Kill trials: runs the real game headless while it digs and saves, kills it (SIGKILL) at a
random moment, then checks every file it left and starts it again on the same data.

  tools/kill_trials.py [--trials N] [--seed S] [--binary PATH] [--scenes sandbox,main] [--keep]

Each scene gets one data directory that lives through all its trials, so every trial starts
from what the previous kills left. A trial passes when, after the kill:
  - every save file (*.json) and its kept versions (.bak, .bak.N) are valid JSON;
  - every terrain chunk file (*.bin, with .bak / .prev) has its header, a payload of the size it
    names and a good CRC-32 (the format of engine/terrain/ChunkFile.h);
  - the preference store (prefs.sqlite with its -wal) passes SQLite's integrity check and reads;
  - every complete line of the analytics queue is a JSON object (the last may be cut short);
  - nothing was set aside as damaged (*.corrupt*);
  - the game starts again on that data, runs a few frames and exits 0 without a warning or an
    error in its log (so it loaded every file itself), but for "No saved ... found." (a kill
    before the first save).
Exit code 0 when every trial passed. Deterministic for a seed (the kill moments are drawn from
it; where in the run a kill lands still depends on the machine's speed).
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCRIPTS = {"sandbox": ROOT / "tools/kill_trials/sandbox.txt", "main": ROOT / "tools/kill_trials/main.txt"}
# Header bytes before the payload, by format version (engine/terrain/ChunkFile.h).
CHUNK_HEADER = {1: 32, 2: 36}
# A file and its kept versions: "<name>", "<name>.bak", "<name>.bak.N"; chunk files also "<name>.prev".
BACKUP = r"(\.bak(\.\d+)?|\.prev)?$"


def game_command(binary, scene, data_dir, extra):
    # One seed for every run: the sandbox keeps the digs of its own world only (one per seed).
    return [str(binary), "--headless", "--scene", scene, "--size", "640x360", "--seed", "1", "--data-dir",
            str(data_dir)] + extra


def check_chunk(path):
    b = path.read_bytes()
    if len(b) < 40 or b[:4] != b"LTCK":
        return "not a chunk file"
    version = struct.unpack_from("<I", b, 4)[0]
    if version not in CHUNK_HEADER:
        return f"format version {version}"
    compressed = struct.unpack_from("<I", b, 28)[0]
    if CHUNK_HEADER[version] + compressed + 4 != len(b):
        return f"payload of {compressed} bytes in a file of {len(b)}"
    if zlib.crc32(b[:-4]) != struct.unpack_from("<I", b, len(b) - 4)[0]:
        return "checksum mismatch"
    return None


def check_prefs(path):
    # On a copy, so that the check itself changes nothing (opening replays the write-ahead log).
    with tempfile.TemporaryDirectory() as tmp:
        for suffix in ("", "-wal", "-shm"):
            src = Path(str(path) + suffix)
            if src.exists():
                shutil.copy(src, Path(tmp) / ("prefs.sqlite" + suffix))
        try:
            db = sqlite3.connect(Path(tmp) / "prefs.sqlite")
            ok = db.execute("PRAGMA integrity_check").fetchone()[0]
            if ok != "ok":
                return f"integrity check: {ok}"
            for (name,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'"):
                db.execute(f'SELECT * FROM "{name}"').fetchall()
            db.close()
        except sqlite3.Error as e:
            return f"sqlite: {e}"
    return None


def check_event_queue(path):
    # Every complete line is a JSON object; a blank line is a separator (each start begins on a
    # line of its own); the last line may be cut short by the kill.
    data = path.read_bytes()
    lines = data.split(b"\n")
    complete = lines[:-1]  # after the last newline: a line cut short, or nothing
    for i, line in enumerate(complete):
        if not line.strip():
            continue
        try:
            if not isinstance(json.loads(line), dict):
                return f"line {i + 1} is not an object"
        except ValueError:
            return f"line {i + 1} is not JSON"
    return None


def check_files(data_dir):
    """Problems found in the files of data_dir, and the counts of the files checked."""
    problems, counts = [], {"json": 0, "chunks": 0, "prefs": 0, "queues": 0, "tmp": 0}
    for p in sorted(data_dir.rglob("*")):
        if not p.is_file():
            continue
        name = p.name
        rel = p.relative_to(data_dir)
        if ".corrupt" in name:
            problems.append(f"{rel}: set aside as damaged")
        elif re.search(r"\.json" + BACKUP, name):
            counts["json"] += 1
            try:
                json.loads(p.read_bytes())
            except ValueError as e:
                problems.append(f"{rel}: not JSON ({e})")
        elif re.search(r"\.bin" + BACKUP, name):
            counts["chunks"] += 1
            if (why := check_chunk(p)) is not None:
                problems.append(f"{rel}: {why}")
        elif name == "prefs.sqlite":
            counts["prefs"] += 1
            if (why := check_prefs(p)) is not None:
                problems.append(f"{rel}: {why}")
        elif name.endswith(".jsonl"):
            counts["queues"] += 1
            if (why := check_event_queue(p)) is not None:
                problems.append(f"{rel}: {why}")
        elif name.endswith(".tmp"):
            counts["tmp"] += 1  # a write the kill cut short; the renamed file is the one that counts
    return problems, counts


# Warnings that a kill may rightly leave: nothing saved yet (killed before the first save).
BENIGN = re.compile(r"^\[warning\] No saved .* found\.$")


def restart(binary, scene, data_dir):
    r = subprocess.run(game_command(binary, scene, data_dir, ["--frames", "5"]), capture_output=True, text=True,
                       timeout=120)
    problems = [] if r.returncode == 0 else [f"restart exited {r.returncode}"]
    for line in (r.stdout + r.stderr).splitlines():
        if (line.startswith("[warning]") or line.startswith("[error]")) and not BENIGN.match(line):
            problems.append(f"restart: {line}")
    return problems


def timed_run(binary, scene, data_dir):
    start = time.monotonic()
    subprocess.run(game_command(binary, scene, data_dir, ["--script", str(SCRIPTS[scene])]),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300, check=True)
    return time.monotonic() - start


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--trials", type=int, default=100, help="kills in all, shared out among the scenes")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--binary", type=Path, default=ROOT / "build/release/app/loam")
    ap.add_argument("--scenes", default="sandbox,main")
    ap.add_argument("--keep", action="store_true", help="keep the data directories (their paths are printed)")
    args = ap.parse_args()
    scenes = [s for s in args.scenes.split(",") if s]
    for s in scenes:
        if s not in SCRIPTS:
            sys.exit(f"kill trials: no script for scene '{s}'")
    rng = random.Random(args.seed)
    work = Path(tempfile.mkdtemp(prefix="loam-kill-"))
    failed, killed, trials = 0, 0, 0
    totals = {}
    try:
        # How long a whole run takes here: the kills are spread over it.
        length = {s: timed_run(args.binary, s, work / f"calibrate-{s}") for s in scenes}
        for i in range(args.trials):
            scene = scenes[i % len(scenes)]
            data = work / scene
            data.mkdir(exist_ok=True)
            delay = rng.uniform(0.0, length[scene])
            proc = subprocess.Popen(game_command(args.binary, scene, data, ["--script", str(SCRIPTS[scene])]),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(delay)
            was_running = proc.poll() is None
            if was_running:
                os.kill(proc.pid, signal.SIGKILL)
                killed += 1
            proc.wait()
            problems, counts = check_files(data)
            problems += restart(args.binary, scene, data)
            problems += check_files(data)[0]
            for k, v in counts.items():
                totals[k] = totals.get(k, 0) + v
            trials += 1
            state = f"killed at {delay:.3f} s" if was_running else "ran to its end"
            if problems:
                failed += 1
                print(f"trial {i + 1} ({scene}, {state}): FAILED")
                for p in problems:
                    print(f"    {p}")
            else:
                print(f"trial {i + 1} ({scene}, {state}): files good "
                      f"({counts['chunks']} chunk files, {counts['json']} JSON, {counts['prefs']} preference store, "
                      f"{counts['tmp']} cut-short .tmp)")
    finally:
        if args.keep:
            print(f"data kept in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)
    print(f"kill trials: {trials} run, {killed} killed mid-run, {failed} with problems; files checked: "
          + ", ".join(f"{v} {k}" for k, v in sorted(totals.items())))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
