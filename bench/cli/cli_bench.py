#!/usr/bin/python3
"""gpa-calculator calc on a generated class export of 1,000,000 rows
(100,000 students x 10 courses), beside the pandas script a user would write
for the same file. Prints rows per second and peak resident memory of each.

    cli_bench.py BUILD_DIR

The command reads a large UTF-8 file in parts, a thread for each processor
it may run on; its rate is given over the wall time and per core over its
CPU time (user + system), which a loaded machine disturbs less. On a machine
of more than two processors it is also run on two of them (the development
machine has two cores), as taskset would pin it. A second file with the same students
and twice the rows, and the first file as one group, show that memory
follows the number of groups, not of rows.

DuckDB and Polars, through their npm packages (pinned in package.json and
package-lock.json, installed with `npm ci` into BUILD_DIR/bench/cli/node, from
npm's cache when there is no network), compute the same averages as the
pandas script. Their figures are given whole and without node's start-up and
the loading of the package, measured by the same script on a file of the
header alone.
"""
import os
import random
import shutil
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
WORDS = ["优秀", "良好", "中等", "及格", "不及格", "良"]
CREDITS = ["1", "1.5", "2", "2.5", "3", "4"]


def generate(path, students, courses, seed):
    if path.exists():
        return
    rng = random.Random(seed)
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write("学号,姓名,课程,成绩,学分\n")
        lines = []
        for s in range(students):
            sid = f"2023{s:06d}"
            for c in range(courses):
                grade = rng.choice(WORDS) if rng.random() < 0.1 else str(rng.randint(55, 100))
                lines.append(f"{sid},学生{s},课程{c},{grade},{rng.choice(CREDITS)}\n")
            if len(lines) > 100000:
                out.writelines(lines)
                lines.clear()
        out.writelines(lines)


def run(command, cpus=None):
    """Wall and CPU seconds and peak resident KiB of one run, on the given
    processors only when named; its output is dropped."""
    pin = (lambda: os.sched_setaffinity(0, cpus)) if cpus else None
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               preexec_fn=pin)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        sys.exit(f"{command[0]} failed ({code}): {process.stderr.read().decode()}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def best(command, times=3, cpus=None):
    """The fastest of a few runs, and the largest memory any of them took."""
    runs = [run(command, cpus) for _ in range(times)]
    return min(r[0] for r in runs), min(r[1] for r in runs), max(r[2] for r in runs)


def node_packages(build):
    """The node_modules folder of the pinned packages, installed once; else why not."""
    target = build / "bench" / "cli" / "node"
    lock = HERE / "package-lock.json"
    installed = target / "package-lock.json"
    if (target / "node_modules").is_dir() and installed.exists() and \
            installed.read_bytes() == lock.read_bytes():
        return target / "node_modules", None
    if shutil.which("node") is None or shutil.which("npm") is None:
        return None, "node and npm are not installed (scripts/install-deps.sh all)"
    target.mkdir(parents=True, exist_ok=True)
    for name in ("package.json", "package-lock.json"):
        shutil.copyfile(HERE / name, target / name)
    try:
        done = subprocess.run(["npm", "ci", "--prefer-offline", "--no-audit", "--no-fund",
                               "--loglevel=error"], cwd=target, capture_output=True, text=True,
                              timeout=900)
    except subprocess.TimeoutExpired:
        return None, "npm ci took more than 15 minutes"
    if done.returncode != 0:
        installed.unlink(missing_ok=True)
        reason = (done.stderr.strip().splitlines() or ["npm ci failed"])[-1]
        return None, f"npm ci failed, npm's registry or cache unreachable? ({reason})"
    return target / "node_modules", None


def without_start(whole, start):
    """Wall and CPU seconds less those of the start-up run; the whole run's memory."""
    return max(whole[0] - start[0], 1e-9), max(whole[1] - start[1], 1e-9), whole[2]


def line(what, rows, measured):
    wall, cpu, rss = measured
    print(f"{what}: {rows / wall / 1e6:.2f} M rows/s ({wall:.3f} s wall), "
          f"{rows / cpu / 1e6:.2f} M rows/s per core ({cpu:.3f} s CPU), "
          f"peak RSS {rss / 1024:.1f} MiB")


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
    program = build / "app" / "gpa-calculator"
    data = build / "bench" / "cli"
    data.mkdir(parents=True, exist_ok=True)
    million = data / "class_1m.csv"
    two_million = data / "class_2m.csv"
    generate(million, 100_000, 10, 1)
    generate(two_million, 100_000, 20, 2)
    rows = 1_000_000

    calc = [str(program), "calc", "--by", "学号", "--format", "csv"]
    by_student = best(calc + [str(million)])
    line("calc --by 学号, 1,000,000 rows, 100,000 groups", rows, by_student)
    allowed = sorted(os.sched_getaffinity(0))
    # calc uses every processor it may; the figures for a two-core machine come from two.
    calcs = [("calc", by_student)]
    if len(allowed) > 2:
        on_two = best(calc + [str(million)], cpus=allowed[:2])
        line("  the same on two processors", rows, on_two)
        calcs.append(("calc on two processors", on_two))
    line("calc --by 学号, 2,000,000 rows, 100,000 groups", 2 * rows,
         best(calc + [str(two_million)]))
    line("calc, 1,000,000 rows as one group", rows, best([str(program), "calc", str(million)]))

    pandas = best(["/usr/bin/python3", str(HERE / "class_gpa_pandas.py"), str(million)], times=2)
    line("pandas script, 1,000,000 rows, 100,000 groups", rows, pandas)
    for who, ours in calcs:
        print(f"{who} against pandas: {pandas[0] / ours[0]:.1f}x the speed (wall), "
              f"{pandas[1] / ours[1]:.1f}x less CPU, {pandas[2] / ours[2]:.1f}x less memory")

    modules, why_not = node_packages(build)
    engines = [("DuckDB 1.5 (@duckdb/node-api, 2 threads)", "class_gpa_duckdb.js"),
               ("Polars 0.25 (nodejs-polars)", "class_gpa_polars.js")]
    if modules is None:
        for name, _ in engines:
            print(f"{name}: not compared: {why_not}")
        return
    header_only = data / "class_header.csv"
    header_only.write_text("学号,姓名,课程,成绩,学分\n", encoding="utf-8")
    os.environ["NODE_PATH"] = str(modules)
    for name, script in engines:
        command = ["node", str(HERE / script)]
        whole = best(command + [str(million)])
        start = best(command + [str(header_only)])
        engine = without_start(whole, start)
        line(f"{name}, 1,000,000 rows, 100,000 groups", rows, whole)
        print(f"  of which node's start-up and loading {start[0]:.3f} s wall, {start[1]:.3f} s CPU, "
              f"{start[2] / 1024:.1f} MiB; without them {engine[0]:.3f} s wall, "
              f"{engine[1]:.3f} s CPU")
        for who, ours in calcs:
            print(f"{who} against {name}: {whole[0] / ours[0]:.2f}x the speed (wall), "
                  f"{engine[0] / ours[0]:.2f}x against its engine alone; "
                  f"{whole[1] / ours[1]:.2f}x less CPU ({engine[1] / ours[1]:.2f}x "
                  f"against its engine alone), {whole[2] / ours[2]:.1f}x less memory")

if __name__ == "__main__":
    main()
