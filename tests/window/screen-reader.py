"""Drives the running program over AT-SPI as a screen reader would; see screen-reader.sh."""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

opens_log = sys.argv[1]
failed = False

# Tab order of the Great Dane page (its groups, then Exit and the tabs), by caption.
FIRST_PAGE = [
    "Ankle", "Eyebrow", "Ear", "Elbow", "Eye", "Finger1", "Finger2", "Foot", "Jowl", "Knee",
    "Shoulder", "Hip", "Toe", "Wrist", "Hand",
    "Belly", "Butt", "Chest", "Chin", "Head", "Neck", "Snout", "Tail", "Tail6",
    "Cheek",
    "Exit", "Great Dane",
]
# The Russian Blue page: its one group, in its own keyboard order.
SECOND_PAGE = [
    "Ankle", "Belly", "Butt", "CheekL", "CheekR", "Chest", "Chin", "EarL", "EarR", "Elbow",
    "Finger1", "Finger2", "Hand", "Head", "Hip", "IrisL (eye)", "JowlL", "JowlR", "Knee",
    "Knuckle", "Shoulder", "Sole", "Tail 1-3", "Tail 4-6", "Toe1", "Toe2", "Wrist", "IrisR (eye)",
    "Exit", "Russian Blue",
]
# The reference pages: their memos, named after their boxes, and nothing of the chart.
OTHER_PAGES = {
    "Colors/Copyright/Info": ["Copyright", "Info", "How to save", "Exit", "Colors/Copyright/Info"],
    "Credits": ["Credits", "Exit", "Credits"],
}


def check(what, expected, actual):
    global failed
    ok = expected == actual
    print(f"{'ok ' if ok else 'BAD'} {what}: {actual!r}" + ("" if ok else f", expected {expected!r}"))
    failed = failed or not ok


def application(name, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            candidate = desktop.getChildAtIndex(i)
            if candidate is not None and candidate.name == name:
                return candidate
        time.sleep(0.2)
    sys.exit("the program did not join the accessibility bus")


def find(root, role, name):
    return pyatspi.findDescendant(root, lambda a: a.getRole() == role and a.name == name)




BUS = subprocess.run(
    ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
     "--method", "org.a11y.Bus.GetAddress"],
    check=True, capture_output=True, text=True).stdout.split("'")[1]


def call(target, method, *args, wait=True):
    """Calls an AT-SPI method of target as a separate client does, without waiting for a reply
    that a modal box holds back: returns whether the reply came within three seconds."""
    command = ["gdbus", "call", "--address", BUS, "--dest", target.app.bus_name,
               "--object-path", target.path, "--method", "org.a11y.atspi." + method,
               "--timeout", "3", *[str(a) for a in args]]
    if not wait:
        return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return subprocess.run(command, capture_output=True).returncode == 0


