#!/usr/bin/python3
"""A screenshot of a headless mutter's whole screen into a PNG file: mutter-screenshot.py FILE.
mutter shows its screen only as a screen cast, a PipeWire stream; a PipeWire daemon must run
for the user. With no session manager to link the stream to its reader, this links the two
itself (pw-link), then GStreamer writes the first frame.
"""
import subprocess
import sys

from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.ScreenCast"


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(path, interface, method, args=None):
        return bus.call_sync(SERVICE, path, interface, method, args, None,
                             Gio.DBusCallFlags.NONE, 10000, None)

    session = call("/org/gnome/Mutter/ScreenCast", SERVICE, "CreateSession",
                   GLib.Variant("(a{sv})", ({},))).unpack()[0]
    stream = call(session, SERVICE + ".Session", "RecordMonitor",
                  GLib.Variant("(sa{sv})", ("", {}))).unpack()[0]
    nodes = []
    loop = GLib.MainLoop()

    def added(_connection, _sender, _path, _interface, _signal, parameters, _data):
        nodes.append(parameters.unpack()[0])
        loop.quit()

    bus.signal_subscribe(SERVICE, SERVICE + ".Stream", "PipeWireStreamAdded", stream, None,
                         Gio.DBusSignalFlags.NONE, added, None)
    call(session, SERVICE + ".Session", "Start")
    GLib.timeout_add_seconds(5, loop.quit)
    loop.run()
    if not nodes:
        raise SystemExit("mutter-screenshot: mutter started no stream")
    reader = subprocess.Popen(["gst-launch-1.0", "-q", "pipewiresrc", f"path={nodes[0]}",
                               "num-buffers=1", "!", "videoconvert", "!", "pngenc", "!",
                               "filesink", f"location={sys.argv[1]}"])
    for _ in range(50):
        inputs = subprocess.run(["pw-link", "-i"], capture_output=True, text=True).stdout.split()
        if inputs:
            break
        GLib.usleep(100000)
    outputs = subprocess.run(["pw-link", "-o"], capture_output=True, text=True).stdout.split()
    subprocess.run(["pw-link", outputs[0], inputs[0]], check=True)
    reader.wait(timeout=15)
    call(session, SERVICE + ".Session", "Stop")


if __name__ == "__main__":
    main()
