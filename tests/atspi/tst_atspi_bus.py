#!/usr/bin/python3
"""The program as a screen reader meets it on the real AT-SPI bus.

Runs the program on an X server of its own with a window manager, a private session bus and
the AT-SPI bus launcher, in a Chinese session, and walks it with pyatspi:
every node a user operates has a Chinese name and the right role, nothing is
left unnamed or hidden in the tree, the buttons offer Press with their Alt
key, the reference table's cells read in words, the message windows are an
alert or a dialog that says how to close them and announce themselves, no
window is reported active that is not, and the toolkit's own buttons read
Chinese.

Usage: tst_atspi_bus.py <gpa-calculator>. Exits 77 where a tool is missing.
"""

import contextlib
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_client as c  # noqa: E402
from bus_session import BusSession  # noqa: E402

PROGRAM = None
CLOSE_HINT = "按 Alt+O 关闭"

# The command buttons: name and the key that presses them.
COMMAND_KEYS = {
    "学分自动检索": "Alt+A", "计算": "Alt+C", "清除学科": "Alt+K", "清除成绩": "Alt+J",
    "清除学分": "Alt+F", "资料": "Alt+Z", "退出": "Alt+X", "关于": "Alt+A",
}


def setUpModule():
    global session, pyatspi, app, main_window, events
    session = BusSession(PROGRAM)
    app, events = c.start_on_bus(session)
    pyatspi = c.pyatspi
    try:
        main_window = c.poll(lambda: window_named("绩点计算程序"), 10, "the main window")
        c.poll(lambda: "active" in state_names(main_window), 20,
               "the main window to be active: %s" % state_names(main_window))
    except BaseException:
        print(session.log_of("program"))
        tearDownModule()
        raise


def tearDownModule():
    c.stop_on_bus(session, events)


def window_named(name):
    return c.top_window(app, lambda window: window.name == name)


def window_with_role(*roles):
    return c.top_window(app, lambda window: window.getRoleName() in roles)


def state_names(node):
    node.clearCache()  # libatspi keeps states it has read once
    return {pyatspi.stateToString(state) for state in node.getState().getStates()}


def named(root, name, role):
    return c.find(root, lambda n: n.name == name and n.getRoleName() == role)


def is_entry_of_combo(node):
    parent = node.parent
    return node.getRoleName() == "text" and parent is not None and \
        parent.getRoleName() == "combo box"


@contextlib.contextmanager
def first_row_filled(grade_text, credit_text):
    """Types a grade and a credit into the first row through the bus; empties both afterwards."""
    grade = named(main_window, "第1行 成绩", "text").queryEditableText()
    credit = c.find(named(main_window, "第1行 学分", "combo box"), is_entry_of_combo)
    credit = credit.queryEditableText()
    grade.setTextContents(grade_text)
    credit.setTextContents(credit_text)
    try:
        yield
    finally:
        grade.setTextContents("")
        credit.setTextContents("")


def activations_before(window_name):
    """window:activate events that came before the window's own."""
    seen = []
    for event in events.of("window:activate"):
        if event["name"] == window_name:
            return seen
        seen.append(event["name"])
    raise AssertionError(f"no window:activate for {window_name!r}: {events.events}")


class StartUp(unittest.TestCase):
    def test_the_program_lists_only_windows_on_the_screen(self):
        windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
        self.assertEqual([(w.name, w.getRoleName()) for w in windows],
                         [("绩点计算程序", "frame")])

    def test_every_node_says_what_it_is(self):
        findings = []
        for node, _ in c.walk(main_window):
            role = node.getRoleName()
            name = node.name
            if name != name.strip() and role != "list item":  # entries are the catalogue's
                findings.append(f"padded name {name!r} ({role})")
            if role in ("text", "label", "filler", "panel", "unknown") and not name \
                    and not is_entry_of_combo(node):
                findings.append(f"unnamed {role} under {node.parent.name!r}")
            if role in ("push button", "combo box", "text", "list") and name \
                    and not c.CHINESE.search(name):
                findings.append(f"{role} {name!r} has no Chinese name")
        self.assertEqual(findings, [])

    def test_controls_have_their_roles(self):
        expected = [
            ("绩点计算程序", "label"), ("成绩单", "panel"), ("学科栏", "panel"),
            ("第1行 学科", "text"), ("第10行 学科", "text"), ("第3行 成绩", "text"),
            ("第3行 学分", "combo box"), ("选择学科", "combo box"), ("最小化", "push button"),
            ("关闭", "push button"), ("联系邮箱 jidian@example.org", "push button"),
        ]
        for name, role in expected:
            with self.subTest(name=name):
                self.assertIsNotNone(named(main_window, name, role), f"{name} as {role}")

    def test_no_combo_box_says_so_twice(self):
        for node, _ in c.walk(main_window):
            if node.getRoleName() == "combo box":
                self.assertNotIn("下拉框", node.name)
                entry = c.find(node, is_entry_of_combo)
                if entry is not None:
                    self.assertNotEqual(entry.name, node.name, "an empty box reads its name twice")

    def test_buttons_are_pressed_with_their_alt_key(self):
        for name, key in COMMAND_KEYS.items():
            with self.subTest(button=name):
                button = named(main_window, name, "push button")
                self.assertIsNotNone(button)
                self.assertEqual(c.actions(button), [("Press", key)])
        for name in ("最小化", "关闭"):
            self.assertEqual(c.actions(named(main_window, name, "push button")), [("Press", "")])


