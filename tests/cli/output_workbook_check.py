#!/usr/bin/python3
"""calc -o FILE.xlsx, read back with openpyxl.

Usage: output_workbook_check.py PROGRAM

Keys stay text (a 学号 with a leading zero or ten digits stays exact), the
average and the credits read as the window writes them, counts are numbers,
and --details adds a sheet with a row per course.
"""
import os
import subprocess
import sys
import tempfile

import openpyxl

TABLE = ("学号,姓名,班级,课程,成绩,学分\n"
         "007,甲,一班,数学,90,2\n"
         "007,甲,一班,体育,通过,1\n"
         "2021000000,乙,一班,数学,86,2.5\n"
         "2021000001,丙,一班,数学,abc,2\n")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        table = os.path.join(folder, "class.csv")
        with open(table, "w", encoding="utf-8") as out:
            out.write(TABLE)
        book_path = os.path.join(folder, "out.xlsx")
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        environment["LC_ALL"] = "C.UTF-8"
        ran = subprocess.run([program, "calc", "--by", "学号", "--rank-within", "班级",
                              "--details", "-o", book_path, table],
                             capture_output=True, env=environment, check=False, timeout=60)
        assert ran.returncode == 1, ran.stderr  # one group has a fault
        assert ran.stdout == b"", ran.stdout
        book = openpyxl.load_workbook(book_path)

    assert book.sheetnames == ["results", "details"], book.sheetnames
    rows = [list(row) for row in book["results"].iter_rows(values_only=True)]
    assert rows[0] == ["group", "学号", "name", "courses", "average", "credits", "counted",
                       "fault_message", "fault_file", "fault_line", "rank", "of"], rows[0]
    assert rows[1][:7] == ["007", "007", "甲", 2, "4.000", "2", 1], rows[1]
    assert rows[1][10:] == [1, 2], rows[1]
    assert rows[2][:7] == ["2021000000", "2021000000", "乙", 1, "3.700", "2.5", 1], rows[2]
    assert rows[2][10:] == [2, 2], rows[2]
    assert rows[3][1] == "2021000001" and rows[3][4] is None, rows[3]
    assert rows[3][7].startswith("您填写的成绩中有非法数据"), rows[3]
    assert rows[3][9] == 5 and rows[3][10] is None, rows[3]

    details = [list(row) for row in book["details"].iter_rows(values_only=True)]
    assert details[0] == ["学号", "file", "line", "course", "grade", "credit", "point",
                          "counted"], details[0]
    assert len(details) == 5, details
    assert details[1][2:] == [2, "数学", "90", "2", "4", "yes"], details[1]
    assert details[2][2:] == [3, "体育", "通过", "1", None, "pass/fail"], details[2]
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
