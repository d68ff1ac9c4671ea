#!/usr/bin/python3
"""Watches the utility's status indicator over AT-SPI, as a screen reader
would hear it, and prints one line per change: wall time and state
(connected, not-connected, none)."""
import sys
import time

import pyatspi

APPLICATION = "ZAVK_Encoder_Config"


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == APPLICATION:
            return app
    return None


def find_indicator(node):
    if node.getRoleName() == "push button" and (
            node.name.startswith("Connected") or node.name.startswith("Currently Not")
            or node.name == "Encoder Board Status"):
        return node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        found = find_indicator(child) if child is not None else None
        if found is not None:
            return found
    return None


def state_of(name):
    if name.startswith("Connected"):
        return "connected"
    if name.startswith("Currently Not"):
        return "not-connected"
    return "none"


def main():
    deadline = time.time() + 30
    indicator = None
    while indicator is None and time.time() < deadline:
        app = find_application()
        indicator = find_indicator(app) if app is not None else None
        time.sleep(0.5)
    if indicator is None:
        print("no indicator found", file=sys.stderr)
        return 1
    last = None
    while True:
        try:
            state = state_of(indicator.name)
        except Exception:  # the application has gone
            return 0
        if state != last:
            print(f"{time.time():.3f} {state}", flush=True)
            last = state
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main())
