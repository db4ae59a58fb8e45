#!/usr/bin/python3
"""Writes the transcript window's fixtures into a folder, as openpyxl writes them.

transcript.xlsx: one student's three terms. 2022秋 holds a pass/fail word
(通过) and the first attempt of 高等数学; 2023春 its retake (the same course
code) and a word beyond the scale (缓考); 2023秋 a grade that is no grade
(abc), the fault of that term alone. two_students.xlsx: two students.
"""
import sys
from pathlib import Path

import openpyxl

HEADER = ("学号", "姓名", "学期", "课程代码", "课程名称", "课程性质", "成绩", "学分")
ROWS = [
    ("2022001", "张三", "2022秋", "MA101", "高等数学", "必修", 55, 5),
    ("2022001", "张三", "2022秋", "EN101", "大学英语", "必修", 88, 3),
    ("2022001", "张三", "2022秋", "PE101", "体育", "必修", "通过", 1),
    ("2022001", "张三", "2022秋", "AR101", "艺术欣赏", "任意选修", 95, 2),
    ("2022001", "张三", "2023春", "MA101", "高等数学", "必修", 78, 5),
    ("2022001", "张三", "2023春", "CS101", "程序设计", "必修", "优秀", 4),
    ("2022001", "张三", "2023春", "HI101", "近代史", "必修", "缓考", 2),
    ("2022001", "张三", "2023秋", "CS201", "数据结构", "必修", 91.5, 4),
    ("2022001", "张三", "2023秋", "PH101", "大学物理", "必修", "abc", 3),
    ("2022001", "张三", "2023秋", "MU101", "音乐", "任意选修", 62, 1.5),
]
OTHER = [
    ("2022002", "李四", "2022秋", "MA101", "高等数学", "必修", 90, 5),
    ("2022002", "李四", "2022秋", "EN101", "大学英语", "必修", 70, 3),
]


def write(path, rows):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(HEADER)
    for row in rows:
        sheet.append(row)
    book.save(path)


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    write(folder / "transcript.xlsx", ROWS)
    write(folder / "two_students.xlsx", ROWS[:4] + OTHER)


if __name__ == "__main__":
    main()
