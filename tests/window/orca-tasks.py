"""Works the running program with keys only while Orca listens, and checks what was heard; see
orca.sh. Each task is keys and the utterances expected after them, in order:
orca-tasks.py HEARD FURLOOM, in the folder that holds bodyparts."""
import os
import re
import subprocess
import sys
import time

heard_file = sys.argv[1]
failed = False
# FURLOOM_ORCA_SESSION names a file that gets each task's keys and what was heard after them.
session_file = os.environ.get("FURLOOM_ORCA_SESSION")
session = []
program = subprocess.Popen([sys.argv[2]])


def lines():
    with open(heard_file, encoding="utf-8", errors="replace") as f:
        return [line.strip() for line in f if line.strip()]


def quiet(seconds=0.35, limit=10):
    """Waits until nothing more has been said for a while."""
    end = time.time() + limit
    last = os.path.getsize(heard_file)
    still = time.time()
    while time.time() < end:
        time.sleep(0.05)
        size = os.path.getsize(heard_file)
        if size != last:
            last, still = size, time.time()
        elif time.time() - still >= seconds:
            return


def task(what, keys, expected, limit=12, start=None):
    """Presses the keys one after the other, then waits until every expected utterance (a
    regular expression matched against one line) has been heard, in order, and Orca is done.
    start: the line from which to look, instead of the first line heard after the keys."""
    global failed
    if start is None:
        start = len(lines())
    for key in keys:
        subprocess.run(["xdotool", "key", key], check=True)
    end = time.time() + limit
    while True:
        said = lines()[start:]
        found, at = [], 0
        for pattern in expected:
            for i in range(at, len(said)):
                if re.search(pattern, said[i]):
                    found.append(pattern)
                    at = i + 1
                    break
            else:
                break
        if len(found) == len(expected) or time.time() > end:
            break
        time.sleep(0.05)
    quiet()
    said = lines()[start:]
    ok = len(found) == len(expected)
    print(f"{'ok ' if ok else 'BAD'} {what}: heard {said!r}")
    session.append(f"## {what}" + (f" ({', '.join(keys)})" if keys else "") + "\n" +
                   "".join(f"    {line}\n" for line in said))
    if not ok:
        print(f"    missing {expected[len(found)]!r}")
        failed = True
    return said



# Started: the window, with the focus on the tab strip.
task("the window opens on the tab strip", [], [r"^Furloom .* frame\.$", r"^Great Dane page tab"],
     limit=20, start=0)

# Tab into the first group: the group, then each selector's caption, role and value.
task("Tab into the first selector", ["Tab"],
     [r"^\[Ballz Info\] 1 to 47 panel\.$", r"^Ankle editable combo box\.$", r"^Choose\.$"])
task("Tab to the next selector", ["Tab"], [r"^Eyebrow editable combo box\.$", r"^Choose\.$"])

# The list: opened, each code with its colour name, the first one included; Enter closes it.
task("Alt+Down opens the list", ["alt+Down"], [r"^List with 12 items\.$"])
task("Down on the first entry", ["Down"], [r"^15\b"])
task("Down on the second entry", ["Down"], [r"^25\b"])
task("Enter closes the list", ["Return"], [r"^Eyebrow editable combo box\.$", r"^25\.$"])

# A code without a file: on the closed field, typed, inside an open list. The box is an alert
# with its text; after OK the selector is back with its text, and the next move is heard.
MISSING = r"Datei bodyparts\\dane_eyebrow35\.bmp kann nicht ge.ffnet werden\."
task("Down to a code without a file", ["Down"], [r"^alert furloom\.$", MISSING, r"^OK push button"])
task("OK goes back to the selector", ["Return"], [r"^Eyebrow editable combo box\.$", r"^35\.$"])
task("the next move is heard", ["Down"], [r"^40\b"])
task("a typed code without a file", ["ctrl+a", "7"],
     [r"^alert furloom\.$", r"Datei bodyparts\\dane_eyebrow7\.bmp kann nicht ge.ffnet werden\."])
task("OK after the typed code", ["Return"], [r"^Eyebrow editable combo box\.$", r"^7\.$"])
task("the list once more", ["alt+Down"], [r"^List with 12 items\.$"])
task("Down in the list", ["Down"], [r"^50\b"])
task("Up in the list", ["Up"], [r"^40\b"])
task("Up inside the list to a code without a file", ["Up"], [r"^alert furloom\.$", MISSING])
task("OK from inside the list", ["Return"], [r"^Eyebrow editable combo box\.$"])
task("the next move is heard after the box", ["Down"], [r"^40\b"])

# What the picture shows, on both breed pages, after page switches on the tab strip.
task("the picture after the picks", ["alt+p"],
     [r"^Great Dane image\.$", r"Eyebrow 40; all other parts as drawn", r"Eyebrow burlywood"])
task("on to the tab strip", ["Tab", "Tab"], [r"^Great Dane page tab"])
task("Right on the tab strip", ["Right"], [r"^Russian Blue page tab"])
task("the Russian Blue picture", ["alt+p"], [r"^Russian Blue image\.$", r"All parts as drawn"])
task("Tab into the Russian Blue page", ["Tab"],
     [r"^\[Ballz Info\] panel\.$", r"^Ankle editable combo box\.$", r"^Choose\.$"])
task("a pick there", ["Down"], [r"^15\b"])
task("its picture", ["alt+p"], [r"^Russian Blue image\.$", r"Ankle 15; all other", r"Ankle light gray"])
task("back to the tab strip", ["shift+Tab"], [r"^Russian Blue page tab"])
task("Left on the tab strip", ["Left"], [r"^Great Dane page tab"])
task("the Great Dane picture after the switches", ["alt+p"],
     [r"^Great Dane image\.$", r"Eyebrow 40; all other parts as drawn", r"Eyebrow burlywood"])

# The chart page. Its squares' names are checked through the accessibility bus
# (tst_accessibility); Orca's flat review of them is not, as it went unanswered too often here.
task("to the chart page", ["Tab", "Tab", "Right", "Right"], [r"Colors/Copyright/Info page tab"])
task("into the chart page", ["Tab"], [r"Copyright"])

program.terminate()
program.wait()
if session_file:
    with open(session_file, "w", encoding="utf-8") as f:
        f.write("What Orca 43 said while the program was worked with keys only: each task's keys,\n"
                "then every utterance heard after them, one a line (tests/window/orca.sh).\n\n")
        f.write("\n".join(session))
sys.exit(1 if failed else 0)
