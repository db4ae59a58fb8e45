#!/usr/bin/python3
"""Writes the workbooks on which the .xlsx row scanner is compared with
libxml2 into a folder: what openpyxl and gnumeric's ssconvert write, and
sheets written by hand with every construct XML allows in rows, the rows long
enough that chunk boundaries fall within each of them, and rows the scanner
leaves to libxml2: unusual but sound, or unsound at a known line.

    make_scanner_workbooks.py FOLDER
"""
import os
import random
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

import openpyxl

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"

WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets>{}</sheets></workbook>"""

RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">{}</Relationships>"""

SHARED = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<si><t>成绩</t></si><si><t>学分</t></si><si><t xml:space="preserve"> 优秀 </t></si>
<si><r><t>高等</t></r><r><t>数学</t></r></si></sst>"""

HEAD = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<worksheet xmlns="{}" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
        ' xmlns:x="{}" xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac">'
        .format(MAIN, MAIN))

# Rows the scanner reads: each construct XML allows in them. {n} is the row.
SOUND_ROWS = [
    '<row r="{n}"><c r="A{n}" t="s"><v>0</v></c><c r="B{n}"><v>86</v></c></row>',
    "<row r='{n}' spans='1:3'><c t='s' r='A{n}'><v>1</v></c><c r='C{n}'><v>3.5</v></c></row>",
    '<row r="{n}" x14ac:dyDescent="0.25"><c r="A{n}" t="inlineStr"><is><t>a&lt;b&gt;c&amp;d&quot;e&apos;</t></is></c></row>',
    '<row\n r = "{n}"\t><c\r\n r="A{n}" t="inlineStr"  ><is><t xml:space="preserve">  两边  </t></is></c></row>',
    '<row r="{n}"><c r="A{n}" t="inlineStr"><is><t>&#65;&#x42;&#x4e2d;&#128512;&#0009;x&#10;y&#13;</t></is></c></row>',
    '<row r="{n}"><c r="A{n}" t="inlineStr"><is><t><![CDATA[<b>&amp;]] ]>]]></t></is></c><c r="B{n}"><v><![CDATA[7]]></v></c></row>',
    '<x:row r="{n}"><x:c r="A{n}" t="s"><x:v>2</x:v></x:c><x:c r="B{n}"><x:v>1E3</x:v></x:c></x:row>',
    '<row r="{n}"><!-- a comment - with <tags> & such --><c r="A{n}"><!----><v>4<!-- x -->2</v></c></row>',
    '<row r="{n}"><c r="A{n}" t="inlineStr"><is><r><rPr><b/><sz val="11"/></rPr><t>富</t></r><r><t xml:space="preserve"> 文本</t></r><rPh sb="0" eb="1"><t>ふ</t></rPh></is></c></row>',
    '<row r="{n}"><c r="A{n}" t="b"><v>1</v></c><c r="B{n}" t="b"><v>0</v></c><c r="C{n}" t="e"><v>#N/A</v></c></row>',
    '<row r="{n}"><c r="A{n}" t="str"><f>SUM(B1:B2)&gt;0</f><v>TRUE</v></c><c r="B{n}"><f t="shared" ref="B1:B9" si="0"/><v>0.1</v></c></row>',
    '<row r="{n}"><c r="A{n}"/><c r="B{n}" s="3"/><c r="C{n}"><v>  12  </v></c></row>',
    '<row r="{n}"/>',
    '<row r="{n}"><c><v>1</v></c><c><v>2</v></c><c r="E{n}"><v>5</v></c><c><v>6</v></c></row>',
    '<row r="{n}"><c r="A{n}" t="inlineStr"><is><t>中文・한국어・Ελληνικά・😀・\u00a0\u2028</t></is></c></row>',
    '<row r="{n}"><c r="A{n}" t="inlineStr"><is><t>tab\there]right]]</t></is></c><c r="B{n}" t="n"><v>-0.000001</v></c></row>',
    '<row r="{n}"><c r="A{n}" t="inlineStr"><is><t>a&gt;b</t><t>second t</t></is></c><c r="B{n}" t="d"><v>2024-01-05</v></c></row>',
    '<row r="{n}"><c r="A{n}"><extLst><ext uri="x"><v>99</v></ext></extLst><v>8</v></c></row>',
    '<row r="{n}" xml:space="default"><c r="A{n}" xml:space="preserve" t="inlineStr"><is><t>p</t></is></c></row>',
    '<row r="{n}"><c r="A{n}" t="s"><v>\n  3\n</v></c>\n  <c r="B{n}" t="s"><v>0</v></c>\n</row>',
]

# A row the scanner leaves to libxml2, sound XML read as before.
LEFT_SOUND = {
    "pi_in_row": '<row r="{n}"><?mso-application progid="Excel.Sheet"?><c r="A{n}"><v>1</v></c></row>',
    "carriage_return": '<row r="{n}"><c r="A{n}" t="inlineStr"><is><t>a\r\nb\rc</t></is></c></row>',
    "tab_in_attribute": '<row r="{n}"><c r="A{n}" t="inlineStr" foo="a\tb\nc"><is><t>x</t></is></c></row>',
    "reference_in_attribute": '<row r="{n}"><c r="A&#x3{d};" t="inlineStr"><is><t>x</t></is></c></row>',
    "namespace_declared": '<row r="{n}" xmlns:y="urn:y"><y:c r="A{n}"><y:v>5</y:v></y:c></row>',
    "other_prefix": '<row r="{n}"><c r="A{n}" x14ac:foo="1"><v>5</v></c></row>',
    "non_ascii_name": '<row r="{n}"><c r="A{n}"><vé>1</vé><v>2</v></c></row>',
    "long_name": '<row r="{n}"><c r="A{n}"><' + "n" * 80 + '>1</' + "n" * 80 + '><v>2</v></c></row>',
    "deep": '<row r="{n}"><c r="A{n}">' + "<e>" * 20 + "1" + "</e>" * 20 + "<v>3</v></c></row>",
    "text_between_rows": 'stray text <row r="{n}"><c r="A{n}"><v>1</v></c></row>',
    "element_between_rows": '<foo><row r="{n}"><c r="A{n}"><v>1</v></c></row></foo>',
    "nested_row": '<row r="{n}"><row r="{n}"><c r="A{n}"><v>1</v></c></row><c r="B{n}"><v>2</v></c></row>',
    "many_names": '<row r="{n}">' + "".join('<c r="A{{n}}" a{}="1"/>'.format(i) for i in range(80)) + "</row>",
}

# A row libxml2 refuses, or the reader does: the same message either way.
UNSOUND = {
    "undeclared_prefix": '<row r="{n}"><q:c r="A{n}"><q:v>1</q:v></q:c></row>',
    "cdata_end_in_text": '<row r="{n}"><c r="A{n}" t="inlineStr"><is><t>a]]>b</t></is></c></row>',
    "mismatched_end": '<row r="{n}"><c r="A{n}"><v>1</c></v></row>',
    "duplicate_attribute": '<row r="{n}"><c r="A{n}" r="B{n}"><v>1</v></c></row>',
    "unknown_entity": '<row r="{n}"><c r="A{n}" t="inlineStr"><is><t>&nbsp;</t></is></c></row>',
    "reference_to_nul": '<row r="{n}"><c r="A{n}" t="inlineStr"><is><t>&#0;</t></is></c></row>',
    "surrogate_reference": '<row r="{n}"><c r="A{n}" t="inlineStr"><is><t>&#xD800;</t></is></c></row>',
    "unquoted_attribute": '<row r={n}><c r="A{n}"><v>1</v></c></row>',
    "lt_in_attribute": '<row r="{n}"><c r="A<{n}"><v>1</v></c></row>',
    "no_space_between": '<row r="{n}"><c r="A{n}"t="s"><v>1</v></c></row>',
    "double_hyphen": '<row r="{n}"><!-- a -- b --><c r="A{n}"><v>1</v></c></row>',
    "control_character": '<row r="{n}"><c r="A{n}" t="inlineStr"><is><t>a\x01b</t></is></c></row>',
    "row_zero": '<row r="0"><c r="A{n}"><v>1</v></c></row>',
    "row_not_a_number": '<row r="x{n}"><c r="A{n}"><v>1</v></c></row>',
    "missing_shared": '<row r="{n}"><c r="A{n}" t="s"><v>99</v></c></row>',
    "row_past_the_last": '<row r="1048577"><c r="A1048577"><v>1</v></c></row>',
    "truncated": '<row r="{n}"><c r="A{n}"><v>1</v></c>',
}

SHEET_NAMES = "绩点"


def rows_xml(count, start, seed, special=None, special_at=None):
    rng = random.Random(seed)
    parts = []
    n = start
    for i in range(count):
        if special is not None and i == special_at:
            parts.append(special.replace("{n}", str(n)).replace("{d}", str(n % 10)))
        else:
            parts.append(rng.choice(SOUND_ROWS).replace("{n}", str(n)))
        parts.append(rng.choice(["", "\n", "\n  ", " ", "\r\n", "\n<!-- between rows -->\n"]))
        n += 1
    return "".join(parts)


def sheet(rows, prolog="", tail=""):
    return (HEAD + prolog + "<sheetData>" + rows + "</sheetData>" + tail +
            '<mergeCells count="1"><mergeCell ref="A2:A3"/></mergeCells></worksheet>')


def write_book(path, sheets, shared=SHARED, raw=None):
    """`sheets`: (name, XML text or bytes) in order."""
    listed = "".join('<sheet name="{}" sheetId="{}" r:id="rId{}"/>'.format(name, i + 1, i + 1)
                     for i, (name, _) in enumerate(sheets))
    rels = "".join('<Relationship Id="rId{0}" Type="http://schemas.openxmlformats.org/officeDocument/'
                   '2006/relationships/worksheet" Target="worksheets/sheet{0}.xml"/>'.format(i + 1)
                   for i in range(len(sheets)))
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("xl/workbook.xml", WORKBOOK.format(listed))
        z.writestr("xl/_rels/workbook.xml.rels", RELS.format(rels))
        z.writestr("xl/sharedStrings.xml", shared)
        for i, (_, text) in enumerate(sheets):
            data = text if isinstance(text, bytes) else text.encode()
            z.writestr("xl/worksheets/sheet{}.xml".format(i + 1), data)


def write_by_hand(out):
    # Sound rows over about 1.5 MB a sheet, the prolog padded differently in
    # each, so that the 256 KiB chunks end within every kind of row.
    sheets = []
    for i in range(6):
        padding = "<!--" + "p" * (i * 97) + "-->"
        sheets.append(("sound{}".format(i), sheet(rows_xml(9000, 1, i), prolog=padding)))
    write_book(out / "sound.xlsx", sheets)

    for name, row in list(LEFT_SOUND.items()) + list(UNSOUND.items()):
        # Early, past the first chunks, and late.
        books = []
        for where in (3, 2100, 7000):
            books.append(("at{}".format(where), sheet(rows_xml(8000, 1, where, row, where))))
        write_book(out / "row_{}.xlsx".format(name), books[:1] + books[1:2])
        write_book(out / "late_{}.xlsx".format(name), books[2:])

    body = rows_xml(3000, 1, 7)
    special = {
        # A document type with a default attribute: every cell a shared string.
        "dtd_default": sheet(body).replace(
            "<worksheet ", '<!DOCTYPE worksheet [<!ATTLIST c t CDATA "s">]>\n<worksheet ', 1),
        "byte_order_mark": "\ufeff" + sheet(body),
        "sheet_data_late": sheet(body, prolog="<cols>" + '<col min="1" max="1" width="9"/>' * 12000 + "</cols>"),
        "empty_sheet_data": HEAD + "<sheetData/></worksheet>",
        "rows_outside": HEAD + '<sheetPr><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetPr>'
                        "<sheetData>" + body + "</sheetData></worksheet>",
        "prefixed_sheet_data": sheet(body).replace("<sheetData>", "<x:sheetData>").replace(
            "</sheetData>", "</x:sheetData>"),
        "no_sheet_data_end": HEAD + "<sheetData>" + body,
        "unsound_prolog": HEAD + "<sheetPr><a></b></sheetPr><sheetData>" + body + "</sheetData></worksheet>",
        "unsound_after": sheet(body, tail="<oops>"),
    }
    for name, text in special.items():
        write_book(out / "sheet_{}.xlsx".format(name), [(SHEET_NAMES, text)])
    latin = sheet(rows_xml(2000, 1, 9)).replace('encoding="UTF-8"', 'encoding="ISO-8859-1"', 1)
    latin = latin.replace("</sheetData>", '<row r="9999"><c r="A9999" t="inlineStr"><is><t>caf\u00e9'
                          "</t></is></c></row></sheetData>")
    write_book(out / "sheet_latin1.xlsx", [(SHEET_NAMES, latin.encode("latin-1", "replace"))])
    invalid = sheet(rows_xml(3000, 1, 11)).encode().replace(b"\xe4\xb8\xad", b"\xe4\xb8", 1)
    write_book(out / "sheet_invalid_utf8.xlsx", [(SHEET_NAMES, invalid)])
    nonchar = sheet(rows_xml(3000, 1, 12)).replace("中", "\ufffe", 1)
    write_book(out / "sheet_nonchar.xlsx", [(SHEET_NAMES, nonchar.encode("utf-8", "surrogatepass"))])


def write_by_openpyxl(path):
    rng = random.Random(5)
    book = openpyxl.Workbook()
    first = book.active
    first.title = "成绩"
    first.append(["学号", "姓名", "课程", "成绩", "学分", "备注", "真假", "公式"])
    texts = ["优秀", "a<b & c>d", "\"quoted\" 'single'", " padded ", "emoji 😀", "tab\tin", "line\nbreak",
             "]]>", "中文" * 20]
    for r in range(6000):
        first.append([20230000 + r // 10, "学生{}".format(r // 10), "课程{}".format(r % 10),
                      rng.choice([rng.randint(0, 100), rng.random() * 100, rng.choice(texts)]),
                      rng.choice([1, 1.5, 2, 0.5, 3]), rng.choice(texts + [None, None]),
                      rng.choice([True, False]), "=D{}*2".format(r + 2)])
    first.merge_cells("A2:A11")
    first.merge_cells("F20:H22")
    second = book.create_sheet("二班")
    second.append(["课程", "学号", "学分", "成绩"])
    second.append(["英语", "2021101", 2, 80])
    book.save(path)


def write_by_ssconvert(source, target):
    with tempfile.TemporaryDirectory() as home:  # gnumeric keeps its settings there
        subprocess.run(["ssconvert", str(source), str(target)], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=dict(os.environ, HOME=home))


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    write_by_openpyxl(out / "openpyxl.xlsx")
    write_by_ssconvert(out / "openpyxl.xlsx", out / "gnumeric.xlsx")
    write_by_hand(out)


if __name__ == "__main__":
    main()
