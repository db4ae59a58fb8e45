#!/usr/bin/python3
"""Two builds of gpa-calculator calc over many generated files and option sets:
standard output, standard error, exit status and -o files must be the same byte
for byte. The second is also run with its files cut into parts every few bytes
(GPA_CALC_PART_BYTES), the first never.

    calc_differential.py OLD_PROGRAM NEW_PROGRAM [PART_BYTES...]

PART_BYTES "" runs the second build as it chooses by itself.
"""
import itertools, os, random, shutil, subprocess, sys, tempfile
from pathlib import Path

if len(sys.argv) < 3:
    sys.exit(__doc__)
OLD, NEW = sys.argv[1], sys.argv[2]
WORK = Path(tempfile.mkdtemp(prefix="calc-differential-"))
D = WORK / "files"; D.mkdir()
O = WORK / "out"; O.mkdir()

GRADES = ["59", "60", "83", "100", "92.5", "优秀", "良好", "中等", "及格", "不及格", "良", "合格", "缓考", "abc", "", "101", "-1", "1e40"]
CREDITS = ["1", "1.5", "2", "2.5", "3", "4", "", "0", "-1", "x", "1e39"]

def field(text, rng, quote_all=False):
    if quote_all or any(c in text for c in ',"\n\r') or rng.random() < 0.05:
        return '"' + text.replace('"', '""') + '"'
    return text

