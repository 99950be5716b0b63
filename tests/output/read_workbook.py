"""Reads a workbook with an independent reader and prints its cells as JSON.

Usage: read_workbook.py FILE [ROW,ROW,...]
Each sheet: {"name": ..., "rowCount": n, "rows": {"<row>": [cell, ...]}} with the rows asked for
(all when none are given); a cell is null (empty) or [kind, value, number_format] with kind
"text", "number" or "date" (value as YYYY-MM-DD).
"""
import datetime
import json
import sys


def wanted(index):
    return WANTED is None or index in WANTED


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path, read_only=True)
    sheets = []
    for ws in book.worksheets:
        rows = {}
        count = 0
        for row in ws.iter_rows():
            count += 1
            if not wanted(count - 1):
                continue
            cells = []
            for c in row:
                v = c.value
                if v is None:
                    cells.append(None)
                elif isinstance(v, datetime.datetime):
                    cells.append(["date", v.date().isoformat(), c.number_format])
                elif isinstance(v, str):
                    cells.append(["text", v, c.number_format])
                elif isinstance(v, (int, float)) and not isinstance(v, bool):
                    cells.append(["number", v, c.number_format])
                else:
                    cells.append([type(v).__name__, str(v), c.number_format])
            rows[str(count - 1)] = cells
        sheets.append({"name": ws.title, "rowCount": count, "rows": rows})
    return sheets


def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    sheets = []
    for sh in book.sheets():
        rows = {}
        for r in range(sh.nrows):
            if not wanted(r):
                continue
            cells = []
            for c in range(sh.ncols):
                cell = sh.cell(r, c)
                fmt = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
                if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    cells.append(None)
                elif cell.ctype == xlrd.XL_CELL_TEXT:
                    cells.append(["text", cell.value, fmt])
                elif cell.ctype == xlrd.XL_CELL_NUMBER:
                    cells.append(["number", cell.value, fmt])
                elif cell.ctype == xlrd.XL_CELL_DATE:
                    day = xlrd.xldate_as_datetime(cell.value, book.datemode).date()
                    cells.append(["date", day.isoformat(), fmt])
                else:
                    cells.append([str(cell.ctype), str(cell.value), fmt])
            rows[str(r)] = cells
        sheets.append({"name": sh.name, "rowCount": sh.nrows, "rows": rows})
    return sheets


path = sys.argv[1]
WANTED = set(int(r) for r in sys.argv[2].split(",")) if len(sys.argv) > 2 else None
sheets = read_xlsx(path) if path.lower().endswith(".xlsx") else read_xls(path)
json.dump(sheets, sys.stdout)
