#!/usr/bin/python3
"""Writes the workbook fixtures of the command-line tests into a folder.

class.xlsx and class.xls are what office programs write (openpyxl, xlwt);
by_hand.xlsx holds what they write less often: inline strings, rich-text
shared strings with a phonetic run, sparse cells, a number stored with
seventeen digits. corrupt.xlsx is a cut-off archive, encrypted.xlsx the
compound-file container Excel keeps a password-protected workbook in.
"""
import sys
import zipfile
from pathlib import Path

import openpyxl
import xlwt

ROWS = [
    ("学号", "姓名", "学期", "课程", "成绩", "学分"),
    ("2023001", "张三", "2023秋", "高等数学", 86, 3),
    ("2023001", "张三", "2024春", "英语", "优秀", 2),
    ("2023002", "李四", "2023秋", "高等数学", 92.5, 4),
    ("2023002", "李四", "2024春", "英语", "abc", 2),
    ("2023003", "王五", "2023秋", "高等数学", 0.1 + 0.2, 1.5),
]


def write_xlsx(path):
    book = openpyxl.Workbook()
    sheet = book.active
    for row in ROWS:
        sheet.append(row)
    book.save(path)


def write_xls(path):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("成绩")
    for r, row in enumerate(ROWS):
        for c, value in enumerate(row):
            sheet.write(r, c, value)
    book.save(path)


SHEET = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="2"><c r="A2" t="inlineStr"><is><t>课程</t></is></c><c r="C2" t="s"><v>0</v></c><c r="D2" t="inlineStr"><is><t>学分</t></is></c></row>
<row r="3"><c r="A3" t="s"><v>1</v></c><c r="C3"><v>86</v></c><c r="D3"><v>3</v></c></row>
<row r="5"><c r="A5" t="inlineStr"><is><r><t>英</t></r><r><t xml:space="preserve">语 </t></r></is></c><c r="C5" t="inlineStr"><is><t xml:space="preserve"> 90</t></is></c><c r="D5"><v>0.30000000000000004</v></c></row>
<row r="6"><c r="C6" t="s"><v>2</v></c><c r="D6" t="str"><v>2</v></c></row>
</sheetData></worksheet>"""

SHARED = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">
<si><t>成绩</t></si>
<si><r><rPr><b/></rPr><t>高等</t></r><r><t>数学</t></r><rPh sb="0" eb="1"><t>ガク</t></rPh></si>
<si><t>良</t></si>
</sst>"""

WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="成绩" sheetId="1" r:id="rId7"/></sheets></workbook>"""

RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/grades.xml"/>
</Relationships>"""


def write_by_hand(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("xl/workbook.xml", WORKBOOK)
        z.writestr("xl/_rels/workbook.xml.rels", RELS)
        z.writestr("xl/sharedStrings.xml", SHARED)
        z.writestr("xl/worksheets/grades.xml", SHEET)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    write_xlsx(out / "class.xlsx")
    write_xls(out / "class.xls")
    write_by_hand(out / "by_hand.xlsx")
    whole = (out / "class.xlsx").read_bytes()
    (out / "corrupt.xlsx").write_bytes(whole[: len(whole) // 2])
    (out / "encrypted.xlsx").write_bytes(b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + bytes(4088))
    (out / "not_biff.xls").write_bytes(b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\x07" * 4088)


if __name__ == "__main__":
    main()
