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


# Exports as academic offices and advisers keep them, made by the programs that
# write them: openpyxl and xlwt, gnumeric's ssconvert for .ods and for an .xls
# another program writes, HTML as a web system saves it under an .xls name.
import os
import struct
import subprocess
import tempfile
import zlib


def write_titled_xlsx(path):
    """Title rows, 学号 and 姓名 merged down each student's rows, a numeric
    学号, a 学号 with a trailing blank, footer rows."""
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "成绩单"
    sheet.append(["XX大学学生成绩单"])
    sheet.merge_cells("A1:E1")
    sheet.append(["打印时间：2024-01-05"])
    sheet.append(["学号", "姓名", "课程名称", "成绩", "学分"])
    sheet.append([2021000000, "张三", "高等数学", 85, 4])
    sheet.append([None, None, "英语", 92.5, 0.5])
    sheet.merge_cells("A4:A5")
    sheet.merge_cells("B4:B5")
    sheet.append(["2021000001 ", "李四", "高等数学", "合格", 2])
    sheet.append(["合计", None, None, None, None])
    sheet.append(["平均学分绩点", None, "3.5", None, None])
    book.save(path)


def write_sheets_xlsx(path):
    """A first sheet of notes, then one class a sheet, the second with its
    columns in another order."""
    book = openpyxl.Workbook()
    notes = book.active
    notes.title = "说明"
    notes.append(["本表由教务系统导出"])
    notes.append(["成绩", "以百分制记"])
    one = book.create_sheet("一班")
    one.append(["学号", "课程", "成绩", "学分"])
    one.append(["2021001", "数学", 90, 3])
    two = book.create_sheet("二班")
    two.append(["课程", "学号", "学分", "成绩"])
    two.append(["英语", "2021101", 2, 80])
    book.save(path)


def write_notes_xlsx(path):
    book = openpyxl.Workbook()
    book.active.title = "说明"
    book.active.append(["只有说明"])
    book.create_sheet("附表").append(["课程", "分数"])
    book.save(path)


def write_terms_xls(path):
    """学年 merged down a term's rows, 学期 a number, a numeric 学号."""
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("成绩")
    for column, title in enumerate(["学号", "学年", "学期", "课程", "成绩", "学分"]):
        sheet.write(0, column, title)
    sheet.write_merge(1, 2, 1, 1, "2021-2022")
    for row, (number, term, course, grade, credit) in enumerate(
        [(2021000000, 1, "高等数学", 85, 4), (2021000000, 2, "英语", 92.5, 0.5)], start=1
    ):
        sheet.write(row, 0, number)
        sheet.write(row, 2, term)
        sheet.write(row, 3, course)
        sheet.write(row, 4, grade)
        sheet.write(row, 5, credit)
    book.save(path)


def write_by_ssconvert(out):
    """titled.xlsx as gnumeric writes it in .ods and in .xls."""
    with tempfile.TemporaryDirectory() as home:  # gnumeric keeps its settings there
        for suffix in ("ods", "xls"):
            subprocess.run(
                ["ssconvert", str(out / "titled.xlsx"), str(out / ("gnumeric." + suffix))],
                check=True,
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
                env=dict(os.environ, HOME=home),
            )


ZHENGFANG = """<html xmlns:o="urn:schemas-microsoft-com:office:office"
xmlns:x="urn:schemas-microsoft-com:office:excel" xmlns="http://www.w3.org/TR/REC-html40">
<head>
<meta http-equiv=Content-Type content="text/html; charset=gb2312">
<meta name=ProgId content=Excel.Sheet>
<meta name=Generator content="Microsoft Excel 9">
<style>td {mso-number-format:"\\@";}</style>
</head>
<body>
<table border=1>
 <tr><td colspan=5>学生成绩表</td></tr>
 <tr><td>学年学期</td><td>学号</td><td>课程名称</td><td>成绩</td><td>学分</td></tr>
 <tr><td>2021-2022-1</td><td rowspan=2>2021001</td><td>高等数学</td><td>85</td><td>4.0</td></tr>
 <tr><td>2021-2022-1</td><td>形势与政策</td><td>合格</td><td>0.5</td></tr>
 <tr><td>2021-2022-2</td><td>2021002</td><td>
   瑄&nbsp;课</td><td>75</td><td>1</td></tr>
 <tr><td colspan=3>平均学分绩点</td><td>&nbsp;</td><td></td></tr>
</table>
</body>
</html>
"""


