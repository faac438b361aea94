#!/usr/bin/env python3
"""Prints a workbook as openpyxl reads it, as JSON on standard output:

    {"sheets": [{"title", "cells": {"A1": value, ...}, "merged": ["A1:D1", ...],
                 "heights": {"4": 18.0, ...}, "print_area", "print_titles",
                 "orientation", "paper"}]}

The report tests use it as a reader that is not ours, to check the workbooks our filler
writes. Formulas come back as their text ("=SUM(C3:C5)"), dates as ISO text.

Usage: xlsx_dump.py WORKBOOK.xlsx
"""
import datetime
import json
import sys

import openpyxl


def plain(value):
    if isinstance(value, (datetime.date, datetime.datetime)):
        return value.isoformat()
    return value


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: xlsx_dump.py WORKBOOK.xlsx")
    book = openpyxl.load_workbook(sys.argv[1])
    sheets = []
    for ws in book.worksheets:
        cells = {}
        for row in ws.iter_rows():
            for cell in row:
                if cell.value is not None:
                    cells[cell.coordinate] = plain(cell.value)
        area = ws.print_area
        heights = {str(r): d.height for r, d in ws.row_dimensions.items() if d.height is not None}
        sheets.append({
            "title": ws.title,
            "cells": cells,
            "merged": sorted(str(m) for m in ws.merged_cells.ranges),
            "heights": heights,
            "print_area": ",".join(area) if isinstance(area, list) else area,
            "print_titles": ws.print_title_rows,
            "orientation": ws.page_setup.orientation,
            "paper": ws.page_setup.paperSize,
        })
    json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
