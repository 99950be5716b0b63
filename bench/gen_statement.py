#!/usr/bin/python3
"""Writes a generated PDF statement with a text layer, and the transactions it holds.

usage: gen_statement.py bank|card PAGES OUTPUT.pdf [TRUTH.csv]

bank: a year of a checking account in five sections (deposits, checks, electronic withdrawals,
card purchases, fees), about 40 transactions a page, dates without a year, many descriptions
wrapped onto a second line, withdrawals printed without a sign under their section title.
card: one month of a credit card in four sections (payments, purchases, fees, interest) with
transaction and posting dates.

The PDF is written directly (standard Helvetica fonts, compressed content streams), so the same
call always writes the same bytes. TRUTH.csv lists date (ISO), amount (money into the account
positive), description and check number of every transaction, in the order printed.
"""
import csv
import datetime
import random
import sys
import zlib

# Helvetica advance widths (1/1000 em) of the printable ASCII characters, from the standard AFM.
_HELV = [
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  # space../
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  # 0..?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  # @..O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  # P.._
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  # `..o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,  # p..~
]
# Helvetica-Bold: digits, separators and the signs are all that is right-aligned in bold.
_HELV_BOLD_DIGIT = 556


_WIDTHS = {chr(32 + i): w for i, w in enumerate(_HELV)}


def text_width(text, size, bold=False):
    if bold:
        total = sum(_HELV_BOLD_DIGIT if ch.isdigit() or ch == "$" else _WIDTHS.get(ch, 556)
                    for ch in text)
    else:
        total = sum(_WIDTHS.get(ch, 556) for ch in text)
    return total * size / 1000.0


def pdf_string(text):
    return "(" + text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"


def money(value):
    return f"{value:,.2f}"


class Page:
    WIDTH, HEIGHT = 612, 792

    def __init__(self):
        self.ops = []

    def text(self, x, y, text, size=8, bold=False):
        font = "F2" if bold else "F1"
        self.ops.append(f"BT /{font} {size:g} Tf {x:.2f} {y:.2f} Td {pdf_string(text)} Tj ET")

    def right(self, x_right, y, text, size=8, bold=False):
        self.text(x_right - text_width(text, size, bold), y, text, size, bold)

    def rule(self, y):
        self.ops.append(f"0.5 w 50 {y:.2f} m 562 {y:.2f} l S")


def write_pdf(pages, path):
    # Objects: 1 catalog, 2 page tree, 3 and 4 fonts, then a page and its content per page.
    objects = {}
    objects[3] = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"
    objects[4] = (b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold "
                  b"/Encoding /WinAnsiEncoding >>")
    kids = []
    for i, page in enumerate(pages):
        page_id, content_id = 5 + 2 * i, 6 + 2 * i
        kids.append(f"{page_id} 0 R")
        data = zlib.compress("\n".join(page.ops).encode("latin-1"), 6)
        objects[page_id] = (f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {Page.WIDTH} {Page.HEIGHT}] "
                            f"/Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> "
                            f"/Contents {content_id} 0 R >>").encode()
        objects[content_id] = (f"<< /Length {len(data)} /Filter /FlateDecode >>\nstream\n".encode()
                               + data + b"\nendstream")
    objects[1] = b"<< /Type /Catalog /Pages 2 0 R >>"
    objects[2] = f"<< /Type /Pages /Kids [{' '.join(kids)}] /Count {len(pages)} >>".encode()
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = {}
    for num in sorted(objects):
        offsets[num] = len(out)
        out += f"{num} 0 obj\n".encode() + objects[num] + b"\nendobj\n"
    xref = len(out)
    count = max(objects) + 1
    out += f"xref\n0 {count}\n0000000000 65535 f \n".encode()
    for num in range(1, count):
        out += f"{offsets[num]:010d} 00000 n \n".encode()
    out += (f"trailer\n<< /Size {count} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n").encode()
    with open(path, "wb") as f:
        f.write(out)


# ---------------------------------------------------------------------------------------------
# Transactions