class MessageWindow(unittest.TestCase):
    def open_by(self, button_name, role):
        events.clear()
        c.press(named(main_window, button_name, "push button"))
        return c.poll(lambda: window_with_role(role), 20, f"a message window ({role})")

    def close(self, window):
        c.press(named(window, "确定", "push button"))
        c.poll(lambda: window_with_role("alert", "dialog") is None, 20, "the window to close")
        c.poll(lambda: "active" in state_names(main_window), 20, "the main window active again")

    def assert_announced(self, window, text):
        c.poll(lambda: any(e["name"] == window.name for e in events.of("window:activate")), 20,
               "the window's activation")
        c.poll(lambda: events.of("object:announcement"), 20, "the announcement")
        announcement = events.of("object:announcement")[0]
        self.assertIn(text, announcement["data"])
        self.assertIn(CLOSE_HINT, announcement["data"])
        self.assertEqual(activations_before(window.name), [],
                         "another window reported active first")

    def test_a_notice_is_an_alert_that_says_how_to_close_it(self):
        alert = self.open_by("计算", "alert")
        try:
            self.assertEqual(alert.name, "您没有填入任何数据，请先填写！")
            self.assertEqual(alert.description, CLOSE_HINT)
            self.assert_announced(alert, alert.name)
            nodes = [(n.name, n.getRoleName()) for n, _ in c.walk(alert)][1:]
            self.assertEqual(nodes, [("音符图标", "image"), (alert.name, "label"),
                                     ("提示", "label"), ("关闭", "push button"),
                                     ("确定", "push button")])
            self.assertEqual(c.actions(named(alert, "确定", "push button")), [("Press", "Alt+O")])
        finally:
            self.close(alert)

    def test_about_reads_the_credit_without_its_padding(self):
        alert = self.open_by("关于", "alert")
        try:
            self.assertEqual(alert.name, "绩点计算程序开发组")
            self.assertIsNotNone(named(alert, "绩点计算程序开发组", "label"))
        finally:
            self.close(alert)

    def test_the_result_is_a_dialog_that_reads_its_value(self):
        with first_row_filled("85", "3"):
            dialog = self.open_by("计算", "dialog")
            try:
                self.assertEqual(dialog.name, "您的绩点是： 3.700")
                self.assertEqual(dialog.description, CLOSE_HINT)
                self.assertIn("modal", state_names(dialog))
                self.assert_announced(dialog, "3.700")
            finally:
                self.close(dialog)

    def test_the_toolkit_message_box_reads_chinese(self):
        with first_row_filled("85", "0"):
            events.clear()
            c.press(named(main_window, "计算", "push button"))
            box = c.poll(lambda: window_with_role("dialog", "alert"), 20, "the plain message box")
            ok = c.poll(lambda: c.find(box, lambda n: n.getRoleName() == "push button"), 10,
                        "its button")
            self.assertEqual(ok.name, "确定")
            c.press(ok)
            c.poll(lambda: window_with_role("dialog", "alert") is None, 20, "the box to close")


class ReferenceWindow(unittest.TestCase):
    def test_the_table_reads_in_words(self):
        events.clear()
        c.press(named(main_window, "资料", "push button"))
        window = c.poll(lambda: window_named("资料"), 20, "the reference window")
        try:
            c.poll(lambda: "active" in state_names(window), 20, "the reference window active")
            self.assertEqual(activations_before("资料"), [], "another window reported active")
            self.assertEqual([(n.name, n.getRoleName()) for n in window],
                             [("成绩与绩点对照表", "table"), ("资料", "label"),
                              ("确定", "push button")])
            table_node = window.getChildAtIndex(0)
            table = table_node.queryTable()
            self.assertEqual((table.nRows, table.nColumns), (13, 3))
            self.assertEqual([table.getColumnDescription(i) for i in range(3)],
                             ["百分制", "五级制、两级制", "绩点"])
            self.assertEqual(table.getColumnHeader(0).name, "百分制")
            rows = [[table.getAccessibleAt(r, col).name for col in range(3)] for r in range(13)]
            self.assertEqual(rows[0], ["100 到 90", "优秀", "4.0"])
            self.assertEqual(rows[10], ["60 以下", "不及格", "0"])
            self.assertEqual(rows[12], ["", "不通过", "计学分不算绩点"])
            # A joined cell is one cell over its rows.
            self.assertEqual(table.getRowExtentAt(1, 1), 2)
            self.assertEqual(c.describe(table.getAccessibleAt(1, 1)),
                             c.describe(table.getAccessibleAt(2, 1)))
            self.assertIn("百分制 100 到 90", table_node.description.split("\n")[0])
            # Read as the window comes up, since nothing in it takes the focus.
            self.assertIn("百分制 60 以下", window.description)
            self.assertTrue(window.description.endswith(CLOSE_HINT))
            self.assertEqual(c.actions(named(window, "确定", "push button")), [("Press", "Alt+O")])

            # A message opened beside it: only the message is reported active.
            events.clear()
            c.press(named(main_window, "关于", "push button"))
            alert = c.poll(lambda: window_with_role("alert"), 20, "the About message")
            c.poll(lambda: any(e["name"] == alert.name for e in events.of("window:activate")),
                   20, "the message's activation")
            self.assertEqual(activations_before(alert.name), [])
            c.press(named(alert, "确定", "push button"))
            c.poll(lambda: window_with_role("alert") is None, 20, "the message to close")
        finally:
            c.press(named(window, "确定", "push button"))
            c.poll(lambda: window_named("资料") is None, 20, "the reference window to close")


