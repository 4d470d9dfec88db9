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


def heard_in_order(expected, said):
    """The expected patterns found one after the other in what was said. Each is searched in
    the utterances joined by line breaks, with ^ and $ at each utterance's ends, so that a
    pattern may allow for one Orca that speaks two pieces as one utterance (\\s+ between
    them) and another that speaks them apart."""
    text = "\n".join(said)
    found, at = [], 0
    for pattern in expected:
        match = re.compile(pattern, re.M).search(text, at)
        if not match:
            break
        found.append(pattern)
        # The next one is looked for from the next utterance on.
        at = text.find("\n", match.end()) + 1 or len(text)
    return found


def task(what, keys, expected, limit=12, start=None, absent=()):
    """Presses the keys one after the other, then waits until every expected utterance (a
    regular expression matched against one line) has been heard, in order, and Orca is done.
    start: the line from which to look, instead of the first line heard after the keys;
    absent: patterns that no line heard may match."""
    global failed
    if start is None:
        start = len(lines())
    for key in keys:
        subprocess.run(["xdotool", "key", key], check=True)
    end = time.time() + limit
    while True:
        said = lines()[start:]
        found = heard_in_order(expected, said)
        if len(found) == len(expected) or time.time() > end:
            break
        time.sleep(0.05)
    quiet()
    said = lines()[start:]
    unwanted = [line for line in said if any(re.search(p, line) for p in absent)]
    ok = len(found) == len(expected) and not unwanted
    print(f"{'ok ' if ok else 'BAD'} {what}: heard {said!r}")
    session.append(f"## {what}" + (f" ({', '.join(keys)})" if keys else "") + "\n" +
                   "".join(f"    {line}\n" for line in said))
    if len(found) < len(expected):
        print(f"    missing {expected[len(found)]!r}")
    if unwanted:
        print(f"    not to be heard: {unwanted!r}")
    failed = failed or not ok
    return said



def review_up(what, expected, lines_up=8):
    """Moves flat review up a line at a time (KP_Home, with Num Lock off) until every expected
    line (matched whole) has been heard; each press waits until Orca is done with the last. A
    press Orca answers late reaches the program too (Qt waits 100 ms for Orca's answer), where
    Home in a text box does no harm."""
    global failed
    start = len(lines())
    for _ in range(lines_up):
        quiet(0.6)
        before = len(lines())
        subprocess.run(["xdotool", "key", "KP_Home"], check=True)
        end = time.time() + 5
        while len(lines()) == before and time.time() < end:
            time.sleep(0.05)
        said = lines()[start:]
        if all(any(re.fullmatch(p, line) for line in said) for p in expected):
            break
    quiet()
    said = lines()[start:]
    missing = [p for p in expected if not any(re.fullmatch(p, line) for line in said)]
    ok = not missing
    print(f"{'ok ' if ok else 'BAD'} {what}: heard {said!r}")
    session.append(f"## {what} (KP_Home, a line at a time)\n" +
                   "".join(f"    {line}\n" for line in said))
    if missing:
        print(f"    missing {missing!r}")
    failed = failed or not ok


# Each square of the chart heard with its box, its code and its colour's name, one row of both
# boxes a line (the names as tst_colournames works them out).
CHART_ROW_1 = ("fur 15, light gray fur 25, dim gray fur 35, black fur 40, burlywood "
               "fur 50, saddle brown fur 60, dark goldenrod eye 2, green eye 4, navy eye 6, teal "
               "eye 60, dark goldenrod eye 70, rosy brown eye 130, medium sea green")
CHART_ROW_2 = ("fur 75, rosy brown fur 80, firebrick fur 90, saddle brown fur 100, olive "
               "fur 110, slate gray fur 120, gray eye 140, royal blue eye 150, light cyan "
               "eye 159, steel blue eye 175, cadet blue eye 179, light slate gray "
               "eye 204, light goldenrod yellow eye 206, gold")

def selector(caption, value):
    """A selector heard: its caption, its role and its text, as one utterance or two."""
    return rf"^{caption} editable combo box\.?\s+{value}\.$"


# Started: the window, with the focus on the tab strip.
task("the window opens on the tab strip", [], [r"^Furloom .* frame\b", r"^Great Dane page tab"],
     limit=20, start=0)