MERCHANTS = [
    ("CORNER COFFEE", "SPRINGFIELD IL"), ("GROCERY OUTLET #212", "SPRINGFIELD IL"),
    ("FUEL STATION 1187", "DECATUR IL"), ("BOOK STORE ONLINE", "SEATTLE WA"),
    ("RESTAURANT LA PIAZZA", "CHAMPAIGN IL"), ("PHARMACY 24", "SPRINGFIELD IL"),
    ("HARDWARE DEPOT 0441", "PEORIA IL"), ("STREAMING SERVICE", "LOS GATOS CA"),
    ("AIRLINE TICKETS", "DALLAS TX"), ("PARKING GARAGE 7", "CHICAGO IL"),
]
ELECTRONIC = ["CITY POWER & LIGHT AUTOPAY", "MOBILE PHONE CO PAYMENT", "INSURANCE PREMIUM ACH",
              "ONLINE TRANSFER TO SAVINGS XXXXXX4521", "MORTGAGE LOAN PMT", "WATER UTILITY BILL PAY"]
DEPOSITS = ["PAYROLL ACME CORP DIRECT DEP", "MOBILE CHECK DEPOSIT", "ONLINE TRANSFER FROM SAVINGS",
            "INTEREST PAYMENT", "TAX REFUND TREAS 310"]
FEES = ["MONTHLY SERVICE FEE", "OVERDRAFT FEE", "WIRE TRANSFER FEE", "FOREIGN TRANSACTION FEE"]


def wrap(text, width, size=8):
    """Splits text into lines that fit width points, at blanks."""
    lines, cur, cur_w = [], [], 0.0
    blank = text_width(" ", size)
    for word in text.split(" "):
        w = text_width(word, size)
        if cur and cur_w + blank + w > width:
            lines.append(" ".join(cur))
            cur, cur_w = [word], w
        else:
            cur_w += (blank if cur else 0) + w
            cur.append(word)
    lines.append(" ".join(cur))
    return lines


def bank_sections(count, rng, year):
    """The transactions of a bank year, grouped into (title, kind, rows) in printing order."""
    shares = [("DEPOSITS AND ADDITIONS", "deposit", 0.12), ("CHECKS PAID", "check", 0.08),
              ("ELECTRONIC WITHDRAWALS", "electronic", 0.30), ("CARD PURCHASES", "card", 0.45),
              ("FEES", "fee", 0.05)]
    sizes = [max(1, int(count * s)) for _, _, s in shares]
    sizes[3] += count - sum(sizes)
    start = datetime.date(year, 1, 1)
    sections = []
    check_no = 2001
    for (title, kind, _), n in zip(shares, sizes):
        days = sorted(rng.randrange(365) for _ in range(n))
        rows = []
        for d in days:
            date = start + datetime.timedelta(days=d)
            check = ""
            if kind == "deposit":
                desc = rng.choice(DEPOSITS)
                if rng.random() < 0.4:
                    desc += f" PPD ID: {rng.randrange(10**9, 10**10)} TRACE {rng.randrange(10**14, 10**15)}"
                amount = rng.randint(50000, 900000) / 100
            elif kind == "check":
                check = str(check_no)
                check_no += rng.choice([1, 1, 1, 2])
                desc = "CHECK"
                amount = -rng.randint(2000, 300000) / 100
            elif kind == "electronic":
                desc = rng.choice(ELECTRONIC)
                if rng.random() < 0.5:
                    desc += f" WEB ID: {rng.randrange(10**9, 10**10)} CONF# {rng.randrange(10**7, 10**8)}"
                amount = -rng.randint(1500, 250000) / 100
            elif kind == "card":
                name, place = rng.choice(MERCHANTS)
                desc = f"CARD PURCHASE {date:%m/%d} {name} {place} CARD 4417"
                if rng.random() < 0.35:
                    desc += f" REF {rng.randrange(10**13, 10**14)} MCC {rng.randrange(1000, 9999)}"
                amount = -rng.randint(150, 60000) / 100
            else:
                desc = rng.choice(FEES)
                amount = -rng.choice([500, 1200, 2500, 3500]) / 100
            rows.append((date, amount, desc, check))
        sections.append((title, kind, rows))
    return sections