def write_zhengfang_xls(path):
    """An old 正方 export: "Excel 9" HTML in GB2312 (瑄 is GBK only) with an .xls name."""
    path.write_bytes(ZHENGFANG.encode("gbk"))


def raw_zip(path, members):
    """A zip archive of (name, deflated bytes, declared size, crc) members,
    for archives whose members no library would write."""
    with open(path, "wb") as f:
        central = b""
        for name, data, size, crc in members:
            offset = f.tell()
            encoded = name.encode()
            header = struct.pack(
                "<IHHHHHIIIHH", 0x04034B50, 20, 0, 8, 0, 0, crc, len(data), size, len(encoded), 0
            )
            f.write(header + encoded + data)
            central += struct.pack(
                "<IHHHHHHIIIHHHHHII",
                0x02014B50, 20, 20, 0, 8, 0, 0, crc, len(data), size, len(encoded), 0, 0, 0, 0, 0,
                offset,
            ) + encoded
        start = f.tell()
        f.write(central)
        f.write(struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(members), len(members),
                            len(central), start, 0))


def deflated(text):
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    return compressor.compress(text) + compressor.flush()


def repeated(prefix, block, count, suffix):
    """Deflated `prefix + block * count + suffix` without building it: the
    block is compressed once, flushed so that it stands alone, and repeated."""
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    head = compressor.compress(prefix) + compressor.flush(zlib.Z_FULL_FLUSH)
    middle = compressor.compress(block) + compressor.flush(zlib.Z_FULL_FLUSH)
    tail = compressor.compress(suffix) + compressor.flush()
    size = len(prefix) + len(block) * count + len(suffix)
    return head + middle * count + tail, size


def xlsx_members(sheet_data, sheet_size, sheet_crc=0):
    parts = [("xl/workbook.xml", WORKBOOK.encode()), ("xl/_rels/workbook.xml.rels", RELS.encode())]
    members = [(name, deflated(text), len(text), zlib.crc32(text)) for name, text in parts]
    members.append(("xl/worksheets/grades.xml", sheet_data, sheet_size, sheet_crc))
    return members


def write_hostile(out):
    """A sheet that expands to 3 GiB, one cell of 512 MiB, and a sheet whose
    archive declares less than it holds. The CRCs are left at 0: no reader
    may get that far."""
    sheet_start = b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
    header = (
        '<row r="1"><c r="A1" t="inlineStr"><is><t>成绩</t></is></c>'
        '<c r="B1" t="inlineStr"><is><t>学分</t></is></c></row>'
    ).encode()
    rows = b'<row><c t="n"><v>85</v></c><c t="n"><v>3</v></c></row>' * 16384
    data, size = repeated(sheet_start + header, rows, (3 << 30) // len(rows), b"</sheetData></worksheet>")
    raw_zip(out / "bomb.xlsx", xlsx_members(data, size))

    cell = b'<row r="2"><c r="A2" t="inlineStr"><is><t>'
    data, size = repeated(sheet_start + header + cell, b"A" * (1 << 20), 512,
                          b"</t></is></c></row></sheetData></worksheet>")
    raw_zip(out / "huge_cell.xlsx", xlsx_members(data, size))

    data, size = repeated(sheet_start + header, rows, 64, b"</sheetData></worksheet>")
    raw_zip(out / "lying.xlsx", xlsx_members(data, 4096))


def write_real_exports(out):
    (out / "titled.csv").write_text("XX大学学生成绩单\n\n学号,成绩,学分\n2021001,90,3\n合计,,\n")
    write_titled_xlsx(out / "titled.xlsx")
    write_sheets_xlsx(out / "sheets.xlsx")
    write_notes_xlsx(out / "notes.xlsx")
    write_terms_xls(out / "terms.xls")
    write_zhengfang_xls(out / "zhengfang.xls")
    write_by_ssconvert(out)
    write_hostile(out)


if __name__ == "__main__":
    write_real_exports(Path(sys.argv[1]))
