#!/usr/bin/env python3
"""Prints a workbook as openpyxl reads it, as JSON on standard output:

    {"sheets": [{"title", "cells": {"A1": value, ...}, "merged": ["A1:D1", ...],
                 "heights": {"4": 18.0, ...}, "print_area", "print_titles",
                 "orientation", "paper", "conditional": ["C4:C6", ...],
                 "validations": ["B4:B6", ...], "tables": {"Lista": "A3:G6"},
                 "comments": {"A8": "text"}, "arrays": {"G4": "G4"}}],
     "anchors": [[from row, to row], ...]}

Anchors are the rows (counted from 0) of the drawn shapes and pictures, read from the
drawing parts themselves, as openpyxl does not keep shapes.

The report tests use it as a reader that is not ours, to check the workbooks our filler
writes. Formulas come back as their text ("=SUM(C3:C5)"), dates as ISO text.

Usage: xlsx_dump.py WORKBOOK.xlsx
"""
import datetime
import json
import re
import sys
import zipfile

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
            "conditional": sorted(str(cf.sqref) for cf in ws.conditional_formatting),
            "validations": sorted(str(dv.sqref) for dv in ws.data_validations.dataValidation),
            "tables": {table.displayName: table.ref for table in ws.tables.values()},
            "comments": {c.coordinate: c.comment.text for row in ws.iter_rows() for c in row if c.comment},
            "arrays": {k: v.get("ref") for k, v in getattr(ws, "formula_attributes", {}).items()
                       if v.get("t") == "array"},
        })
    anchors = []
    with zipfile.ZipFile(sys.argv[1]) as z:
        for name in sorted(z.namelist()):
            if re.match(r"xl/drawings/[^/]*\.xml$", name):
                xml = z.read(name).decode("utf-8")
                for anchor in re.findall(r"<(?:\w+:)?twoCellAnchor.*?</(?:\w+:)?twoCellAnchor>", xml, re.S):
                    anchors.append([int(r) for r in re.findall(r"<(?:\w+:)?row>(\d+)</", anchor)])
    json.dump({"sheets": sheets, "anchors": anchors}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
