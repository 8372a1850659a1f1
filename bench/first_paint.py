#!/usr/bin/python3
"""Starts a program and times, from its start, its window of the given caption being mapped and
then first painted, as the X server sees them: the server reports each top-level window made,
mapped and drawn into (DAMAGE extension), so nothing is polled. Prints both times in
microseconds, "MAPPED PAINTED", then ends the program.

Usage: first_paint.py CAPTION PROGRAM [ARGUMENT...]   (DISPLAY names the server; no window
manager, so the program's windows are the root window's children)
"""
import os
import select
import signal
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage

TIMEOUT_SECONDS = 30


def fail(text):
    print(f"first_paint.py: {text}", file=sys.stderr)
    sys.exit(1)


def caption(server, window):
    """The window's caption, "" when it has none or is gone."""
    try:
        name = window.get_full_property(server.intern_atom("_NET_WM_NAME"),
                                        server.intern_atom("UTF8_STRING"))
        if name:
            return name.value.decode("utf-8", "replace")
        return window.get_wm_name() or ""
    except Exception:  # the window went meanwhile
        return ""


def main():
    if len(sys.argv) < 3:
        fail("usage: first_paint.py CAPTION PROGRAM [ARGUMENT...]")
    wanted = sys.argv[1]
    server = display.Display()
    if not server.has_extension("DAMAGE"):
        fail("the X server has no DAMAGE extension")
    server.damage_query_version()
    # Windows that went before a request about them reached the server are no failure.
    server.set_error_handler(lambda *_: None)
    root = server.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    server.sync()

    start = time.monotonic_ns()
    program = subprocess.Popen(sys.argv[2:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = painted = None
    ours = set()  # the mapped windows with the wanted caption
    try:
        while painted is None:
            if program.poll() is not None:
                fail(f"{sys.argv[2]} ended before painting its window captioned {wanted}")
            if time.monotonic_ns() - start > TIMEOUT_SECONDS * 10**9:
                fail(f"{sys.argv[2]} painted no window captioned {wanted} in {TIMEOUT_SECONDS} s")
            if not server.pending_events():
                select.select([server], [], [], 0.1)
                if not server.pending_events():
                    continue
            event = server.next_event()
            now = time.monotonic_ns()
            if event.type == X.CreateNotify:
                # Watched from its making on, so its first drawing cannot be missed.
                event.window.damage_create(damage.DamageReportNonEmpty)
                server.flush()
            elif event.type == X.MapNotify and caption(server, event.window) == wanted:
                ours.add(event.window.id)
                if mapped is None:
                    mapped = now
            elif event.type == server.extension_event.DamageNotify and event.drawable.id in ours:
                painted = now
    finally:
        if program.poll() is None:
            program.send_signal(signal.SIGTERM)
        program.wait()
    print((mapped - start) // 1000, (painted - start) // 1000)


if __name__ == "__main__":
    main()
