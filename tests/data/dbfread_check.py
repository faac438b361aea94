#!/usr/bin/env python3
"""Prints a dBase table as dbfread reads it, as JSON on standard output:

    {"encoding": "...", "fields": [{"name", "type", "length", "decimal_count"}, ...],
     "records": [[value, ...], ...]}

The store tests use it as a reader that is not ours, to check the tables our writer makes.
The text encoding is left to dbfread, which takes it from the table's language driver byte.
Dates are printed as ISO text.

Usage: dbfread_check.py TABLE.dbf
"""
import datetime
import json
import sys

from dbfread import DBF


def plain(value):
    if isinstance(value, (datetime.date, datetime.datetime)):
        return value.isoformat()
    return value


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: dbfread_check.py TABLE.dbf")
    table = DBF(sys.argv[1], load=False)
    result = {
        "encoding": table.encoding,
        "fields": [
            {"name": f.name, "type": f.type, "length": f.length, "decimal_count": f.decimal_count}
            for f in table.fields
        ],
        "records": [[plain(v) for v in record.values()] for record in table],
    }
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
