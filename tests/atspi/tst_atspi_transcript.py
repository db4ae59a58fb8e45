#!/usr/bin/python3
"""A transcript window as a screen reader meets it on the real AT-SPI bus.

Opens a workbook of three terms and twelve courses, made here with openpyxl,
the way a file manager does (`gpa-calculator FILE`), and walks the transcript
window with pyatspi: its course table is a table with a row per course, its
column headings and each row's line; the term table and the whole average
under the tables read the same figures as `gpa-calculator calc` on the same
file (per term with --by 学期), and the whole average is announced with its
new figures when a choice changes them.

Usage: tst_atspi_transcript.py <gpa-calculator>. Exits 77 where a tool is missing.
"""

import json
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_client as c  # noqa: E402
from bus_session import BusSession  # noqa: E402

PROGRAM = None
TITLE = "成 绩 单"
HEADINGS = ["学期", "课程", "成绩", "学分", "绩点", "是否计入"]
# Three terms of four courses: marks, five-level words and a pass/fail word.
COURSES = [
    ("2023秋", "高等数学", 95, 4), ("2023秋", "大学英语", "良好", 2),
    ("2023秋", "体育", "通过", 1), ("2023秋", "线性代数", 72, 3),
    ("2024春", "概率论", 61, 3), ("2024春", "大学物理", 83, 4),
    ("2024春", "思想政治", "优秀", 2), ("2024春", "程序设计", 90, 3),
    ("2024秋", "数据结构", 55, 4), ("2024秋", "离散数学", 78, 3),
    ("2024秋", "美术鉴赏", "中等", 1), ("2024秋", "操作系统", 88, 4),
]


def make_workbook(path):
    subprocess.run(
        ["/usr/bin/python3", "-c",
         "import json, sys, openpyxl\n"
         "book = openpyxl.Workbook()\n"
         "sheet = book.active\n"
         "sheet.append(('学期', '课程', '成绩', '学分'))\n"
         "for row in json.loads(sys.argv[2]):\n"
         "    sheet.append(row)\n"
         "book.save(sys.argv[1])\n",
         path, json.dumps(COURSES, ensure_ascii=False)],
        check=True, timeout=60)


