#!/usr/bin/python3
"""Writes a large OFX (SGML, version 102) or QIF bank statement for the benchmarks.

usage: gen_interchange.py ofx|qif COUNT OUTPUT [distinct]

The content depends only on the arguments: the same call always writes the same bytes. With
"distinct" every payee name is different (a number follows the name), as in exports that put a
reference into the name; without it there are 18 names.
"""
import datetime
import random
import sys

PAYEES = [
    "Grocery Outlet", "City Power & Light", "Payroll ACME Corp", "Corner Coffee", "Rent Payment",
    "Online Transfer To Savings", "Pharmacy 24", "Fuel Station 1187", "Mobile Phone Co",
    "Restaurant La Piazza", "ATM Withdrawal", "Insurance Premium", "Book Store", "Hardware Depot",
    "Streaming Service", "Water Utility", "Interest Payment", "Dentist Office",
]
MEMOS = ["", "", "Card 4417", "Recurring", "Ref 88231", "Online banking", "POS purchase"]


def transactions(count, distinct=False):
    rng = random.Random(20250101)
    day = datetime.date(2015, 1, 1)
    for i in range(count):
        if rng.random() < 0.03:
            day += datetime.timedelta(days=1)
        payee = rng.choice(PAYEES)
        if distinct:
            payee += f" {i + 1:06d}"
        cents = rng.randint(100, 250000)
        amount = cents / 100 if payee.startswith(("Payroll", "Interest")) else -cents / 100
        check = str(1000 + i) if rng.random() < 0.05 else ""
        yield i, day, amount, payee, rng.choice(MEMOS), check


def sgml(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def write_ofx(count, out, distinct):
    txs = list(transactions(count, distinct))
    first = txs[0][1] if txs else datetime.date(2015, 1, 1)
    last = txs[-1][1] if txs else first
    out.write("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\n"
              "ENCODING:USASCII\r\nCHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\n"
              "NEWFILEUID:NONE\r\n\r\n")
    out.write("<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
              f"<DTSERVER>{last:%Y%m%d}120000<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\r\n"
              "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
              "<STMTRS><CURDEF>USD\r\n<BANKACCTFROM><BANKID>121000248<ACCTID>9876543210"
              "<ACCTTYPE>CHECKING</BANKACCTFROM>\r\n"
              f"<BANKTRANLIST><DTSTART>{first:%Y%m%d}<DTEND>{last:%Y%m%d}\r\n")
    balance = 0.0
    for i, day, amount, payee, memo, check in txs:
        balance += amount
        kind = "CHECK" if check else ("CREDIT" if amount > 0 else "DEBIT")
        out.write(f"<STMTTRN>\r\n<TRNTYPE>{kind}\r\n<DTPOSTED>{day:%Y%m%d}120000.000[-5:EST]\r\n"
                  f"<TRNAMT>{amount:.2f}\r\n<FITID>T{i:07d}\r\n")
        if check:
            out.write(f"<CHECKNUM>{check}\r\n")
        out.write(f"<NAME>{sgml(payee)}\r\n")
        if memo:
            out.write(f"<MEMO>{sgml(memo)}\r\n")
        out.write("</STMTTRN>\r\n")
    out.write(f"</BANKTRANLIST>\r\n<LEDGERBAL><BALAMT>{balance:.2f}<DTASOF>{last:%Y%m%d}"
              "</LEDGERBAL>\r\n</STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n</OFX>\r\n")


def write_qif(count, out, distinct):
    out.write("!Type:Bank\r\n")
    for _, day, amount, payee, memo, check in transactions(count, distinct):
        out.write(f"D{day:%m/%d/%Y}\r\nT{amount:,.2f}\r\nP{payee}\r\n")
        if check:
            out.write(f"N{check}\r\n")
        if memo:
            out.write(f"M{memo}\r\n")
        out.write("LHousehold:Misc\r\n^\r\n")


def main():
    kind, count, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    distinct = sys.argv[4:5] == ["distinct"]
    with open(path, "w", encoding="ascii", newline="") as out:
        {"ofx": write_ofx, "qif": write_qif}[kind](count, out, distinct)


if __name__ == "__main__":
    main()