# Tab into the first group: the group, then each selector's caption, role and value.
# The group's caption is heard once, on entering it.
GROUP = r"^\[Ballz Info\] 1 to 47"
task("Tab into the first selector", ["Tab"],
     [GROUP + r" panel\.?$", selector("Ankle", r"Choose")],
     absent=[GROUP + r"\.?$"])
task("Tab to the next selector", ["Tab"], [selector("Eyebrow", r"Choose")],
     absent=[GROUP])
# Flat review reads each selector's caption, then its text, not the caption twice. Used here on
# the first page, it meets the other pages hidden, which the chart's review below must survive.
task("flat review of the line above", ["KP_Home"], [r"^Ankle Choose Belly Choose$"])

# The list: opened, each code with its colour name, the first one included; Enter closes it.
task("Alt+Down opens the list", ["alt+Down"], [r"^Eyebrow\.?\s+List with 12 items\.?$"])
task("Down on the first entry", ["Down"], [r"^15, light gray\.$"])
task("Down on the second entry", ["Down"], [r"^25, dim gray\.$"])
task("Enter closes the list", ["Return"], [selector("Eyebrow", r"25")],
     absent=[GROUP])

# A code without a file: on the closed field, typed, inside an open list. The box is an alert
# with its text; after OK the selector is back with its text, and the next move is heard.
MISSING = r"Datei bodyparts\\dane_eyebrow35\.bmp kann nicht ge.ffnet werden\."
task("Down to a code without a file", ["Down"], [r"^alert furloom\.$", MISSING, r"^OK push button"])
task("OK goes back to the selector", ["Return"], [selector("Eyebrow", r"35")])
task("the next move is heard", ["Down"], [r"^40\b"])
task("a typed code without a file", ["ctrl+a", "7"],
     [r"^alert furloom\.$", r"Datei bodyparts\\dane_eyebrow7\.bmp kann nicht ge.ffnet werden\."])
task("OK after the typed code", ["Return"], [selector("Eyebrow", r"7")])
task("the list once more", ["alt+Down"], [r"^Eyebrow\.?\s+List with 12 items\.?$"])
task("Down in the list", ["Down"], [r"^50, saddle brown\.$"])
task("Up in the list", ["Up"], [r"^40, burlywood\.$"])
task("Up inside the list to a code without a file", ["Up"], [r"^alert furloom\.$", MISSING])
task("OK from inside the list", ["Return"], [r"^Eyebrow editable combo box\b"])
task("the next move is heard after the box", ["Down"], [r"^40\b"])

# What the picture shows, on both breed pages, after page switches on the tab strip.
task("the picture after the picks", ["alt+p"],
     [r"^Great Dane image\.?\s+Eyebrow 40; all other parts as drawn", r"Eyebrow burlywood"])
task("on to the tab strip", ["Tab", "Tab"], [r"^Great Dane page tab"])
task("Right on the tab strip", ["Right"], [r"^Russian Blue page tab"])
task("the Russian Blue picture", ["alt+p"], [r"^Russian Blue image\.?\s+All parts as drawn"])
task("Tab into the Russian Blue page", ["Tab"],
     [r"^\[Ballz Info\] panel\.?$", selector("Ankle", r"Choose")])
task("a pick there", ["Down"], [r"^15\b"])
task("its picture", ["alt+p"], [r"^Russian Blue image\.?\s+Ankle 15; all other", r"Ankle light gray"])
task("back to the tab strip", ["shift+Tab"], [r"^Russian Blue page tab"])
task("Left on the tab strip", ["Left"], [r"^Great Dane page tab"])
task("the Great Dane picture after the switches", ["alt+p"],
     [r"^Great Dane image\.?\s+Eyebrow 40; all other parts as drawn", r"Eyebrow burlywood"])

# The chart page: its squares take no focus; flat review reads them, from the text box below.
task("to the chart page", ["Tab", "Tab", "Right", "Right"], [r"Colors/Copyright/Info page tab"])
task("into the chart page", ["Tab"], [r"Copyright"])
review_up("flat review up to the squares", [CHART_ROW_2, CHART_ROW_1])

program.terminate()
program.wait()
if session_file:
    with open(session_file, "w", encoding="utf-8") as f:
        f.write("What Orca 43 said while the program was worked with keys only: each task's keys,\n"
                "then every utterance heard after them, one a line (tests/window/orca.sh).\n\n")
        f.write("\n".join(session))
sys.exit(1 if failed else 0)
