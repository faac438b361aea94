#!/usr/bin/env python3
"""Makes the templates in tests/data/templates: list templates as town halls bring them,
saved by programs other than ours. Run it again after changing it, and commit what it wrote.

    Lista-openpyxl.xlsx     a list written by openpyxl: merged title, detail row with a counter,
                            fields, a formula, a function with the _xlfn. prefix, an array
                            formula, a single-cell conditional format and validation on it, a
                            table over head and detail row, a total of the detail row alone, a
                            note and a drawn shape below the list
    Lista-libreoffice.xlsx  the same list saved again by LibreOffice
    RapC2b-openpyxl.xlsx    our parcel list template, loaded and saved by openpyxl
    RapC2b-libreoffice.xlsx our parcel list template, saved again by LibreOffice

Needs python3-openpyxl and LibreOffice (soffice).
Usage: tests/data/make_templates.py
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

import openpyxl
from openpyxl.comments import Comment
from openpyxl.formatting.rule import CellIsRule
from openpyxl.styles import Alignment, Font, PatternFill
from openpyxl.worksheet.datavalidation import DataValidation
from openpyxl.worksheet.table import Table

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(HERE, "templates")

DRAWING = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" \
xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">
<xdr:twoCellAnchor><xdr:from><xdr:col>3</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>6</xdr:row>\
<xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>5</xdr:col><xdr:colOff>0</xdr:colOff>\
<xdr:row>8</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>
<xdr:sp macro="" textlink=""><xdr:nvSpPr><xdr:cNvPr id="2" name="Stampila"/><xdr:cNvSpPr/></xdr:nvSpPr>\
<xdr:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/></a:xfrm><a:prstGeom prst="ellipse"><a:avLst/>\
</a:prstGeom></xdr:spPr></xdr:sp><xdr:clientData/></xdr:twoCellAnchor>
</xdr:wsDr>"""


def list_by_openpyxl(path):
    book = openpyxl.Workbook()
    ws = book.active
    ws.title = "Lista"
    ws["A1"] = "#TITLU"
    ws["A1"].font = Font(bold=True, size=12)
    ws.merge_cells("A1:D1")
    for column, head in zip("ABCDEFG", ["Nr.", "Nume", "Suprafata", "Dublu", "Marcaj", "Text", "Rotunjit"]):
        ws[column + "3"] = head
    ws["A4"] = "%NRCRT"
    ws["B4"] = "#NUME"
    ws["C4"] = "#SUP"
    ws["D4"] = "=C4*2"
    ws["E4"] = "#DBF"
    ws["F4"] = '=_xlfn.CONCAT(B4,"!")'
    ws["G4"] = "=ROUND(C4,0)"
    ws.formula_attributes["G4"] = {"t": "array", "ref": "G4"}
    ws["B4"].alignment = Alignment(wrap_text=True)
    ws.row_dimensions[4].height = 18
    ws["B5"] = "Total"
    ws["C5"] = "=SUM(C4:C4)"
    ws["D5"] = "=SUM(D3:D4)"
    ws["A6"] = "Semnatura"
    ws["A6"].comment = Comment("Semneaza primarul", "Primaria")
    ws.merge_cells("A6:B6")
    ws.conditional_formatting.add("C4", CellIsRule(operator="greaterThan", formula=["100"],
                                                   fill=PatternFill("solid", start_color="FFC7CE")))
    dv = DataValidation(type="textLength", operator="lessThanOrEqual", formula1="60")
    ws.add_data_validation(dv)
    dv.add("B4")
    table = Table(displayName="Lista", ref="A3:G4")
    table._initialise_columns()
    ws.add_table(table)
    ws.column_dimensions["B"].width = 30
    book.defined_names.append(openpyxl.workbook.defined_name.DefinedName(
        "_xlnm.Print_Area", localSheetId=0, attr_text="Lista!$A$1:$G$6"))
    book.save(path)
    add_drawing(path)


def add_drawing(path):
    """openpyxl draws no shapes without an image library: a shape is put in by hand."""
    with zipfile.ZipFile(path) as z:
        parts = {n: z.read(n) for n in z.namelist()}
    sheet = parts["xl/worksheets/sheet1.xml"].decode()
    anchor = "<legacyDrawing" if "<legacyDrawing" in sheet else "<tableParts"
    sheet = sheet.replace(anchor, '<drawing xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" r:id="rIdDrawing1"/>' + anchor, 1)
    parts["xl/worksheets/sheet1.xml"] = sheet.encode()
    rels = parts["xl/worksheets/_rels/sheet1.xml.rels"].decode()
    rels = rels.replace("</Relationships>", '<Relationship Id="rIdDrawing1" Type="http://schemas.openxmlformats.org/'
                        'officeDocument/2006/relationships/drawing" Target="/xl/drawings/drawing9.xml"/>'
                        "</Relationships>")
    parts["xl/worksheets/_rels/sheet1.xml.rels"] = rels.encode()
    types = parts["[Content_Types].xml"].decode()
    types = types.replace("</Types>", '<Override PartName="/xl/drawings/drawing9.xml" ContentType="application/'
                          'vnd.openxmlformats-officedocument.drawing+xml"/></Types>')
    parts["[Content_Types].xml"] = types.encode()
    parts["xl/drawings/drawing9.xml"] = DRAWING.encode()
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name in ["[Content_Types].xml"] + sorted(n for n in parts if n != "[Content_Types].xml"):
            z.writestr(name, parts[name])


def pack_ours(stem, path):
    folder = os.path.join(ROOT, "resources", "templates", stem)
    names = []
    for base, _, files in os.walk(folder):
        for f in files:
            names.append(os.path.relpath(os.path.join(base, f), folder))
    names.sort(key=lambda n: (n != "[Content_Types].xml", n))
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for n in names:
            z.write(os.path.join(folder, n), n)


def saved_by_libreoffice(source, target, work):
    soffice = shutil.which("soffice")
    if not soffice:
        sys.exit("LibreOffice (soffice) is needed")
    outdir = os.path.join(work, "lo")
    subprocess.run([soffice, "-env:UserInstallation=file://" + os.path.join(work, "profile"), "--headless",
                    "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", outdir, source],
                   check=True, stdout=subprocess.DEVNULL)
    shutil.move(os.path.join(outdir, os.path.basename(source)), target)


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        lista = os.path.join(OUT, "Lista-openpyxl.xlsx")
        list_by_openpyxl(lista)
        shutil.copy(lista, os.path.join(work, "Lista.xlsx"))
        saved_by_libreoffice(os.path.join(work, "Lista.xlsx"), os.path.join(OUT, "Lista-libreoffice.xlsx"), work)
        ours = os.path.join(work, "RapC2b.xlsx")
        pack_ours("RapC2b", ours)
        openpyxl.load_workbook(ours).save(os.path.join(OUT, "RapC2b-openpyxl.xlsx"))
        saved_by_libreoffice(ours, os.path.join(OUT, "RapC2b-libreoffice.xlsx"), work)


if __name__ == "__main__":
    main()
