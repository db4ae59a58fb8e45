"""What a screen reader sees of the program over AT-SPI, through pyatspi, and
how a test module gets there.

pyatspi connects to the accessibility bus of DBUS_SESSION_BUS_ADDRESS when it
is first imported, so this module imports it only in connect(), once the
session is up: import this module freely, then call start_on_bus() (or
connect()) before anything that reads the bus.
"""

import importlib
import importlib.util
import os
import re
import shutil
import sys
import time

from gi.repository import Gio, GLib

from bus_session import SessionError, missing_tools, run_on_private_display, wait_for

PROGRAM_TITLE = "绩点计算程序"
SKIP = 77
CHINESE = re.compile("[\u4e00-\u9fff]")

pyatspi = None  # the module, once connect() has joined the bus


def connect(session):
    """Joins the session's display, session bus and accessibility bus, and imports pyatspi."""
    global pyatspi
    os.environ["DISPLAY"] = session.env["DISPLAY"]
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
    os.environ["AT_SPI_BUS_ADDRESS"] = session.a11y_address
    pyatspi = importlib.import_module("pyatspi")
    return pyatspi


def start_on_bus(session):
    """Starts the session with its program and joins its bus: returns the
    program's application on the bus and an EventLog that records from then on.
    On any failure prints the program's output and stops the session."""
    try:
        session.start()
        connect(session)
        events = EventLog()
        app = poll(lambda: application(PROGRAM_TITLE), 40, "the program on the bus")
        return app, events
    except BaseException:
        print(session.log_of("program"))
        session.stop()
        raise


def stop_on_bus(session, events=None):
    """Stops recording events, then the session."""
    if events is not None:
        events.close()
    session.stop()


def top_window(app, predicate):
    """The program's first top-level window for which the predicate holds."""
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None and predicate(window):
            return window
    return None


def program_from_command_line(usage, modules=("pyatspi",), tools=()):
    """For a test module run as a script: takes the program's path from the
    arguments, exits 77 (skipped) where a tool or a Python module is missing,
    and runs the script again on an X server of its own."""
    if len(sys.argv) < 2:
        sys.exit("usage: " + usage)
    missing = missing_tools() + [tool for tool in tools if shutil.which(tool) is None]
    for module in modules:
        if importlib.util.find_spec(module) is None:
            missing.append(f"python3-{module} (for /usr/bin/python3)")
    if missing:
        print("SKIP: missing " + ", ".join(missing) + " (scripts/install-deps.sh installs them)")
        sys.exit(SKIP)
    run_on_private_display()
    return sys.argv.pop(1)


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
        if app is not None and top_window(app, lambda window: window.name == name_of_window):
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


# -- Orca ---------------------------------------------------------------------

SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'\s?\{'established",
                    re.M | re.S)
FOCUS_EVENT = "Object:StateChanged:Focused"


def registered_events(a11y_address):
    """The events some client listens for, from the AT-SPI registry."""
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
             | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    try:
        bus = Gio.DBusConnection.new_for_address_sync(a11y_address, flags, None, None)
        try:
            reply = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                  "org.a11y.atspi.Registry", "GetRegisteredEvents", None,
                                  GLib.VariantType("(a(ss))"), Gio.DBusCallFlags.NONE, 5000,
                                  None)
        finally:
            bus.close_sync(None)
    except GLib.Error:
        return set()
    return {event for _, event in reply.unpack()[0]}


class Orca:
    def __init__(self, session):
        self.session = session
        self.log = os.path.join(session.work, "orca-debug.out")
        prefs = os.path.join(session.work, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        # Orca runs this file from its settings folder while it starts. Its
        # debug log is block-buffered; line by line, what it said is there
        # as soon as it said it, so a test can poll for it.
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as custom:
            custom.write("import orca.debug\n"
                         "if orca.debug.debugFile:\n"
                         "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
        env = dict(session.env)
        env["LANG"] = session.locale
        # Not named orca: Orca refuses to start beside, or with --replace
        # kills, every process of the user so named, on any display, and tests
        # run beside each other must not meet.
        launcher = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_unnamed.py")
        self.process = session._start(
            "orca", [sys.executable, launcher, shutil.which("orca"), "-u", prefs,
                     "--debug-file", self.log, "-d", "braille", "-d", "main-window",
                     "-d", "splash-window"], env)

    def log_text(self):
        try:
            with open(self.log, errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    def listening(self):
        """Whether Orca hears focus changes: its listener for them is in the
        accessibility registry, and it has entered its event loop. A program
        started earlier has its first focus taken for granted, unspoken."""
        if self.process.poll() is not None:
            raise SessionError("Orca stopped: " + self.session.log_of("orca")[-2000:])
        return (FOCUS_EVENT in registered_events(self.session.a11y_address)
                and "ORCA: Starting registry" in self.log_text())

    def spoken(self):
        """(seconds since midnight, text) of every line sent to speech. Orca
        writes its log in blocks: lines are placed by their time stamps."""
        lines = []
        for match in SPOKEN.finditer(self.log_text()):
            hours, minutes, seconds, spoken = match.groups()
            # A long output continues on indented lines: one line a row.
            spoken = re.sub(r"\n\s+", " / ", spoken)
            lines.append((int(hours) * 3600 + int(minutes) * 60 + float(seconds), spoken))
        return lines


def start_orca(session):
    """Starts a session made with start_program=False, then Orca (headless,
    speech to its debug log only), and returns Orca once it listens: a program
    started after that has its first focus spoken."""
    session.start()
    orca = Orca(session)
    wait_for(orca.listening, 60, "Orca to listen")
    return orca

