#!/usr/bin/python3
"""Writes a small transcript workbook (.xlsx, with openpyxl): two courses of one term.

Usage: transcript_workbook.py <path>
"""

import sys

import openpyxl

book = openpyxl.Workbook()
sheet = book.active
sheet.append(("学期", "课程", "成绩", "学分"))
sheet.append(("2023秋", "高等数学", 90, 4))
sheet.append(("2023秋", "英语", "良好", 2))
book.save(sys.argv[1])
