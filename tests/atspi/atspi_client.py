"""What a screen reader sees of the program over AT-SPI, through pyatspi.

Import after the session is up: pyatspi connects to the accessibility bus of
DBUS_SESSION_BUS_ADDRESS when it is first imported.
"""

import re
import time

import pyatspi
from gi.repository import GLib

CHINESE = re.compile("[\u4e00-\u9fff]")

# Roles a user operates or puts the focus on: each must say what it is.
INTERACTIVE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_LIST, pyatspi.ROLE_LINK, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_MENU_ITEM,
}


def pump(seconds=0.0):
    """Lets pyatspi deliver the events that have arrived (and waits that long)."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


def poll(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            value = predicate()
        except Exception:  # a node can vanish while it is read
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def role_name(node):
    return node.getRoleName()


def states(node):
    return set(node.getState().getStates())


def walk(node, depth=0):
    """Every node below node (itself first), with its depth."""
    yield node, depth
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, predicate):
    return next((node for node, _ in walk(root) if predicate(node)), None)


def application(name_of_window):
    """The application on the bus that has a window of that name."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is None:
            continue
        for window_index in range(app.childCount):
            window = app.getChildAtIndex(window_index)
            if window is not None and window.name == name_of_window:
                return app
    return None


def actions(node):
    """(name, key binding) for each action of the node."""
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [(action.getName(i), action.getKeyBinding(i)) for i in range(action.nActions)]


def press(node, action_name="Press"):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == action_name:
            return action.doAction(i)
    raise AssertionError(f"{node.name!r} has no action {action_name}")


def describe(node):
    """A line as a screen reader would read the node: name, role, description."""
    parts = [node.name or "(no name)", role_name(node)]
    if node.description:
        parts.append(node.description)
    keys = [key for _, key in actions(node) if key]
    if keys:
        parts.append(keys[0])
    return "  ".join(parts)


class EventLog:
    """Records the events a screen reader speaks from."""

    KINDS = ("window:activate", "window:deactivate", "object:state-changed:showing",
             "object:state-changed:focused", "focus:", "object:announcement",
             "object:property-change:accessible-name", "object:text-caret-moved",
             "object:text-selection-changed")

    def __init__(self):
        self.events = []
        self._listener = self._record
        pyatspi.Registry.registerEventListener(self._listener, *self.KINDS)

    def _record(self, event):
        try:
            source = event.source
            entry = {
                "type": str(event.type),
                "role": role_name(source) if source else "",
                "name": source.name if source else "",
                "description": source.description if source else "",
                "detail1": event.detail1,
                "data": event.any_data if isinstance(event.any_data, str) else "",
            }
        except Exception:
            return
        self.events.append(entry)

    def clear(self):
        pump()
        self.events = []

    def of(self, kind):
        return [e for e in self.events if e["type"].startswith(kind)]

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._listener, *self.KINDS)
