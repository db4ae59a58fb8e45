"""Runs Orca as its own script does, but leaves its process named as Python names it.

Orca names its process "orca" first thing, then refuses to start beside, and
with --replace kills, every process of the user so named, on any display: the
Orcas of two tests, each in a session of its own, would meet. An Orca started
here finds no other.

    orca_unnamed.py ORCA_SCRIPT [Orca's arguments...]
"""
import sys

script = sys.argv[1]
with open(script, encoding="utf-8") as source:
    code = compile(source.read(), script, "exec")
orca = {"__name__": "orca_unnamed", "__file__": script}
exec(code, orca)
if not callable(orca.get("setProcessName")) or not callable(orca.get("main")):
    sys.exit(f"{script} no longer has the setProcessName and main this launcher expects")
orca["setProcessName"] = lambda name: False
sys.argv = [script] + sys.argv[2:]
sys.exit(orca["main"]())
