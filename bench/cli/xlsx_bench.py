#!/usr/bin/python3
"""gpa-calculator calc --by 学号 on a sheet of 1,048,576 rows, the most a
sheet holds: the class export of cli_bench.py (10 courses a student) written
as an .xlsx of shared strings by gnumeric's ssconvert, made once into
BUILD_DIR/bench/cli. Prints the median wall and CPU seconds and peak resident
memory of 5 runs and the rows read per second of wall time.

    xlsx_bench.py BUILD_DIR [taskset CPU list, e.g. 0,1]
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROWS = 1_048_576
WORDS = ["优秀", "良好", "中等", "及格", "不及格", "良"]
CREDITS = ["1", "1.5", "2", "2.5", "3", "4"]


def generate(path):
    if path.exists():
        return
    rng = random.Random(1)
    csv = path.with_suffix(".csv")
    with open(csv, "w", encoding="utf-8") as out:
        out.write("学号,姓名,课程,成绩,学分\n")
        for n in range(ROWS - 1):
            s, c = divmod(n, 10)
            grade = rng.choice(WORDS) if rng.random() < 0.1 else str(rng.randint(55, 100))
            out.write(f"2023{s:06d},学生{s},课程{c},{grade},{rng.choice(CREDITS)}\n")
    with tempfile.TemporaryDirectory() as home:  # gnumeric keeps its settings there
        subprocess.run(["ssconvert", str(csv), str(path)], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env=dict(os.environ, HOME=home))
    csv.unlink()


def run(command):
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        sys.exit(f"{command} failed: {process.stderr.read().decode()}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
    if shutil.which("ssconvert") is None:
        print("xlsx: ssconvert is not installed (gnumeric), no sheet to read")
        return
    data = build / "bench" / "cli"
    data.mkdir(parents=True, exist_ok=True)
    sheet = data / "class_1048576.xlsx"
    generate(sheet)
    command = [str(build / "app" / "gpa-calculator"), "calc", "--by", "学号", str(sheet)]
    if len(sys.argv) > 2:
        command = ["taskset", "-c", sys.argv[2]] + command
    runs = [run(command) for _ in range(5)]
    wall = statistics.median(r[0] for r in runs)
    cpu = statistics.median(r[1] for r in runs)
    rss = statistics.median(r[2] for r in runs)
    print(f"calc --by 学号, .xlsx sheet of {ROWS:,} rows (ssconvert): {ROWS / wall / 1e6:.2f} M rows/s, "
          f"{wall:.3f} s wall, {cpu:.3f} s CPU, peak RSS {rss / 1024:.1f} MiB (medians of 5)")


if __name__ == "__main__":
    main()
