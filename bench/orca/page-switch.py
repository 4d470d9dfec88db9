"""Times how long the page's name takes to be spoken after a key switches the page on the tab
strip: page-switch.py HEARD PROGRAM LABEL [REPEATS]. Run under orca-session, with the focus
on the tab strip once the program's window is up. Prints each delay and their median."""
import os
import statistics
import subprocess
import sys
import time

heard_file, program, label = sys.argv[1], sys.argv[2], sys.argv[3]
repeats = int(sys.argv[4]) if len(sys.argv) > 4 else 10


def lines():
    with open(heard_file, encoding="utf-8", errors="replace") as f:
        return [line.strip() for line in f if line.strip()]


def wait_for(text, since, limit=20.0):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if any(text in line for line in lines()[since:]):
            return time.monotonic()
        time.sleep(0.005)
    return None


def settle(seconds=1.0):
    size, still = os.path.getsize(heard_file), time.monotonic()
    while time.monotonic() - still < seconds:
        time.sleep(0.05)
        if os.path.getsize(heard_file) != size:
            size, still = os.path.getsize(heard_file), time.monotonic()


running = subprocess.Popen([program])
if wait_for("Great Dane page tab", 0, 30) is None:
    running.kill()
    sys.exit(f"{label}: the tab strip was never heard")
delays = []
for i in range(repeats):
    key, page = ("Right", "Russian Blue") if i % 2 == 0 else ("Left", "Great Dane")
    settle()
    since = len(lines())
    pressed = time.monotonic()
    subprocess.run(["xdotool", "key", key], check=True)
    heard = wait_for(f"{page} page tab", since)
    if heard is None:
        print(f"{label}: {page} not heard after {key}")
        continue
    delays.append(heard - pressed)
running.terminate()
running.wait()
print(f"{label}: " + " ".join(f"{d:.2f}" for d in delays))
print(f"{label}: median {statistics.median(delays):.2f} s of {len(delays)}")