def boxes():
    """How many error boxes are open: they bear the program's title."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^furloom$"],
                           capture_output=True, text=True).stdout.split()
    return len(found)


def until(condition, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.05)
    return False


seen_reads = 0


def reads():
    """Body-part files opened since the last call."""
    global seen_reads
    time.sleep(0.6)
    with open(opens_log) as log:
        names = re.findall(r'bodyparts/([^"]*)\.bmp', log.read())
    new, seen_reads = names[seen_reads:], len(names)
    return new


def run_events(actions, pause=0.4):
    """Runs each action in turn inside the event loop, so that events between them are heard."""
    pending = list(actions)

    def step():
        if not pending:
            pyatspi.Registry.stop()
            return False
        try:
            pending.pop(0)()
        except Exception as error:  # a call that timed out: the loop must go on
            check("an action", None, repr(error))
        return True

    GLib.timeout_add(int(pause * 1000), step)
    pyatspi.Registry.start()


app = application("furloom")
frame = app.getChildAtIndex(0)
check("window", ("frame", True), (frame.getRoleName(), frame.name.startswith("Furloom - ")))
time.sleep(1)


def tab_round(stops):
    """The names heard while Tab goes once round a page and on to its first stop again."""
    heard = []

    def focused(event):
        if event.detail1:
            heard.append(event.source.name)

    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    tab = lambda: subprocess.run(["xdotool", "key", "Tab"], check=True)
    run_events([tab] * (len(stops) + 1))
    pyatspi.Registry.deregisterEventListener(focused, "object:state-changed:focused")
    return heard


# The first Tab lands on the first page's first selector.
check("names heard tabbing through the first page", FIRST_PAGE + FIRST_PAGE[:1],
      tab_round(FIRST_PAGE))
check("files read while tabbing", [], reads())

canvas = find(frame, pyatspi.ROLE_IMAGE, "Great Dane")
check("canvas before any pick", "All parts as drawn", canvas.description.split(". ")[0])

# A pick through the list's entry, and an edit through the field's text.
described = []
pyatspi.Registry.registerEventListener(
    lambda e: described.append(e.source.description), "object:property-change:accessible-description")

ankle = find(frame, pyatspi.ROLE_COMBO_BOX, "Ankle")
entry = find(ankle, pyatspi.ROLE_LIST_ITEM, "15, light gray")
run_events([lambda: entry.queryAction().doAction(0)])
check("pick 15 of Ankle through its list entry reads", ["dane_ankle15"], reads())
check("Ankle's value after the pick", "15", ankle.getChildAtIndex(1).queryText().getText(0, -1))
# What flat review reads of the selector: its text, not its name again.
check("Ankle's own text after the pick", "15", ankle.queryText().getText(0, -1))
check("Ankle's description", "", ankle.description)

head = find(frame, pyatspi.ROLE_COMBO_BOX, "Head")
run_events([lambda: head.getChildAtIndex(1).queryEditableText().setTextContents("100")])
check("setting Head's text to 100 reads", ["dane_head100"], reads())
head_field = head.getChildAtIndex(1).queryEditableText()
run_events([lambda: head_field.deleteText(1, 3)])
check("deleting 00 from Head's text reads", ["dane_head1"], reads())
run_events([lambda: head_field.insertText(1, "5", 1)])
check("inserting 5 into Head's text reads", ["dane_head15"], reads())

eye = find(frame, pyatspi.ROLE_COMBO_BOX, "Eye")
run_events([lambda: eye.getChildAtIndex(1).queryEditableText().setTextContents("4")])
check("an edit of Eye, bound to picks, reads", [], reads())
run_events([lambda: find(eye, pyatspi.ROLE_LIST_ITEM, "2, green").queryAction().doAction(0)])
check("pick 2 of Eye reads", ["dane_eye2"], reads())

expected = "Ankle 15, Eye 2, Head 15; all other parts as drawn"
check("canvas after the picks", expected, canvas.description.split(". ")[0])
check("description changes announced", 5, len(described))
check("last description announced", expected, described[-1].split(". ")[0] if described else None)

def hidden_page_takes_no_input():
    """A hidden page takes no input, neither from any tool: the Russian Blue page's Ankle and
    Head, with the Great Dane shown."""
    pages = canvas.parent.parent
    second_page = pages.getChildAtIndex(1)
    check("the second page is hidden", False,
          second_page.getState().contains(pyatspi.STATE_SHOWING))
    rb_ankle = find(second_page, pyatspi.ROLE_COMBO_BOX, "Ankle")
    rb_head = find(second_page, pyatspi.ROLE_COMBO_BOX, "Head")
    rb_entry = find(rb_ankle, pyatspi.ROLE_LIST_ITEM, "15, light gray")
    run_events([lambda: rb_entry.queryAction().doAction(0),
                lambda: rb_head.getChildAtIndex(1).queryEditableText().setTextContents("100"),
                lambda: rb_head.getChildAtIndex(1).queryEditableText().insertText(0, "7", 1),
                lambda: rb_ankle.queryAction().doAction(0)])
    check("a pick and edits on a hidden page read", [], reads())
    check("the hidden page's texts", ["Choose", "Choose"],
          [c.getChildAtIndex(1).queryText().getText(0, -1) for c in (rb_ankle, rb_head)])
    # Qt's own interfaces give the focus to a control that asks for it; one of a hidden page
    # keeps none of it.
    memo = pyatspi.findDescendant(pages.getChildAtIndex(3), lambda a: a.name == "Credits")
    for control in (memo, rb_head.getChildAtIndex(1)):
        control.queryComponent().grabFocus()
        check(f"{control.name or control.getRoleName()} of a hidden page focused", False,
              control.getState().contains(pyatspi.STATE_FOCUSED))


def offsets_out_of_range_change_nothing():
    """Offsets outside the text change nothing and read nothing; Ankle's text stays 15."""
    ankle_text = ankle.getChildAtIndex(1).queryText()
    ankle_edit = ankle.getChildAtIndex(1).queryEditableText()
    INT_MIN, INT_MAX = -2**31, 2**31 - 1
    check("text between INT_MIN and 1", "", ankle_text.getText(INT_MIN, 1))
    check("text between 1 and INT_MAX", "", ankle_text.getText(1, INT_MAX))
    check("text from 2 back to 1", "", ankle_text.getText(2, 1))
    run_events([lambda: ankle_edit.deleteText(-5, 3), lambda: ankle_edit.deleteText(1, INT_MAX),
                lambda: ankle_edit.deleteText(INT_MIN, INT_MAX),
                lambda: ankle_edit.insertText(-5, "7", 1), lambda: ankle_edit.insertText(3, "7", 1),
                lambda: ankle_edit.insertText(INT_MIN, "7", 1),
                lambda: ankle_text.setSelection(0, INT_MIN, 1),
                lambda: ankle_text.setCaretOffset(INT_MAX)])
    check("Ankle's text after edits out of range", "15", ankle_text.getText(0, -1))
    check("edits out of range read", [], reads())


