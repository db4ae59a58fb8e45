#!/usr/bin/python3
"""What Orca says while a student uses the program: a transcript for review.

Not part of `make test` (Orca is no dependency of the program): run it by hand
where the Debian package orca is installed,

    /usr/bin/python3 tests/atspi/orca_transcript.py build/app/gpa-calculator [orca.log]

It starts the private desktop of bus_session.py, Orca headless with its debug
log, then the program, drives it with xdotool, and prints each moment with
the lines Orca sent to speech ("SPEECH OUTPUT").
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_client import start_orca  # noqa: E402
from bus_session import BusSession, run_on_private_display  # noqa: E402

moments = []  # (title, seconds since midnight when it began)


def now():
    t = time.localtime()
    return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec + (time.time() % 1)


def key(session, *keys):
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], env=session.env, check=True)
    time.sleep(1.2)


def type_text(session, text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], env=session.env, check=True)
    time.sleep(0.8)


def moment(title):
    """Marks the start of a moment of the transcript."""
    moments.append((title, now()))


def print_transcript(orca):
    spoken = orca.spoken()
    bounds = moments + [("", float("inf"))]
    for (title, begin), (_, end) in zip(bounds, bounds[1:]):
        print(f"== {title}")
        for at, text in spoken:
            if begin <= at < end:
                print(f"   «{text}»")


def main():
    if shutil.which("orca") is None or shutil.which("xdotool") is None:
        sys.exit("orca and xdotool are needed")
    run_on_private_display()
    session = BusSession(sys.argv[1], start_program=False)
    try:
        orca = start_orca(session)
        moment("start-up: the main window comes up, the focus in the first course field")
        session.start_program()
        time.sleep(5)

        moment("Tab eleven times, over the subject list to the first grade field")
        key(session, *["Tab"] * 11)
        moment("the first row: a grade typed")
        type_text(session, "abc")
        moment("Calculate with a notice (Alt+C)")
        key(session, "alt+c")
        moment("Enter, Escape and Tab in the message window")
        key(session, "Return", "Escape", "Tab")
        moment("Alt+O closes it")
        key(session, "alt+o")

        moment("the first row filled: grade 85, credit 3")
        key(session, "BackSpace", "BackSpace", "BackSpace")
        type_text(session, "85")
        key(session, *["Tab"] * 10)
        type_text(session, "3")
        moment("Calculate: the result")
        key(session, "alt+c")
        moment("O closes it")
        key(session, "o")

        moment("the reference window (Alt+Z)")
        key(session, "alt+z")
        time.sleep(2)
        moment("flat review of the reference window, line by line")
        # Orca's desktop keys: KP_7 previous line, KP_8 this line, KP_9 next line.
        for review in ["KP_Home", "KP_Up"] + ["KP_Page_Up"] * 9:
            key(session, review)
        time.sleep(3)
        print_transcript(orca)
    except Exception:
        print(session.log_of("orca")[-3000:])
        try:
            print(open(orca.log, errors="replace").read()[-3000:])
        except (OSError, NameError):
            pass
        raise
    finally:
        if len(sys.argv) > 2:  # keep Orca's whole log
            shutil.copy(os.path.join(session.work, "orca-debug.out"), sys.argv[2])
        session.stop()


if __name__ == "__main__":
    main()
