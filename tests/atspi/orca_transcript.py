#!/usr/bin/python3
"""What Orca says while a student uses the program: a transcript for review.

Not part of `make test` (Orca is no dependency of the program): run it by hand
where the Debian package orca is installed,

    /usr/bin/python3 tests/atspi/orca_transcript.py build/app/gpa-calculator

It starts the private desktop of bus_session.py, Orca headless with its debug
log, then the program, drives it with xdotool, and prints each moment with
the lines Orca sent to speech ("SPEECH OUTPUT").
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bus_session import BusSession, wait_for  # noqa: E402

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'")


class Orca:
    def __init__(self, session):
        self.session = session
        self.log = os.path.join(session.work, "orca-debug.out")
        prefs = os.path.join(session.work, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        env = dict(session.env)
        env["LANG"] = session.locale
        session._start("orca", ["orca", "--replace", "-u", prefs, "--debug-file", self.log,
                                "-d", "braille", "-d", "main-window", "-d", "splash-window"], env)
        self.read = 0

    def spoken(self):
        """The lines spoken since the last call."""
        try:
            with open(self.log, errors="replace") as log:
                text = log.read()
        except OSError:
            return []
        lines = SPOKEN.findall(text)
        fresh = lines[self.read:]
        self.read = len(lines)
        return fresh


def key(session, *keys):
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], env=session.env, check=True)
    time.sleep(1.2)


def type_text(session, text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], env=session.env, check=True)
    time.sleep(0.8)


def moment(orca, title):
    time.sleep(1.5)
    print(f"== {title}")
    for line in orca.spoken():
        print(f"   «{line}»")


def main():
    if shutil.which("orca") is None or shutil.which("xdotool") is None:
        sys.exit("orca and xdotool are needed")
    session = BusSession(sys.argv[1], start_program=False)
    try:
        session.start()
        orca = Orca(session)
        wait_for(lambda: os.path.exists(orca.log) and "SPEECH: " in open(orca.log).read(),
                 60, "Orca to start")
        time.sleep(2)
        orca.spoken()
        session.start_program()
        time.sleep(4)
        moment(orca, "start-up: the main window comes up, the focus in the first course field")

        key(session, "Tab")
        key(session, "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab")
        moment(orca, "Tab to the subject list, then on to the first grade field")
        type_text(session, "abc")
        moment(orca, "the first row: a grade typed")
        key(session, "alt+c")
        moment(orca, "Calculate with a notice (Alt+C)")
        key(session, "Return", "Escape", "Tab")
        moment(orca, "Enter, Escape and Tab in the message window")
        key(session, "alt+o")
        moment(orca, "Alt+O closes it")

        key(session, "BackSpace", "BackSpace", "BackSpace")
        type_text(session, "85")
        for _ in range(10):
            key(session, "Tab")
        type_text(session, "3")
        moment(orca, "the first row filled: grade 85, credit 3")
        key(session, "alt+c")
        moment(orca, "Calculate: the result")
        key(session, "o")
        moment(orca, "O closes it")

        key(session, "alt+z")
        moment(orca, "the reference window (Alt+Z)")
        for review in ("KP_Home", "KP_Up", "KP_Page_Up", "KP_Page_Up", "KP_Page_Up"):
            key(session, review)
        moment(orca, "flat review of the reference window, line by line")
    except Exception:
        print(session.log_of("orca")[-3000:])
        try:
            print(open(orca.log, errors="replace").read()[-3000:])
        except (OSError, NameError):
            pass
        raise
    finally:
        session.stop()


if __name__ == "__main__":
    main()
