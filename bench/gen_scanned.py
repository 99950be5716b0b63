#!/usr/bin/python3
"""Turns a PDF statement into a scanned one: its pages as pictures, no text.

usage: gen_scanned.py INPUT.pdf DPI OUTPUT.pdf PAGES_DIR

Each page is drawn in grey at DPI by pdftoppm (poppler-utils) into PAGES_DIR/page-N.pgm; the
pictures are written into OUTPUT.pdf, one a page, sized so that they keep DPI, and PAGES_DIR/list.txt
names them one a line (the page list the tesseract command reads in one run).
"""
import glob
import os
import subprocess
import sys
import zlib


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    # Header: P5, width, height, maxval, each followed by white space; no comments from pdftoppm.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    assert fields[0] == b"P5" and fields[3] == b"255", path
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def write_pdf(pictures, dpi, path):
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None]
    kids = []
    for width, height, pixels in pictures:
        first = len(objects) + 1
        w, h = width * 72.0 / dpi, height * 72.0 / dpi
        content = b"q %.4f 0 0 %.4f 0 0 cm /Im1 Do Q\n" % (w, h)
        packed = zlib.compress(pixels, 6)
        kids.append(first)
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %.4f %.4f] /Resources "
                       b"<< /XObject << /Im1 %d 0 R >> >> /Contents %d 0 R >>"
                       % (w, h, first + 2, first + 1))
        objects.append(b"<< /Length %d >>\nstream\n" % len(content) + content + b"endstream")
        objects.append(b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace "
                       b"/DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length %d >>\n"
                       b"stream\n" % (width, height, len(packed)) + packed + b"\nendstream")
    objects[1] = (b"<< /Type /Pages /Kids [" + b" ".join(b"%d 0 R" % k for k in kids) +
                  b"] /Count %d >>" % len(kids))
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objects):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % (i + 1) + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for off in offsets:
        out += b"%010d 00000 n \n" % off
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def main():
    source, dpi, target, pages_dir = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    os.makedirs(pages_dir, exist_ok=True)
    for old in glob.glob(os.path.join(pages_dir, "page-*.pgm")):
        os.remove(old)
    subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", source,
                    os.path.join(pages_dir, "page")], check=True)
    files = sorted(glob.glob(os.path.join(pages_dir, "page-*.pgm")),
                   key=lambda p: int(p.rsplit("-", 1)[1].split(".")[0]))
    write_pdf([read_pgm(p) for p in files], dpi, target)
    with open(os.path.join(pages_dir, "list.txt"), "w") as f:
        f.write("".join(p + "\n" for p in files))


if __name__ == "__main__":
    main()