def nothing_runs_while_a_box_is_open():
    """While an error box is open nothing of the program runs: a failing edit opens the box,
    and an edit, a pick, a tab and Exit sent meanwhile do nothing, each answered at once."""
    head_text = head.getChildAtIndex(1)
    ankle_text = ankle.getChildAtIndex(1).queryText()
    tabs = pyatspi.findDescendant(frame, lambda a: a.getRole() == pyatspi.ROLE_PAGE_TAB_LIST)
    first = call(head_text, "EditableText.InsertText", 2, '"9"', 1, wait=False)
    check("a failing edit opens a box", True, until(lambda: boxes() == 1))
    check("the failing edit reads", ["dane_head159"], reads())
    check("an edit while the box is open is answered",
          True, call(ankle.getChildAtIndex(1), "EditableText.InsertText", 2, '"7"', 1))
    check("a pick while the box is open is answered",
          True, call(find(ankle, pyatspi.ROLE_LIST_ITEM, "25, dim gray"), "Action.DoAction", 0))
    check("a tab pressed while the box is open is answered",
          True, call(find(tabs, pyatspi.ROLE_PAGE_TAB, "Russian Blue"), "Action.DoAction", 0))
    exit_button = next(c for c in frame if c.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    check("Exit pressed while the box is open is answered",
          True, call(exit_button, "Action.DoAction", 0))
    # The press shows the button down for a moment, then clicks it.
    until(lambda: not exit_button.getState().contains(pyatspi.STATE_PRESSED))
    check("boxes open after them", 1, boxes())
    check("files read meanwhile", [], reads())
    check("Ankle's text after them", "15", ankle_text.getText(0, -1))
    check("page shown after them", "Great Dane", tabs.name)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    check("the box closes", True, until(lambda: boxes() == 0))
    first.wait(10)
    check("the program is still there after Exit pressed under the box", True,
          until(lambda: subprocess.run(["xdotool", "search", "--name", "^Furloom - "],
                                       capture_output=True).returncode == 0, 1))
    check("Head's text after the box", "159", head_text.queryText().getText(0, -1))
    entry = find(ankle, pyatspi.ROLE_LIST_ITEM, "15, light gray")
    run_events([lambda: entry.queryAction().doAction(0)])
    check("a pick after the box reads", ["dane_ankle15"], reads())


for case in (hidden_page_takes_no_input, offsets_out_of_range_change_nothing,
             nothing_runs_while_a_box_is_open):
    try:
        case()
    except Exception as error:  # a call that timed out, or a program that went away
        check(case.__name__, None, repr(error))

tabs = pyatspi.findDescendant(frame, lambda a: a.getRole() == pyatspi.ROLE_PAGE_TAB_LIST)
# Another page: the tab list follows it, and says so.
check("tab list on the first page", "Great Dane", tabs.name)
renamed = []
pyatspi.Registry.registerEventListener(
    lambda e: renamed.append(e.source.name) if e.source == tabs else None,
    "object:property-change:accessible-name")
run_events([lambda: find(tabs, pyatspi.ROLE_PAGE_TAB, "Russian Blue").queryAction().doAction(0)])
check("tab list after showing the second page", "Russian Blue", tabs.name)
check("tab list renamed", ["Russian Blue"], renamed[-1:])

# Showing a page leaves the focus on the tab list, from which Tab enters the page.
check("names heard tabbing through the second page", SECOND_PAGE + SECOND_PAGE[:1],
      tab_round(SECOND_PAGE))
for caption, stops in OTHER_PAGES.items():
    run_events([lambda: find(tabs, pyatspi.ROLE_PAGE_TAB, caption).queryAction().doAction(0)])
    check(f"names heard tabbing through {caption}", stops + stops[:1], tab_round(stops))

subprocess.run(["xdotool", "key", "alt+F4"])
sys.exit(1 if failed else 0)
