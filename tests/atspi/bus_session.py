"""A private desktop for one run of the program on the real accessibility bus.

The X server is one of its own from scripts/private-x-server.sh (Xvfb picks
a free display itself, so parallel tests never share one): a script that uses
a session first calls run_on_private_display(), which runs it again there.
On that server it starts, each by its process id: a window manager, a
private session bus, the AT-SPI bus launcher (which brings up the
accessibility bus and its registry) and the program with Qt's AT-SPI bridge
switched on. Everything started, and every process those started, is stopped
by its id when the session ends; the launcher script stops the server.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
WINDOW_MANAGERS = ("metacity", "openbox")
XVFB_SERVER_ARGS = "-screen 0 1024x768x24 -dpi 96"
PRIVATE_X_SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts", "private-x-server.sh")
ON_XVFB = "GPA_ON_XVFB"


class SessionError(RuntimeError):
    pass


def missing_tools():
    """The tools this session needs that the machine lacks."""
    needed = ["Xvfb", "xauth", "dbus-daemon", "dbus-send", "xprop"]
    missing = [tool for tool in needed if shutil.which(tool) is None]
    if not os.access(BUS_LAUNCHER, os.X_OK):
        missing.append(BUS_LAUNCHER)
    if not any(shutil.which(wm) for wm in WINDOW_MANAGERS):
        missing.append(" or ".join(WINDOW_MANAGERS))
    return missing


def run_on_private_display():
    """Runs this script again on an X server of its own unless it already runs there."""
    if os.environ.get(ON_XVFB):
        return
    env = dict(os.environ, **{ON_XVFB: "1"})
    argv = ["bash", PRIVATE_X_SERVER, XVFB_SERVER_ARGS, sys.executable] + sys.argv
    os.execvpe(argv[0], argv, env)


def wait_for(predicate, timeout, what):
    """Polls the predicate until it returns something true; raises on timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise SessionError("timed out waiting for " + what)
        time.sleep(0.05)


def descendants(pid):
    """The ids of every living process below pid, children first."""
    found = []
    pending = [pid]
    while pending:
        parent = pending.pop()
        try:
            tasks = os.listdir(f"/proc/{parent}/task")
        except OSError:
            continue
        for task in tasks:
            try:
                with open(f"/proc/{parent}/task/{task}/children") as children:
                    for child in children.read().split():
                        found.append(int(child))
                        pending.append(int(child))
            except OSError:
                pass
    return found


class BusSession:
    def __init__(self, program, window_manager=None, locale="zh_CN.UTF-8", start_program=True,
                 arguments=()):
        self.program = program
        self.arguments = list(arguments)
        self.with_program = start_program
        self.window_manager = window_manager or next(
            wm for wm in WINDOW_MANAGERS if shutil.which(wm)
        )
        self.locale = locale
        self.work = tempfile.mkdtemp(prefix="atspi-bus-")
        self.processes = []  # (name, Popen), in start order
        self.env = {}

    # -- starting -------------------------------------------------------------

    def _start(self, name, argv, env, **kwargs):
        with open(os.path.join(self.work, name + ".log"), "wb") as log:
            process = subprocess.Popen(
                argv, env=env, stdout=kwargs.pop("stdout", log), stderr=log,
                stdin=subprocess.DEVNULL, **kwargs
            )
        self.processes.append((name, process))
        return process

    def log_of(self, name):
        try:
            with open(os.path.join(self.work, name + ".log"), errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    def start(self):
        base = {
            key: value
            for key, value in os.environ.items()
            if key not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                           "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "LC_ALL", "LANGUAGE")
        }
        base["XDG_RUNTIME_DIR"] = self.work
        base["HOME"] = self.work
        base["NO_AT_BRIDGE"] = "0"

        if not os.environ.get(ON_XVFB) or not base.get("DISPLAY"):
            raise SessionError("no private X server: call run_on_private_display() first")

        bus = self._start("session-bus", ["dbus-daemon", "--session", "--nofork",
                                          "--print-address=1"], base, stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise SessionError("the session bus gave no address: " + self.log_of("session-bus"))
        base["DBUS_SESSION_BUS_ADDRESS"] = address

        self._start("bus-launcher", [BUS_LAUNCHER, "--launch-immediately", "--a11y=1"], base)
        self._start("window-manager", [self.window_manager], base)
        self.env = base
        self.a11y_address = wait_for(self._a11y_address, 20, "the accessibility bus")
        # A window mapped before the manager runs would get no focus.
        wait_for(self._window_manager_running, 30, "the window manager")
        # The pointer off the windows: no hint pops up over them.
        if shutil.which("xdotool"):
            subprocess.run(["xdotool", "mousemove", "1023", "767"], env=base, timeout=10)
        if self.with_program:
            self.start_program()
        return self

    def start_program(self):
        program_env = dict(self.env)
        program_env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ENABLE_HIGHDPI_SCALING": "0",
            "LANG": self.locale,
        })
        self.app = self._start("program", [self.program] + self.arguments, program_env)

    def _a11y_address(self):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            env=self.env, capture_output=True, text=True, timeout=5,
        )
        return result.stdout.strip() if result.returncode == 0 else None

    def _window_manager_running(self):
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                capture_output=True, text=True, timeout=5)
        return "window id" in result.stdout

    def program_running(self):
        return self.app.poll() is None

    # -- stopping -------------------------------------------------------------

    def stop(self):
        """Stops every process this session started, and their children, by id."""
        for name, process in reversed(self.processes):
            for pid in reversed(descendants(process.pid)):
                try:
                    os.kill(pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            if process.stdout is not None:
                process.stdout.close()
        shutil.rmtree(self.work, ignore_errors=True)

    def __enter__(self):
        try:
            return self.start()
        except BaseException:
            self.stop()
            raise

    def __exit__(self, *exc):
        self.stop()
