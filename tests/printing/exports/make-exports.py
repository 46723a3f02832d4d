#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the sheet of the export tests as Python's csv module writes it (the Excel
dialects), and as a flat LibreOffice spreadsheet (sheet.fods, sheet-de.fods) that
LibreOffice Calc saves as CSV:

  soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' \
      sheet.fods                                           -> libreoffice-comma.csv
  soffice --headless --convert-to csv sheet.fods          -> libreoffice-latin1.csv
      (Calc's default character set under the C locale: Latin-1, which is refused)
  soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1' \
      sheet-de.fods                                        -> libreoffice-semicolon.csv

The files made are kept beside this script; the test reads them, not this script."""
import csv
from xml.sax.saxutils import escape

HEADER = ["Payee", "Amount", "Memo", "ReceiverName", "ReceiverAddress1", "Reference"]
ROWS = [
    ["Müller & Söhne, GmbH", "1,234.56", 'Invoice "77"', "Müller & Söhne, GmbH",
     "Hauptstraße 5\n80331 München", "INV-77"],
    ["Mill Lane Joinery", "**60.00", "Invoice 12", "Mill Lane Joinery", "3 Mill Lane",
     "INV-12"],
]
# The same sheet as a German spreadsheet holds it.
ROWS_DE = [[cell.replace("1,234.56", "1.234,56").replace("**60.00", "**60,00")
            for cell in row] for row in ROWS]


def write(name, rows, encoding="utf-8", **dialect):
    with open(name, "w", encoding=encoding, newline="") as out:
        writer = csv.writer(out, **dialect)
        writer.writerow(HEADER)
        writer.writerows(rows)


def fods(name, rows):
    def cell(text):
        lines = "".join(f"<text:p>{escape(line)}</text:p>" for line in text.split("\n"))
        return f'<table:table-cell office:value-type="string">{lines}</table:table-cell>'
    body = "".join("<table:table-row>" + "".join(cell(c) for c in row) + "</table:table-row>"
                   for row in [HEADER] + rows)
    with open(name, "w", encoding="utf-8") as out:
        out.write(
            '<?xml version="1.0" encoding="UTF-8"?>\n'
            '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
            'office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
            f'<office:body><office:spreadsheet><table:table table:name="Payments">{body}'
            '</table:table></office:spreadsheet></office:body></office:document>\n')


write("excel.csv", ROWS, dialect="excel")
write("excel-bom.csv", ROWS, encoding="utf-8-sig", dialect="excel")
write("excel-semicolon.csv", ROWS_DE, dialect="excel", delimiter=";")
write("excel-tab.csv", ROWS, dialect="excel-tab")
fods("sheet.fods", ROWS)
fods("sheet-de.fods", ROWS_DE)