def layout_bank(count, year=2025):
    """Lays out a bank statement of count transactions; returns (pages, truth rows)."""
    rng = random.Random(4417 + count)
    sections = bank_sections(count, rng, year)
    opening = 12840.55
    deposits = sum(a for _, k, rows in sections for _, a, _, _ in rows if a > 0)
    withdrawals = -sum(a for _, k, rows in sections for _, a, _, _ in rows if a < 0)
    pages, truth = [], []
    line_h, bottom = 11.0, 56

    def new_page():
        page = Page()
        page.text(50, 750, "FIRST HARBOR BANK", 14, True)
        page.text(50, 736, "P.O. Box 1200, Springfield, IL 62701", 8)
        page.text(360, 750, "January 1, 2025 through December 31, 2025", 8)
        page.text(360, 738, "Primary Account: 000123456789", 8)
        pages.append(page)
        return page, 712

    page, y = new_page()
    # Summary on the first page.
    page.text(50, y, "CHECKING SUMMARY", 10, True)
    y -= 16
    for label, value in [("Beginning Balance", opening), ("Deposits and Additions", deposits),
                         ("Withdrawals and Debits", -withdrawals),
                         ("Ending Balance", opening + deposits - withdrawals)]:
        page.text(60, y, label, 8)
        page.right(300, y, ("-$" if value < 0 else "$") + money(abs(value)), 8)
        y -= line_h
    y -= 10

    def header(page, y, kind, title, continued=False):
        page.text(50, y, title + (" (continued)" if continued else ""), 10, True)
        y -= 15
        page.text(50, y, "DATE", 8, True)
        if kind == "check":
            page.text(100, y, "CHECK NO.", 8, True)
            page.text(170, y, "DESCRIPTION", 8, True)
        else:
            page.text(100, y, "DESCRIPTION", 8, True)
        page.right(560, y, "AMOUNT", 8, True)
        page.rule(y - 3)
        return y - line_h - 2

    for title, kind, rows in sections:
        if y - 4 * line_h < bottom:
            page, y = new_page()
        y = header(page, y, kind, title)
        total = 0.0
        for date, amount, desc, check in rows:
            desc_x = 170 if kind == "check" else 100
            lines = wrap(desc, 360 - desc_x)
            if y - (len(lines) - 1) * line_h < bottom:
                page, y = new_page()
                y = header(page, y, kind, title, True)
            page.text(50, y, f"{date:%m/%d}", 8)
            if check:
                page.text(100, y, check, 8)
            page.text(desc_x, y, lines[0], 8)
            page.right(560, y, money(abs(amount)), 8)
            for extra in lines[1:]:
                y -= line_h
                page.text(desc_x, y, extra, 8)
            y -= line_h
            total += abs(amount)
            truth.append((date.isoformat(), f"{amount:.2f}", " ".join(lines), check))
        if y - line_h < bottom:
            page, y = new_page()
        page.text(100, y, "Total " + title.title(), 8, True)
        page.right(560, y, "$" + money(total), 8, True)
        y -= 2 * line_h
    return pages, truth