class SubjectList(unittest.TestCase):
    def test_opening_the_list_reports_no_activation(self):
        box = named(main_window, "选择学科", "combo box")
        events.clear()
        c.press(box, "ShowMenu")
        try:
            c.poll(lambda: "expanded" in state_names(box), 20, "the list to open")
            c.poll(lambda: events.of("focus:"), 20, "the focus in the list")
            c.pump(0.5)
            self.assertEqual(events.of("window:activate"), [])
        finally:
            c.press(box, "ShowMenu")
            c.poll(lambda: "expanded" not in state_names(box), 20, "the list to close")


# The thirty-one tab stops in their order, and a text for each that shows whose it is.
TAB_STOPS = [f"第{row}行 学科" for row in range(1, 11)] + ["选择学科"] + \
    [f"第{row}行 成绩" for row in range(1, 11)] + [f"第{row}行 学分" for row in range(1, 11)]
FOCUS_KINDS = ("focus:", "object:state-changed:focused")
CARET_KINDS = ("object:text-caret-moved", "object:text-selection-changed")


def stop_node(name):
    return c.find(main_window, lambda n: n.name == name and n.getRoleName() in ("text", "combo box"))


def text_of(node):
    if node.getRoleName() == "combo box":
        node = c.find(node, is_entry_of_combo)
    return node.queryText().getText(0, -1)


@contextlib.contextmanager
def sheet_filled():
    """Gives every field a text of its own through the bus; empties them afterwards."""
    texts = {}
    for row in range(1, 11):
        texts[f"第{row}行 学科"] = f"课程{row}"
        texts[f"第{row}行 成绩"] = str(80 + row)
        texts[f"第{row}行 学分"] = str(row % 5 + 1)
    editors = {}
    for name, text in texts.items():
        node = stop_node(name)
        if node.getRoleName() == "combo box":
            node = c.find(node, is_entry_of_combo)
        editors[name] = node.queryEditableText()
        editors[name].setTextContents(text)
    try:
        yield dict(texts, 选择学科="请选择学科")
    finally:
        for editor in editors.values():
            editor.setTextContents("")


class TabThroughTheSheet(unittest.TestCase):
    def setUp(self):
        if shutil.which("xdotool") is None:
            self.skipTest("xdotool is missing")

    def focus_change(self, key, name):
        """Presses the key; returns the events up to and after the focus entering the field."""
        events.clear()
        subprocess.run(["xdotool", "key", key], env=session.env, check=True, timeout=10)

        def entered():
            return any(e["type"].startswith(FOCUS_KINDS) and e["name"] == name and e["detail1"]
                       for e in events.events)
        c.poll(entered, 20, f"the focus in {name} after {key}")
        return list(events.events)

    def assert_focus_comes_first(self, seen, name, text):
        # A list's own text field reports its caret as a part of the list, which a
        # screen reader reads as the list's value: the list's focus stands for both.
        def from_field(e):
            return e["name"] == name
        first_focus = next(i for i, e in enumerate(seen)
                           if e["type"].startswith(FOCUS_KINDS) and from_field(e))
        carets = [i for i, e in enumerate(seen) if e["type"].startswith(CARET_KINDS)
                  and from_field(e)]
        self.assertTrue(all(first_focus < i for i in carets),
                        f"caret or selection before the focus: {seen}")
        self.assertEqual(seen[first_focus]["name"], name)
        self.assertEqual(text_of(stop_node(name)), text, "the field reads its own text")

    def test_each_stop_is_focused_before_its_caret_moves(self):
        with sheet_filled() as texts:
            c.press(stop_node(TAB_STOPS[0]), "SetFocus")
            c.poll(lambda: "focused" in state_names(stop_node(TAB_STOPS[0])), 20,
                   "the focus in the first course field")
            ways = [("Tab", TAB_STOPS[1:] + TAB_STOPS[:1]),
                    ("shift+Tab", list(reversed(TAB_STOPS)))]
            for key, order in ways:
                for name in order:
                    with self.subTest(key=key, stop=name):
                        seen = self.focus_change(key, name)
                        self.assert_focus_comes_first(seen, name, texts[name])


if __name__ == "__main__":
    PROGRAM = c.program_from_command_line("tst_atspi_bus.py <gpa-calculator>")
    unittest.main(verbosity=2)
