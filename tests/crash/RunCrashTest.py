#!/usr/bin/env python3
"""Kills the game at random moments while it writes, and checks that nothing acknowledged is lost.

Each run starts the game headless on one data folder with a script that keeps writing profile
values, buying a car (price, ownership and quest count in one transaction), putting pictures into
the data folder and painting the car's body through the paint screen, printing "ack N" after each
of these steps has returned. A painting counts as saved when SAVE has closed the paint screen:
the script runner finishes the game's pending writes (the file, then the profile flag marking the
car's texture as saved) before each line, so the next line prints the painting as the game reads it
back from the folder (`image`). The game is killed with SIGKILL at a random moment, then started
again with a script that dumps what it finds. That must be the state after the last acknowledged
step or after the one following it (which may have landed just before the kill), with the
purchase whole or not at all and the painting the last one acknowledged (or, when the kill came
during the next save, a new one, never an older one); the store must open without damage and
every PNG in the folder must decode with the game's own reader and be one of the pictures written.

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
import threading
import time
import zlib

SIDE = 384  # noise pictures: large enough that a torn write would show
PRICE = 60000  # the Scirocco
WIDTH, HEIGHT = 640, 360  # the screen the run draws: small, so a painting's frames are quick
PAINTING = "Scirocco_withDoor_Texture.png"
# Set by the game once the painting's file is written; the garage loads the file only when it is.
PAINT_FLAG = "Scirocco_withDoor_Texture"
NEW_PAINTING = "a painting not acknowledged before"
# The kill comes within this many seconds after the game's start-up (the garage up, about a second
# here, more on a loaded or small machine); a painting takes a few tenths.
STEPS_FOR = 4.0


def png_bytes(seed):
    """An RGB noise picture (incompressible, so the file is about as large as its pixels)."""
    rng = random.Random(seed)
    rows = b"".join(b"\x00" + rng.randbytes(SIDE * 3) for _ in range(SIDE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIDE, SIDE, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 1)) + chunk(b"IEND", b""))


class Output:
    """A run's standard output, read as it comes: its lines and when the first step was acknowledged."""

    def __init__(self, game):
        self.lines, self.first_ack, self.started = [], None, time.monotonic()
        self.reader = threading.Thread(target=self.read, args=(game.stdout,), daemon=True)
        self.reader.start()

    def read(self, stream):
        for line in iter(stream.readline, b""):
            if self.first_ack is None and line.startswith(b"ack "):
                self.first_ack = time.monotonic() - self.started
            self.lines.append(line)

    def whole_lines(self):
        """The lines the game ended; the last one may be cut by the kill."""
        self.reader.join()
        return [line.decode(errors="replace").rstrip("\n") for line in self.lines if line.endswith(b"\n")]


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
        if i % 2 == 1:
            # A dab on the body where the car view shows it, saved; the game reads it back.
            x, y = rng.randrange(WIDTH // 2 - 60, WIDTH // 2 + 60), rng.randrange(HEIGHT // 2 - 40, HEIGHT // 2 + 40)
            steps.add(["press LookCar_Button", "frames 20", "pref set int PMoney 1000", "press Paint_Button",
                       "frames 2", "tap %d %d" % (x, y), "press Save",
                       "image " + PAINTING],
                      {PAINTING: NEW_PAINTING, PAINT_FLAG: 1})
            steps.lines.append("press CloseCar_Button")
        if i % 4 == 0:
            money = PRICE + v
            steps.add(["pref set int Money %d" % money], {"Money": money})
            steps.add(["pref set bool Scirocco_withDoor false"], {"Scirocco_withDoor": 0})
            steps.add(["press LookCar_Button", "press BuyCar_Button"],
                      {"Money": v, "Scirocco_withDoor": 1, "QuestBuyCarCount": quest + 1})
            steps.lines.append("press CloseCar_Button")
            quest += 1
    return head + steps.lines, steps.changes


def images(exe, data, work, names, first=()):
    """What the game's own reader finds in the pictures names: name -> "WxH HASH" or "undecodable".
    The script runs the lines first before it."""
    script = os.path.join(work, "images.tvs")
    with open(script, "w") as f:
        f.write("".join(line + "\n" for line in first) + "".join("image %s\n" % n for n in names))
    out = subprocess.run([exe, "--headless", "--data-dir", data, "--script", script], cwd=work, check=True,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60).stdout
    return image_lines(out.decode(errors="replace").split("\n"))


def image_lines(lines):
    return {w[1]: " ".join(w[2:]) for w in (line.split() for line in lines) if len(w) >= 3 and w[0] == "image"}


def found_state(exe, data, work, names):
    """What a fresh start of the game finds: the tracked profile values and the pictures."""
    read = images(exe, data, work, sorted(n for n in os.listdir(data) if n.endswith(".png")), ["dump found.json"])
    with open(os.path.join(work, "found.json")) as f:
        dump = json.load(f)
    return {k: dump["prefs"][k]["value"] for k in names if k in dump["prefs"]}, read


def check(state_before, changes, acked, found, read, data, pictures, paintings):
    """None when found is the state after the last acknowledged step or the next one; else why not.
    read: what the game's reader makes of each PNG; paintings: every painting acknowledged so far."""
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
            if read.get(name, "undecodable") == "undecodable":
                return "%s does not decode" % name
            if name == PAINTING:
                found[name] = read[name]
                continue
            with open(os.path.join(data, name), "rb") as f:
                data_bytes = f.read()
            found["file " + name] = next((k for k, p in enumerate(pictures) if p == data_bytes), "another picture")
    for state in candidates:
        want = state.get(PAINTING)
        if want == NEW_PAINTING:  # saved just before the kill: a painting not acknowledged before
            got = found.get(PAINTING)
            if got is None or got in paintings[:-1]:
                continue
            state = dict(state, **{PAINTING: got})
        if all(found.get(k) == v for k, v in state.items()):
            return None
    return "found %s, expected %s" % (found, " or ".join(map(str, candidates)))


def reader_tells_torn(exe, work, picture):
    """The check on pictures can fail: the game's reader refuses a picture cut short."""
    probe = os.path.join(work, "probe")
    os.makedirs(probe)
    with open(os.path.join(probe, "Whole.png"), "wb") as f:
        f.write(picture)
    with open(os.path.join(probe, "Torn.png"), "wb") as f:
        f.write(picture[:len(picture) // 2])
    read = images(exe, probe, work, ["Whole.png", "Torn.png"])
    shutil.rmtree(probe)
    return read.get("Whole.png", "undecodable") != "undecodable" and read.get("Torn.png") == "undecodable"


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
    if not reader_tells_torn(exe, work, picture_bytes[0]):
        print("the game's reader does not tell a torn picture from a whole one", file=sys.stderr)
        return 1

    state, kills, steps_acked, paints_acked, paintings = {}, 0, 0, 0, []
    start_up = 1.0  # seconds until the first acknowledgement: the longest seen so far
    for run in range(1, runs + 1):
        lines, changes = run_script(run, state, picture_files, rng)
        script = os.path.join(work, "run.tvs")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        # Drawn for real (small), so that each painting differs from the last.
        game = subprocess.Popen([exe, "--headless", "--render", "--size", "%dx%d" % (WIDTH, HEIGHT), "--seed",
                                 str(run), "--data-dir", data, "--script", script],
                                cwd=work, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        out = Output(game)
        time.sleep(rng.uniform(0.2, start_up + STEPS_FOR))
        game.send_signal(signal.SIGKILL)
        game.wait()
        whole = out.whole_lines()
        if game.returncode != -signal.SIGKILL:
            print("run %d: the game ended (status %d) before the kill" % (run, game.returncode), file=sys.stderr)
            return 1
        kills += 1
        if out.first_ack is not None:
            start_up = max(start_up, out.first_ack)
        acks = [int(line.split()[1]) for line in whole if line.startswith("ack ")]
        acked = acks[-1] if acks else -1
        steps_acked += acked + 1
        # The paintings acknowledged, in order: the image line before each paint step's ack.
        painted = [image_lines([line])[PAINTING] for line in whole if line.startswith("image ")]
        painted = painted[:sum(1 for c in changes[:acked + 1] if PAINTING in c)]
        paints_acked += len(painted)
        paintings += painted
        for k, change in enumerate(c for c in changes[:acked + 1] if PAINTING in c):
            change[PAINTING] = painted[k]
        names = {k for change in changes for k in change if not k.startswith("file ")} | set(state)
        try:
            found, read = found_state(exe, data, work, names)
        except (subprocess.SubprocessError, OSError, ValueError, KeyError) as e:
            print("run %d: the game could not start again after the kill: %s" % (run, e), file=sys.stderr)
            return 1
        problem = check(state, changes, acked, found, read, data, picture_bytes, paintings)
        if problem:
            print("run %d (killed after step %d acknowledged): %s" % (run, acked, problem), file=sys.stderr)
            return 1
        state = found
    print("crash test: %d kills, %d acknowledged steps (%d paintings saved), nothing lost" % (
        kills, steps_acked, paints_acked))
    return 0


if __name__ == "__main__":
    sys.exit(main())
