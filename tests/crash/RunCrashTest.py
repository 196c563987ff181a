#!/usr/bin/env python3
"""Kills the game at random moments while it writes, and checks that nothing acknowledged is lost.

Each run starts the game headless on one data folder with a script that keeps writing profile
values, buying a car (price, ownership and quest count in one transaction) and putting pictures
into the data folder, printing "ack N" after each of these steps has returned. The game is killed
with SIGKILL at a random moment, then started again with a script that dumps what it finds. That
must be the state after the last acknowledged step or after the one following it (which may have
landed just before the kill), with the purchase whole or not at all; the store must open without
damage and every PNG in the folder must decode and be one of the pictures written.

usage: RunCrashTest.py EXE WORK [RUNS] [SEED]
"""
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import time
import zlib

SIDE = 384  # noise pictures: large enough that a torn write would show
PRICE = 60000  # the Scirocco


def png_bytes(seed):
    """An RGB noise picture (incompressible, so the file is about as large as its pixels)."""
    rng = random.Random(seed)
    rows = b"".join(b"\x00" + rng.randbytes(SIDE * 3) for _ in range(SIDE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIDE, SIDE, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 1)) + chunk(b"IEND", b""))


def png_decodes(data):
    """True when data is a whole 8-bit PNG: signature, every chunk's CRC, pixels of the size its
    header gives (filter bytes included)."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return False
    at, idat, ihdr, ended = 8, b"", None, False
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length or struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0] != zlib.crc32(kind + body):
            return False
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            ended = True
        at += 12 + length
    if not ended or not ihdr:
        return False
    width, height, depth, color = ihdr[:4]
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(color)
    try:
        pixels = zlib.decompress(idat)
    except zlib.error:
        return False
    return channels is not None and depth == 8 and len(pixels) == height * (1 + width * channels)


class Steps:
    """The steps of one run: each a set of values that lands whole, acknowledged by "ack N"."""

    def __init__(self):
        self.lines, self.changes = [], []

    def add(self, lines, change):
        self.lines += lines + ["print ack %d" % len(self.changes)]
        self.changes.append(change)


def run_script(run, start, pictures, rng):
    """The script of one run and its steps. start is the state the run begins from."""
    steps = Steps()
    head = ["pref set bool StartMoney true", "pref set bool BoyamaBaslangic true",
            "pref set bool CharacterSelected true", "scene Garage", "press Start",
            # Scirocco stands at the back wall, left.
            "place GarageHuman -9 0.05 2", "stick 0 1", "wait 0.6", "stick 0 0", "frames 2"]
    quest = start.get("QuestBuyCarCount", 0)
    for i in range(1, 400):
        v = run * 10000 + i
        steps.add(["pref set int CrashCounter %d" % v], {"CrashCounter": v})
        steps.add(['pref set string CrashNote "note %d"' % v], {"CrashNote": "note %d" % v})
        if i % 3 == 0:
            name, picture = "Photo%d.png" % (i % 4), rng.randrange(len(pictures))
            steps.add(["file put %s %s" % (name, pictures[picture])], {"file " + name: picture})
        if i % 4 == 0:
            money = PRICE + v
            steps.add(["pref set int Money %d" % money], {"Money": money})
            steps.add(["pref set bool Scirocco_withDoor false"], {"Scirocco_withDoor": 0})
            steps.add(["press LookCar_Button", "press BuyCar_Button"],
                      {"Money": v, "Scirocco_withDoor": 1, "QuestBuyCarCount": quest + 1})
            steps.lines.append("press CloseCar_Button")
            quest += 1
    return head + steps.lines, steps.changes


def found_state(exe, data, work, names):
    """What a fresh start of the game finds: the tracked profile values and files."""
    script = os.path.join(work, "dump.tvs")
    with open(script, "w") as f:
        f.write("dump found.json\n")
    subprocess.run([exe, "--headless", "--data-dir", data, "--script", script], cwd=work, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    with open(os.path.join(work, "found.json")) as f:
        dump = json.load(f)
    state = {k: dump["prefs"][k]["value"] for k in names if k in dump["prefs"]}
    return state, dump["files"]


def check(state_before, changes, acked, found, data, pictures):
    """None when found is the state after the last acknowledged step or the next one; else why not."""
    candidates = []
    for last in (acked, acked + 1):
        state = dict(state_before)
        for change in changes[:last + 1]:
            state.update(change)
        candidates.append(state)
    for name in sorted(os.listdir(data)):
        if ".corrupt-" in name:
            return "the store was damaged (%s)" % name
        if name.endswith(".png"):
            with open(os.path.join(data, name), "rb") as f:
                data_bytes = f.read()
            if not png_decodes(data_bytes):
                return "%s does not decode" % name
            found["file " + name] = next((k for k, p in enumerate(pictures) if p == data_bytes), "another picture")
    for state in candidates:
        if all(found.get(k) == v for k, v in state.items()):
            return None
    return "found %s, expected %s" % (found, " or ".join(map(str, candidates)))


def main():
    exe, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    rng = random.Random(seed)
    shutil.rmtree(work, ignore_errors=True)
    data = os.path.join(work, "data")
    os.makedirs(data)
    picture_files, picture_bytes = [], []
    for k in range(2):
        path = os.path.join(work, "picture%d.png" % k)
        picture_bytes.append(png_bytes(k))
        with open(path, "wb") as f:
            f.write(picture_bytes[-1])
        picture_files.append(path)

    state, kills, steps_acked = {}, 0, 0
    for run in range(1, runs + 1):
        lines, changes = run_script(run, state, picture_files, rng)
        script = os.path.join(work, "run.tvs")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        game = subprocess.Popen([exe, "--headless", "--seed", str(run), "--data-dir", data, "--script", script],
                                cwd=work, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.05, 0.6))
        game.send_signal(signal.SIGKILL)
        out = game.communicate()[0].decode(errors="replace").split("\n")
        if game.returncode != -signal.SIGKILL:
            print("run %d: the game ended (status %d) before the kill" % (run, game.returncode), file=sys.stderr)
            return 1
        kills += 1
        # The last line may be cut by the kill; only whole lines count.
        acks = [int(line.split()[1]) for line in out[:-1] if line.startswith("ack ")]
        acked = acks[-1] if acks else -1
        steps_acked += acked + 1
        names = {k for change in changes for k in change if not k.startswith("file ")} | set(state)
        try:
            found, _ = found_state(exe, data, work, names)
        except (subprocess.SubprocessError, OSError, ValueError, KeyError) as e:
            print("run %d: the game could not start again after the kill: %s" % (run, e), file=sys.stderr)
            return 1
        problem = check(state, changes, acked, found, data, picture_bytes)
        if problem:
            print("run %d (killed after step %d acknowledged): %s" % (run, acked, problem), file=sys.stderr)
            return 1
        state = found
    print("crash test: %d kills, %d acknowledged steps, nothing lost" % (kills, steps_acked))
    return 0


if __name__ == "__main__":
    sys.exit(main())
