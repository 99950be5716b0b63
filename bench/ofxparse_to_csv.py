#!/usr/bin/python3
"""Reads an OFX file with ofxparse and writes its transactions to CSV: the peer's share of the
interchange measurement (ofxparse has no command line of its own).

usage: ofxparse_to_csv.py INPUT.ofx OUTPUT.csv
"""
import csv
import sys

import ofxparse


def main():
    with open(sys.argv[1], "rb") as f:
        ofx = ofxparse.OfxParser.parse(f)
    with open(sys.argv[2], "w", newline="") as out:
        w = csv.writer(out)
        w.writerow(["Date", "Amount", "Name", "Memo", "Check", "Id"])
        for account in ofx.accounts:
            for t in account.statement.transactions:
                w.writerow([t.date.strftime("%Y-%m-%d"), f"{t.amount:.2f}", t.payee, t.memo,
                            t.checknum, t.id])


if __name__ == "__main__":
    main()
