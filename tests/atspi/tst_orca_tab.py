#!/usr/bin/python3
"""What Orca says while a student moves through the sheet with Tab.

Runs the program on the private desktop of bus_session.py beside Orca
(headless, speech logged to its debug file only) and presses Tab and
Shift+Tab down the course column, over the subject list and down the grade
column: each field tabbed into is spoken with its name, whichever way the
focus moves, and no field's hint is spoken twice for one move. Prints what
Orca said at each step.

Usage: tst_orca_tab.py <gpa-calculator> (with GPA_ORCA_LOG=<file> to keep
Orca's debug log). Exits 77 where orca or another tool
is missing.
"""

import os
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_client import program_from_command_line, start_orca  # noqa: E402
from bus_session import BusSession, wait_for  # noqa: E402

PROGRAM = None
KEEP_LOG = "GPA_ORCA_LOG"  # where to keep Orca's whole debug log, if set
SPEECH_TIMEOUT = 10  # seconds; Orca speaks within a second on a quiet machine

# The focus starts in the first course field; Tab goes down the course
# column, over the subject list, then down the grade column.
STEPS = [("Tab", "第2行 学科"), ("Tab", "第3行 学科"), ("Tab", "第4行 学科"),
         ("shift+Tab", "第3行 学科")] + \
    [("Tab", f"第{row}行 学科") for row in range(4, 11)] + \
    [("Tab", "选择学科"), ("Tab", "第1行 成绩"), ("Tab", "第2行 成绩"), ("Tab", "第3行 成绩"),
     ("Tab", "第4行 成绩"), ("shift+Tab", "第3行 成绩"), ("shift+Tab", "第2行 成绩")]


def setUpModule():
    global session, orca
    session = BusSession(PROGRAM, start_program=False)
    try:
        orca = start_orca(session)
        session.start_program()
        wait_for(lambda: spoken_since(0, "第1行 学科"), 60, "the first course field spoken")
    except BaseException:
        print(session.log_of("orca")[-3000:])
        session.stop()
        raise


def tearDownModule():
    kept = os.environ.get(KEEP_LOG)
    if kept:
        shutil.copy(orca.log, kept)
    session.stop()


def names(text, name):
    """Whether a spoken line says the field's name as a word of its own
    (选择学科, not the 请选择学科 the subject list shows)."""
    return re.search(r"(^|\s)" + re.escape(name) + r"(\s|\.|$)", text) is not None


def spoken_since(count, name):
    """Whether a line after the first `count` spoken lines names the field."""
    return any(names(text, name) for _, text in orca.spoken()[count:])


def press(key):
    subprocess.run(["xdotool", "key", key], env=session.env, check=True, timeout=10)


def presentation(lines, name):
    """What Orca said for one focus change: from the line naming the field on."""
    for at, text in enumerate(lines):
        if names(text, name):
            return lines[at:]
    return []


class TabThroughTheSheet(unittest.TestCase):
    def test_every_field_tabbed_into_is_spoken_by_name_and_once(self):
        starts = []
        for key, name in STEPS:
            starts.append(len(orca.spoken()))
            press(key)
            with self.subTest(key=key, field=name):
                try:
                    wait_for(lambda: spoken_since(starts[-1], name), SPEECH_TIMEOUT,
                             name + " spoken")
                except Exception as error:
                    self.fail(f"{error}; Orca said {orca.spoken()[starts[-1]:]}")
        spoken = [text for _, text in orca.spoken()]
        for (key, name), begin, end in zip(STEPS, starts, starts[1:] + [len(spoken)]):
            print(f"{key} → {name}: " + " | ".join(spoken[begin:end]))
            said = presentation(spoken[begin:end], name)
            with self.subTest(key=key, field=name):
                repeated = {text for text in said if said.count(text) > 1}
                self.assertFalse(repeated, f"said twice on one move: {said}")


if __name__ == "__main__":
    PROGRAM = program_from_command_line("tst_orca_tab.py <gpa-calculator>", modules=(),
                                        tools=("orca", "xdotool"))
    unittest.main(verbosity=2)