def calc_lines(path, *options):
    """What the command line computes for the file, a JSON line per group."""
    result = subprocess.run([PROGRAM, "calc", "--format", "json", *options, path],
                            capture_output=True, text=True, timeout=60,
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    return [json.loads(line) for line in result.stdout.splitlines()], result.stderr


def calc_figures(path, *options):
    lines, errors = calc_lines(path, *options)
    if len(lines) != 1:
        raise AssertionError(f"calc printed {lines!r} ({errors!r})")
    return lines[0]


def setUpModule():
    global session, workbook, transcript, events
    session = BusSession(PROGRAM)
    # Made in the session's folder, which the session removes when it ends.
    workbook = os.path.join(session.work, "成绩单.xlsx")
    try:
        make_workbook(workbook)
    except BaseException:
        session.stop()
        raise
    session.arguments = [workbook]
    app, events = c.start_on_bus(session)
    try:
        transcript = c.poll(lambda: c.top_window(app, lambda w: w.name.startswith(TITLE)), 40,
                            "the transcript window")
    except BaseException:
        print(session.log_of("program"))
        tearDownModule()
        raise


def tearDownModule():
    c.stop_on_bus(session, events)


def node(role, name):
    return c.find(transcript, lambda n: n.getRoleName() == role and n.name == name)


def tree():
    return "\n".join("  " * depth + c.describe(n) for n, depth in c.walk(transcript))


class CourseTable(unittest.TestCase):
    def setUp(self):
        self.table_node = c.poll(lambda: node("table", "课程(T)："), 20,
                                 "the course table in %s" % tree())
        self.table = self.table_node.queryTable()

    def test_has_a_row_per_course_and_the_columns_headed(self):
        self.assertEqual((self.table.nRows, self.table.nColumns), (len(COURSES), len(HEADINGS)))
        self.assertEqual([self.table.getColumnDescription(i) for i in range(len(HEADINGS))],
                         HEADINGS)
        self.assertEqual([self.table.getColumnHeader(i).name for i in range(len(HEADINGS))],
                         HEADINGS)

    def test_rows_are_headed_by_their_line_in_the_file(self):
        lines = [self.table.getRowDescription(row) for row in range(self.table.nRows)]
        self.assertEqual(lines, [str(line) for line in range(2, len(COURSES) + 2)])
        self.assertEqual(self.table.getRowHeader(0).name, "2")

    def test_rows_read_the_courses_in_file_order(self):
        courses = [self.table.getAccessibleAt(row, 1).name for row in range(self.table.nRows)]
        self.assertEqual(courses, [course for _, course, _, _ in COURSES])
        first = [self.table.getAccessibleAt(0, column).name for column in range(4)]
        self.assertEqual(first, ["2023秋", "高等数学", "95", "4"])


class TermTable(unittest.TestCase):
    def test_reads_each_terms_figures_as_calc_by_term(self):
        table_node = c.poll(lambda: node("table", "各学期(M)："), 20,
                            "the term table in %s" % tree())
        table = table_node.queryTable()
        self.assertEqual([table.getColumnDescription(i) for i in range(4)],
                         ["学期", "平均绩点", "计入学分", "计入门数"])
        rows = [[table.getAccessibleAt(row, column).name for column in range(4)]
                for row in range(table.nRows)]
        lines, _ = calc_lines(workbook, "--by", "学期")
        self.assertEqual(rows, [[line["group"], line["average"], line["credits"],
                                 str(line["counted"])] for line in lines])


def whole_line(figures):
    return "总平均绩点：%s    计入学分：%s    计入门数：%d" % (
        figures["average"], figures["credits"], figures["counted"])


class WholeAverage(unittest.TestCase):
    def test_reads_the_figures_of_the_command_line(self):
        figures = calc_figures(workbook)
        self.assertIsNone(figures["fault"])
        expected = whole_line(figures)
        c.poll(lambda: node("label", expected), 20,
               "the whole average as a label reading %r in %s" % (expected, tree()))

    def finish_edit(self, field, text):
        """Types the text into the field through the bus and ends the edit with Return."""
        field.queryEditableText().setTextContents(text)
        c.press(field, "SetFocus")
        c.poll(lambda: field.getState().contains(c.pyatspi.STATE_FOCUSED), 20,
               "the focus in " + field.name)
        subprocess.run(["xdotool", "key", "Return"], env=session.env, check=True, timeout=10)

    def test_is_read_out_with_its_new_figures_when_a_choice_changes(self):
        if shutil.which("xdotool") is None:
            self.skipTest("xdotool is missing")
        before = whole_line(calc_figures(workbook))
        c.poll(lambda: node("label", before), 20, "the whole average before the change")
        after = whole_line(calc_figures(workbook, "--except", "课程=高等数学"))
        self.assertNotEqual(after, before)
        field = node("text", "不计(E)：")
        self.assertIsNotNone(field)
        events.clear()
        try:
            self.finish_edit(field, "课程=高等数学")
            c.poll(lambda: node("label", after), 20, "the whole average after the change")

            # The name each event carries (libatspi's cache takes it from the event).
            def announced():
                return [e["name"] for e in events.of("object:property-change:accessible-name")
                        if e["role"] == "label" and e["name"].startswith("总平均绩点")]
            c.poll(lambda: after in announced(), 20, "the new figures announced")
            # A screen reader speaks every change it is told of: none may carry old figures.
            self.assertEqual(set(announced()), {after})
        finally:
            self.finish_edit(field, "")
            c.poll(lambda: node("label", before), 20, "the whole average back as it was")


if __name__ == "__main__":
    PROGRAM = c.program_from_command_line("tst_atspi_transcript.py <gpa-calculator>",
                                          modules=("pyatspi", "openpyxl"))
    unittest.main(verbosity=2)
