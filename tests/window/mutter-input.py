#!/usr/bin/python3
"""Input to a headless mutter as a person's keyboard and mouse give it, through mutter's own
remote-desktop service on the session bus: mutter-input.py FIFO SCALE. It reads lines of actions from
the named pipe FIFO and, once it has made them, writes a line to the pipe FIFO.done, until it is
ended. One session serves the whole run: mutter gives its seat a keyboard only while
a device exists, and a client binds a new one only after its first keys have gone by.

Each action is a key chord (Tab, 7, alt+F4, super+Up, shift+Tab: modifiers joined by +, then one
key name or character), "click:X,Y" (the left button at X,Y in the compositor's screen pixels)
or "move:X,Y". mutter has no virtual-keyboard protocol and its Xwayland no input of its own
that would reach mutter's window management, so this is the one way that reaches both its
shortcuts and its clients, as real devices do. A session needs no screen cast for keys,
buttons and relative motion; the pointer is placed by pushing it into the top-left corner
first, where mutter stops it, then moving it by the place's offset, which mutter multiplies by
the monitor's scale SCALE.
"""
import sys
import time

from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"
SESSION = SERVICE + ".Session"
BTN_LEFT = 0x110
# X keysyms of the keys the tests press by name; characters are their own keysyms.
KEYSYMS = {
    "super": 0xFFEB, "alt": 0xFFE9, "shift": 0xFFE1, "ctrl": 0xFFE3,
    "Return": 0xFF0D, "Tab": 0xFF09, "space": 0x20, "Escape": 0xFF1B,
    "Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54,
    **{f"F{n}": 0xFFBE + n - 1 for n in range(1, 13)},
}
# Room for mutter to pass each event on before the next, and for a new device to be bound.
PAUSE = 0.05


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1:
        return ord(name)
    raise SystemExit(f"mutter-input: unknown key {name}")


def main():
    fifo, scale = sys.argv[1], float(sys.argv[2])
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(path, interface, method, args=None):
        return bus.call_sync(SERVICE, path, interface, method, args, None,
                             Gio.DBusCallFlags.NONE, 5000, None)

    session = call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession").unpack()[0]
    call(session, SESSION, "Start")

    def key(sym, pressed):
        call(session, SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (sym, pressed)))
        time.sleep(PAUSE)

    # mutter makes each device on its first event: a Shift and a still pointer make them now,
    # so that the seat has them when the program starts.
    key(KEYSYMS["shift"], True)
    key(KEYSYMS["shift"], False)
    call(session, SESSION, "NotifyPointerMotionRelative", GLib.Variant("(dd)", (0.0, 0.0)))
    time.sleep(0.3)

    def move(place):
        x, y = (float(v) / scale for v in place.split(","))
        call(session, SESSION, "NotifyPointerMotionRelative", GLib.Variant("(dd)", (-1e5, -1e5)))
        call(session, SESSION, "NotifyPointerMotionRelative", GLib.Variant("(dd)", (x, y)))
        time.sleep(PAUSE)

    def act(action):
        if action.startswith("move:"):
            move(action[5:])
        elif action.startswith("click:"):
            move(action[6:])
            for pressed in (True, False):
                call(session, SESSION, "NotifyPointerButton",
                     GLib.Variant("(ib)", (BTN_LEFT, pressed)))
                time.sleep(PAUSE)
        else:
            *modifiers, last = action.split("+") if action != "+" else ["+"]
            syms = [keysym(m) for m in modifiers] + [keysym(last)]
            for sym in syms:
                key(sym, True)
            for sym in reversed(syms):
                key(sym, False)

    while True:
        with open(fifo, encoding="utf-8") as requests:
            lines = requests.read().splitlines()
        for line in lines:
            for action in line.split():
                act(action)
        with open(fifo + ".done", "w", encoding="utf-8") as done:
            done.write("done\n")


if __name__ == "__main__":
    main()