def layout_card(count, year=2025):
    rng = random.Random(9090 + count)
    start = datetime.date(year, 2, 15)
    shares = [("PAYMENTS AND OTHER CREDITS", 0.05), ("PURCHASES", 0.88), ("FEES CHARGED", 0.03),
              ("INTEREST CHARGED", 0.04)]
    sizes = [max(1, int(count * s)) for _, s in shares]
    sizes[1] += count - sum(sizes)
    sections = []
    for (title, _), n in zip(shares, sizes):
        rows = []
        for d in sorted(rng.randrange(28) for _ in range(n)):
            trans = start + datetime.timedelta(days=d)
            post = min(trans + datetime.timedelta(days=rng.choice([0, 1, 1, 2])),
                       start + datetime.timedelta(days=27))
            if title.startswith("PAYMENTS"):
                desc, amount = "PAYMENT THANK YOU - WEB", rng.randint(5000, 200000) / 100
            elif title == "PURCHASES":
                name, place = rng.choice(MERCHANTS)
                desc = f"{name} {place}"
                if rng.random() < 0.3:
                    desc += f" ORDER {rng.randrange(10**11, 10**12)} DIGITAL GOODS AND SERVICES"
                amount = -rng.randint(150, 90000) / 100
            elif title == "FEES CHARGED":
                desc, amount = rng.choice(FEES), -rng.choice([300, 1500, 3900]) / 100
            else:
                desc, amount = "INTEREST CHARGE ON PURCHASES", -rng.randint(100, 4000) / 100
            rows.append((trans, post, amount, desc))
        sections.append((title, rows))
    pages, truth = [], []
    line_h, bottom = 12.5, 56

    def new_page():
        page = Page()
        page.text(50, 750, "NORTHWIND CARD SERVICES", 14, True)
        page.text(360, 750, "Account Number: XXXX XXXX XXXX 4417", 8)
        page.text(360, 738, "Opening/Closing Date 02/15/25 - 03/14/25", 8)
        pages.append(page)
        return page, 712

    page, y = new_page()
    purchases = -sum(a for t, rows in sections for _, _, a, _ in rows if a < 0)
    payments = sum(a for t, rows in sections for _, _, a, _ in rows if a > 0)
    page.text(50, y, "ACCOUNT SUMMARY", 10, True)
    y -= 16
    for label, value in [("Previous Balance", 1520.10), ("Payment, Credits", -payments),
                         ("Purchases", purchases), ("New Balance", 1520.10 - payments + purchases)]:
        page.text(60, y, label, 8)
        page.right(300, y, ("-$" if value < 0 else "$") + money(abs(value)), 8)
        y -= line_h
    y -= 10

    def header(page, y, title):
        page.text(50, y, title, 10, True)
        y -= 15
        page.text(50, y, "Trans Date", 8, True)
        page.text(100, y, "Post Date", 8, True)
        page.text(150, y, "Description", 8, True)
        page.right(560, y, "Amount", 8, True)
        page.rule(y - 3)
        return y - line_h - 2

    for title, rows in sections:
        if y - 4 * line_h < bottom:
            page, y = new_page()
        y = header(page, y, title)
        for trans, post, amount, desc in rows:
            lines = wrap(desc, 230)
            if y - (len(lines) - 1) * line_h < bottom:
                page, y = new_page()
                y = header(page, y, title)
            page.text(50, y, f"{trans:%m/%d}", 8)
            page.text(100, y, f"{post:%m/%d}", 8)
            page.text(150, y, lines[0], 8)
            # A card statement prints purchases positive and payments with a minus.
            page.right(560, y, ("-" if amount > 0 else "") + money(abs(amount)), 8)
            for extra in lines[1:]:
                y -= line_h
                page.text(150, y, extra, 8)
            y -= line_h
            truth.append((trans.isoformat(), f"{amount:.2f}", " ".join(lines), ""))
        y -= line_h
    return pages, truth


def layout_pages(layout, pages_wanted):
    """A layout of exactly pages_wanted pages (the transaction count is found by a few trials)."""
    count = 40 * pages_wanted
    for _ in range(12):
        pages, truth = layout(count)
        if len(pages) == pages_wanted:
            return pages, truth
        step = round(count * (pages_wanted / len(pages) - 1))
        count = max(1, count + (step or (1 if len(pages) < pages_wanted else -1)))
    return pages, truth


def main():
    kind, pages_wanted, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    layout = {"bank": layout_bank, "card": layout_card}[kind]
    pages, truth = layout_pages(layout, pages_wanted)
    for n, page in enumerate(pages, 1):
        page.right(560, 726, f"Page {n} of {len(pages)}", 8)
    write_pdf(pages, path)
    if len(sys.argv) > 4:
        with open(sys.argv[4], "w", newline="") as f:
            w = csv.writer(f)
            w.writerow(["date", "amount", "description", "check"])
            w.writerows(truth)
    print(f"{path}: {len(pages)} pages, {len(truth)} transactions")


if __name__ == "__main__":
    main()