def class_file(path, rng, rows, students, *, crlf=False, bom=False, faults=0.05, quoted_nl=0.0,
               encoding="utf-8", delim=",", title=False, term_split=False, contiguous=False, names_vary=0.0):
    nl = "\r\n" if crlf else "\n"
    out = []
    if title:
        out.append("某某大学成绩单" + nl)
    header = ["学号", "姓名", "班级", "课程", "成绩", "学分"]
    if term_split:
        header += ["学年", "学期"]
    out.append(delim.join(header) + nl)
    for r in range(rows):
        s = (r * students // rows) if contiguous else rng.randrange(students)
        sid = f"2023{s:04d}"
        name = f"学生{s}" if rng.random() >= names_vary else f"改名{rng.randrange(3)}"
        if rng.random() < quoted_nl:
            name = f"学生\n{s}"
        course = f"课程{rng.randrange(12)}"
        if rng.random() < quoted_nl:
            course = f'课程,"{rng.randrange(5)}"\n第二行'
        if rng.random() < faults:
            grade, credit = rng.choice(GRADES), rng.choice(CREDITS)
        else:
            grade = rng.choice(GRADES[:12]) if rng.random() < 0.1 else str(rng.randint(55, 100))
            credit = rng.choice(CREDITS[:6])
        cells = [sid, name, f"{s % 3 + 1}班", course, grade, credit]
        if term_split:
            cells += [f"202{rng.randrange(2)}-202{rng.randrange(2, 4)}", str(rng.randrange(1, 3))]
        line = delim.join(field(c, rng) if delim == "," else c for c in cells) + nl
        out.append(line)
        if rng.random() < 0.01:
            out.append(nl)  # a blank line
    data = "".join(out)
    raw = data.encode(encoding)
    if bom:
        raw = b"\xef\xbb\xbf" + raw
    path.write_bytes(raw)

def make_files():
    files = {}
    def add(name, **kw):
        p = D / name
        class_file(p, random.Random(name), **kw)
        files[name] = p
    add("plain.csv", rows=3000, students=150)
    add("contiguous.csv", rows=3000, students=300, contiguous=True)
    add("small_groups.csv", rows=400, students=80, contiguous=True, faults=0.2)
    add("faulty.csv", rows=2000, students=60, faults=0.3)
    add("quoted_nl.csv", rows=2000, students=100, quoted_nl=0.2)
    add("quoted_nl_crlf.csv", rows=2000, students=100, quoted_nl=0.1, crlf=True)
    add("crlf_bom.csv", rows=2000, students=100, crlf=True, bom=True)
    add("bom.csv", rows=2000, students=100, bom=True)
    add("gbk.csv", rows=2000, students=100, encoding="gbk")
    add("tsv.tsv", rows=2000, students=100, delim="\t")
    add("title.csv", rows=2000, students=100, title=True)
    add("term_split.csv", rows=2000, students=100, term_split=True)
    add("names_vary.csv", rows=2000, students=40, names_vary=0.05)
    add("second.csv", rows=1500, students=150)
    # Special ones.
    (D / "empty.csv").write_bytes(b"")
    (D / "header_only.csv").write_bytes("学号,姓名,课程,成绩,学分\n".encode())
    (D / "header_blank.csv").write_bytes("学号,姓名,课程,成绩,学分\n\n\n".encode())
    (D / "no_newline_end.csv").write_bytes("学号,姓名,课程,成绩,学分\n1,甲,a,90,2\n2,乙,b,80,3".encode())
    base = (D / "plain.csv").read_bytes()
    half = len(base) // 2
    # Bytes that are no UTF-8, a wrong cell count, an open quote, all in the second half.
    cut = base.index(b"\n", half) + 1
    (D / "bad_utf8_late.csv").write_bytes(base[:cut] + b"2023\xff\xfe,x,1\xe7\x8f\xad,c,90,2\n" + base[cut:])
    (D / "cells_late.csv").write_bytes(base[:cut] + "2023,x,1班,c,90\n".encode() + base[cut:])
    (D / "open_quote_late.csv").write_bytes(base[:cut] + '2023,"x,1班,c,90,2\n'.encode() + base[cut:cut + 500])
    (D / "nul_late.csv").write_bytes(base[:cut] + b"2023,x,\x00,c,90,2\n" + base[cut:])
    (D / "after_quote_late.csv").write_bytes(base[:cut] + '2023,"x"y,1班,c,90,2\n'.encode() + base[cut:])
    long_cell = b"2023,x,1,c," + b"9" * (1 << 20) + b",2\n"
    (D / "long_line_late.csv").write_bytes(base[:cut] + long_cell + base[cut:])
    # ASCII only: no encoding chosen before the split.
    ascii_rows = ["student,name,course,grade,credit\n"] + [f"{i % 50},n{i % 50},c{i % 7},{60 + i % 40},{1 + i % 4}\n" for i in range(3000)]
    (D / "ascii.csv").write_text("".join(ascii_rows))
    ascii_late_gbk = "".join(ascii_rows).encode() + "9,名,课,90,2\n".encode("gbk")
    (D / "ascii_then_gbk.csv").write_bytes(ascii_late_gbk)
    for name in ["empty.csv", "header_only.csv", "header_blank.csv", "no_newline_end.csv",
                 "bad_utf8_late.csv", "cells_late.csv", "open_quote_late.csv", "nul_late.csv",
                 "after_quote_late.csv", "long_line_late.csv", "ascii.csv", "ascii_then_gbk.csv"]:
        files[name] = D / name
    return files

OPTIONS = [
    [], ["--format", "csv"], ["--format", "json"], ["--sort"], ["--rank-within", "班级", "--sort"],
    ["--details"], ["--only", "班级=1班,2班"], ["--except", "课程=课程1*"],
    ["--attempts", "best"], ["--word", "缓考=skip", "--word", "合格=pass"],
    ["--by", "姓名"], ["--by", "班级"], ["--format", "csv", "--rank-within", "班级"],
]
BY = [["--by", "学号"], ["--by", "学号", "--by", "姓名"], []]

def run(prog, args, env_extra, out_file=None):
    env = {name: value for name, value in os.environ.items() if name != "GPA_CALC_PART_BYTES"}
    env.update(env_extra)
    p = subprocess.run([prog, "calc"] + args, capture_output=True, env=env, timeout=120)
    extra = b""
    if out_file and out_file.exists():
        extra = out_file.read_bytes()
        out_file.unlink()
    return p.returncode, p.stdout, p.stderr, extra

def main():
    files = make_files()
    part_bytes = sys.argv[3:] or ["1", "13", "97", "1000", "5000", ""]
    cases = 0
    failures = 0
    file_sets = [[n] for n in files] + [["plain.csv", "second.csv"], ["second.csv", "faulty.csv"]]
    for names in file_sets:
        paths = [str(files[n]) for n in names]
        for by, opts in itertools.product(BY, OPTIONS):
            if not by and "--by" not in opts and names[0] not in ("plain.csv", "faulty.csv", "quoted_nl.csv"):
                continue
            args = by + opts + paths
            old = run(OLD, args, {})
            for pb in part_bytes:
                env = {"GPA_CALC_PART_BYTES": pb} if pb else {}
                new = run(NEW, args, env)
                cases += 1
                if new != old:
                    failures += 1
                    print("DIFF", pb, args, old[0], new[0], old[2][:200], new[2][:200])
    # -o outputs
    for name in ["plain.csv", "quoted_nl.csv", "faulty.csv"]:
        for ext, opts in [(".csv", []), (".json", []), (".csv", ["--sort"])]:
            out = O / ("o" + ext)
            args = ["--by", "学号"] + opts + ["-o", str(out), str(files[name])]
            old = run(OLD, args, {}, out)
            for pb in part_bytes:
                new = run(NEW, args, {"GPA_CALC_PART_BYTES": pb} if pb else {}, out)
                cases += 1
                if new != old:
                    failures += 1
                    print("DIFF -o", pb, args)
    print(f"{cases} cases, {failures} differ")
    return 1 if failures else 0

try:
    status = main()
finally:
    shutil.rmtree(WORK, ignore_errors=True)
sys.exit(status)
