#!/usr/bin/python3
"""What Orca says while a student moves through the sheet with Tab.

Runs the program on the private desktop of bus_session.py beside Orca
(headless, speech logged to its debug file only) and presses Tab and
Shift+Tab through course and grade fields: each field tabbed into is spoken
with its name, whichever way the focus moves. Prints what Orca said.

Not yet part of `make test`: started right after Orca, the program can come
up before Orca listens. Run it by hand where Debian's orca is installed:
tst_orca_tab.py <gpa-calculator>. Exits 77 where orca or another tool is
missing.
"""

import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bus_session import BusSession, missing_tools, run_on_private_display, wait_for  # noqa: E402
from orca_transcript import Orca  # noqa: E402

PROGRAM = None
SKIP = 77

# Focus starts in the first course field; Tab goes down the course column,
# over the subject list, then down the grade column.
STEPS = [
    ("Tab", "第2行 学科"), ("Tab", "第3行 学科"), ("Tab", "第4行 学科"),
    ("shift+Tab", "第3行 学科"),
] + [("Tab", None)] * 7 + [  # on to the subject list
    ("Tab", "第1行 成绩"), ("Tab", "第2行 成绩"), ("Tab", "第3行 成绩"), ("Tab", "第4行 成绩"),
    ("shift+Tab", "第3行 成绩"), ("shift+Tab", "第2行 成绩"),
]


def setUpModule():
    global session, orca
    session = BusSession(PROGRAM, start_program=False)
    try:
        session.start()
        orca = Orca(session)
        wait_for(orca_started, 60, "Orca to start")
        session.start_program()
        wait_for(lambda: spoken_since(0, "第1行 学科"), 60, "the first course field spoken")
    except BaseException:
        print(session.log_of("orca")[-3000:])
        session.stop()
        raise


def tearDownModule():
    session.stop()


def orca_started():
    try:
        with open(orca.log, errors="replace") as log:
            return "SPEECH: " in log.read()
    except OSError:
        return False


def spoken_since(count, name):
    """Whether a line after the first `count` spoken lines names the field."""
    return any(name in text for _, text in orca.spoken()[count:])


def press(key):
    subprocess.run(["xdotool", "key", key], env=session.env, check=True, timeout=10)


class TabThroughTheSheet(unittest.TestCase):
    def test_every_field_tabbed_into_is_spoken_by_name(self):
        for key, name in STEPS:
            before = len(orca.spoken())
            press(key)
            if name is None:
                continue
            with self.subTest(key=key, field=name):
                try:
                    wait_for(lambda: spoken_since(before, name), 20, name + " spoken")
                except Exception as error:
                    self.fail(f"{error}; Orca said {orca.spoken()[before:]}")
        for _, text in orca.spoken():
            print(f"   «{text}»")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: tst_orca_tab.py <gpa-calculator>")
    missing = missing_tools() + [tool for tool in ("orca", "xdotool") if not shutil.which(tool)]
    if missing:
        print("SKIP: missing " + ", ".join(missing))
        sys.exit(SKIP)
    run_on_private_display()
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
