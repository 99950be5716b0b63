#!/usr/bin/python3
"""Runs the benchmark measurements and prints one table (started by bench/run).

usage: measure.py PROGRAM READER WORKDIR
  PROGRAM the converter; READER bench/read_interchange.cpp built (the readers alone)

Every figure is the median of several runs. Programs that are compared are run back to back
in each round, and a ratio is the median of the per-round ratios, so that load on the shared
machine that drifts during the run falls on both sides. Times are CPU seconds (user + system)
of the process, which a loaded machine inflates far less than wall-clock seconds; both are
printed. Peak memory is the maximum resident size reported by /usr/bin/time -f %M.

Settings (environment): BENCH_REPS (runs of quick programs, default 5), BENCH_SLOW_REPS (runs
of programs taking more than BENCH_SLOW seconds in their first run, default 3; BENCH_SLOW
default 20), BENCH_CAP (wall seconds after which one run is stopped, default 240),
BENCH_GROUP_BUDGET (wall seconds of one group of compared programs after which it starts no
further round, default 120), BENCH_PEER_CAP (CPU seconds for ofxparse on the large file,
default 60),
BENCH_ONLY (the measurements to run, for example "1,2" or "5"; default all), BENCH_OFXDUMP_CAP (CPU seconds for the one run of ofxdump on the large file, default 200; it
is stopped earlier once it has used 200 times our time on that file, which settles the goal).
"""
import collections
import csv
import os
import platform
import resource
import signal
import statistics
import subprocess
import sys
import threading
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPS = int(os.environ.get("BENCH_REPS", "5"))
SLOW_REPS = int(os.environ.get("BENCH_SLOW_REPS", "3"))
SLOW = float(os.environ.get("BENCH_SLOW", "20"))
VERY_SLOW = float(os.environ.get("BENCH_VERY_SLOW", "60"))
CAP = float(os.environ.get("BENCH_CAP", "300"))
HANG = float(os.environ.get("BENCH_HANG", "30"))
ONLY = set(os.environ.get("BENCH_ONLY", "1,2,3,4,5").replace(" ", "").split(","))
GROUP_BUDGET = float(os.environ.get("BENCH_GROUP_BUDGET", "120"))
PEER_CAP = float(os.environ.get("BENCH_PEER_CAP", "60"))
START = time.monotonic()
PY = "/usr/bin/python3"

OFX_COUNT = 100_000
OFXDUMP_FULL_COUNT = 10_000  # ofxdump is run to its end on this smaller file as well
DISTINCT_COUNTS = (1_000, 4_000)  # OFX files in which every payee name differs
QIF_DISTINCT_COUNTS = (50_000, 200_000)  # QIF files in which every payee name differs
OFXDUMP_CAP = float(os.environ.get("BENCH_OFXDUMP_CAP", "200"))
OCR_DPI = 300  # the resolution the converter draws scanned pages at for text recognition
# The largest statement of the scaling measurement: a run that grows faster than its pages shows
# there long before it does at 400 pages.
SCALE_LARGE = 4000


class Run:
    """One run of one command."""

    def __init__(self, wall, cpu, peak_kb, rc, stopped, err):
        self.wall, self.cpu, self.peak_kb, self.rc, self.stopped, self.err = (
            wall, cpu, peak_kb, rc, stopped, err)


def _children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(c) for c in f.read().split()]
    except OSError:
        return []


def _cpu_ticks(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except (OSError, IndexError, ValueError):
        return None


def run_once(cmd, work, env=None, stdout_path=None, cap=CAP):
    """Runs cmd under /usr/bin/time. Stops it after cap CPU seconds, or when it has used no CPU
    for HANG wall seconds (a program waiting for an answer that never comes)."""
    mem = os.path.join(work, "time.out")
    err_path = os.path.join(work, "stderr.txt")
    out = open(stdout_path, "wb") if stdout_path else subprocess.DEVNULL

    def limit_cpu():
        resource.setrlimit(resource.RLIMIT_CPU, (int(cap) + 1, int(cap) + 3))

    with open(err_path, "wb") as err:
        start = time.perf_counter()
        proc = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", mem] + cmd, env=env,
                                stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                preexec_fn=limit_cpu)
        done, hung = threading.Event(), threading.Event()

        def watch():
            last, since = None, time.monotonic()
            while not done.wait(2):
                ticks = [_cpu_ticks(c) for c in _children(proc.pid)]
                now = sum(t for t in ticks if t is not None)
                if now != last:
                    last, since = now, time.monotonic()
                elif time.monotonic() - since > HANG:
                    hung.set()
                    for c in _children(proc.pid):
                        try:
                            os.kill(c, signal.SIGKILL)
                        except ProcessLookupError:
                            pass
                    return

        watcher = threading.Thread(target=watch, daemon=True)
        watcher.start()
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
        done.set()
        watcher.join()
        proc.returncode = os.waitstatus_to_exitcode(status)
    if stdout_path:
        out.close()
    try:
        with open(mem) as f:
            peak = int(f.read().split()[-1])
    except (OSError, ValueError, IndexError):
        peak = 0
    with open(err_path, "rb") as f:
        tail = f.read()[-400:].decode("utf-8", "replace").strip()
    if hung.is_set():
        tail = f"used no CPU for {HANG:.0f} s and was stopped"
    cpu = usage.ru_utime + usage.ru_stime
    # SIGXCPU (time reports 128 + 24) is the CPU limit; SIGKILL follows at the hard limit.
    stopped = proc.returncode == 152 or (proc.returncode != 0 and cpu >= cap)
    return Run(wall, cpu, peak, proc.returncode, stopped, tail)


# ---------------------------------------------------------------------------------------------
# The programs


class Program:
    """A command compared in one measurement group; check(output) counts the rows it wrote."""

    def __init__(self, label, input_label, make_cmd, output, env=None, expected=None,
                 stdout=False, cap=CAP, reps=None, pages=None, counter=None):
        self.counter = counter or count_rows
        self.label, self.input_label = label, input_label
        self.make_cmd, self.output, self.env = make_cmd, output, env
        self.expected, self.stdout, self.cap, self.reps, self.pages = (
            expected, stdout, cap, reps, pages)
        self.runs = []
        self.rows = None  # rows found in the output of the first successful run
        self.kind = ""
        self.right = None  # rows that match the generator's list, where the counter checks

    def run(self, work):
        if os.path.exists(self.output):
            os.remove(self.output)
        r = run_once(self.make_cmd(), work, self.env, self.output if self.stdout else None,
                     self.cap)
        self.runs.append(r)
        if r.rc == 0 and not r.stopped and self.rows is None and self.expected is not None:
            counted = self.counter(self.output)
            self.kind, self.rows = counted[:2]
            self.right = counted[2] if len(counted) > 2 else None
        return r

    def ok_runs(self):
        return [r for r in self.runs if r.rc == 0 and not r.stopped]

    def usable(self):
        """Figures count only for runs that ended well and wrote rows when rows are expected."""
        if not self.ok_runs():
            return False
        return self.expected is None or bool(self.rows)

    def cpu(self):
        return statistics.median(r.cpu for r in self.ok_runs())

    def wall(self):
        return statistics.median(r.wall for r in self.ok_runs())

    def peak_mb(self):
        return max(r.peak_kb for r in self.ok_runs()) / 1024

    def why_not(self):
        """Why there is no figure, for the table."""
        if not self.runs:
            return "not run"
        last = self.runs[-1]
        if last.stopped:
            return f"stopped after {last.cpu:.1f} s CPU ({last.wall:.0f} s wall)"
        if last.rc != 0:
            first = last.err.splitlines()[-1] if last.err else ""
            return f"failed (exit {last.rc}): {first[:70]}"
        if self.expected is not None and not self.rows:
            return "no rows written: not yet available"
        return ""


def count_rows(path):
    """(format, data rows) of a written output: text CSV, XLSX or XLS by its first bytes."""
    try:
        with open(path, "rb") as f:
            head = f.read(8)
    except OSError:
        return "missing", 0
    # Rows beyond a sheet's capacity continue on further sheets, each with the header.
    if head.startswith(b"PK"):
        with zipfile.ZipFile(path) as z:
            sheets = [n for n in z.namelist() if n.startswith("xl/worksheets/sheet")]
            return "xlsx", sum(max(0, z.read(n).count(b"<row ") - 1) for n in sheets)
    if head.startswith(b"\xd0\xcf\x11\xe0"):
        try:
            import xlrd
        except ImportError:
            return "xls", -1
        book = xlrd.open_workbook(path)
        return "xls", sum(max(0, sheet.nrows - 1) for sheet in book.sheets())
    with open(path, newline="", encoding="utf-8", errors="replace") as f:
        return "csv", max(0, sum(1 for _ in csv.reader(f)) - 1)


def converter_env(work, name, settings):
    """An empty home with its own settings file, as a first run of the program would see it."""
    home = os.path.join(work, "home-" + name)
    os.makedirs(os.path.join(home, ".config", "Quillbrook"), exist_ok=True)
    with open(os.path.join(home, ".config", "Quillbrook", "Fennolix.ini"), "w") as f:
        f.write("[main]\n" + "".join(f"{k}={v}\n" for k, v in settings.items()))
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               QT_QPA_PLATFORM="offscreen")
    return env


def converter(prog, work, label, input_path, input_label, out_name, expected, counter=None,
              **settings):
    base = {"csvtarget": "Regular CSV", "csvoutpudateformat": "YYYY-MM-DD",
            "inputdateformat": "M/D/Y"}
    base.update(settings)
    out = os.path.join(work, out_name)
    env = converter_env(work, out_name.replace(".", "-"), base)
    return Program(label, input_label, lambda: [prog, input_path, out], out, env, expected,
                   counter=counter)


# ---------------------------------------------------------------------------------------------
# Rounds


def elapsed():
    return time.monotonic() - START


def run_group(programs, work):
    """Runs every program once per round, back to back, for as many rounds as each needs."""
    start = time.monotonic()
    for p in programs:
        p.run(work)
        if p.reps is None:
            first = p.runs[-1]
            if first.rc != 0 or first.stopped or first.cpu > VERY_SLOW:
                p.reps = 1
            else:
                p.reps = SLOW_REPS if first.cpu > SLOW else REPS
    for rnd in range(1, max(p.reps for p in programs)):
        if time.monotonic() - start > GROUP_BUDGET:
            break
        for p in programs:
            if rnd < p.reps:
                p.run(work)


def paired_ratio(num, den):
    """Median over rounds of num's CPU time / den's CPU time, both runs ended well."""
    ratios = []
    for a, b in zip(num.runs, den.runs):
        if a.rc == 0 and b.rc == 0 and not a.stopped and not b.stopped and b.cpu > 0:
            ratios.append(a.cpu / b.cpu)
    return statistics.median(ratios) if ratios else None


# ---------------------------------------------------------------------------------------------
# Table


class Table:
    def __init__(self):
        self.figures = []  # (section, program, input, n, cpu, wall, peak, rows, note)
        self.ratios = []   # (section, what, value text, goal text, verdict)

    def add(self, section, p, note=""):
        if p.usable():
            rows = "" if p.expected is None else f"{p.rows}/{p.expected}"
            if p.kind and p.kind != "csv":
                rows += f" {p.kind}"
            if p.right is not None:
                rows += f", {p.right} right"
            self.figures.append((section, p.label, p.input_label, str(len(p.ok_runs())),
                                 f"{p.cpu():.3f}", f"{p.wall():.3f}", f"{p.peak_mb():.1f}",
                                 rows, note))
        else:
            self.figures.append((section, p.label, p.input_label, str(len(p.runs)), "-", "-",
                                 "-", "", (p.why_not() + "; " + note).strip("; ")))

    def ratio(self, section, what, value, goal="", met=None, fmt="{:.3f}"):
        text = "not available" if value is None else (value if isinstance(value, str)
                                                        else fmt.format(value))
        verdict = "" if met is None or value is None else ("met" if met else "MISSED")
        self.ratios.append((section, what, text, goal, verdict))

    def print(self):
        head = ("#", "program", "input", "n", "CPU s", "wall s", "peak MB", "rows", "note")
        print_table(head, self.figures)
        print()
        print_table(("#", "ratio or figure", "value", "goal", ""), self.ratios)


def print_table(head, rows):
    widths = [max(len(str(r[i])) for r in [head] + rows) for i in range(len(head))]
    line = "  ".join(f"{{:<{w}}}" for w in widths)
    print(line.format(*head).rstrip())
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line.format(*r).rstrip())


def generate(work, args, name):
    path = os.path.join(work, name)
    if not os.path.exists(path):
        subprocess.run([PY] + args + [path], check=True, stdout=subprocess.DEVNULL)
    return path


def truth_count(pdf):
    with open(pdf[:-4] + ".csv", newline="") as f:
        return sum(1 for _ in csv.reader(f)) - 1


def truth_counter(pdf):
    """Counts the rows of a converted statement and how many of them carry a date and signed
    amount of the generator's list (each listed transaction matched once): a row count alone
    hides rows read with a wrong year or sign."""
    def key(date, amount):
        try:
            return date.strip(), round(float(amount.replace(",", "")), 2)
        except ValueError:
            return None

    def counter(path):
        with open(pdf[:-4] + ".csv", newline="") as f:
            wanted = collections.Counter(key(r["date"], r["amount"]) for r in csv.DictReader(f))
        rows = right = 0
        with open(path, newline="", encoding="utf-8", errors="replace") as f:
            for r in csv.DictReader(f):
                rows += 1
                k = key(r.get("Date", ""), r.get("Amount", ""))
                if k is not None and wanted[k] > 0:
                    wanted[k] -= 1
                    right += 1
        return "csv", rows, right
    return counter


def main():
    prog, reader = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    work = os.path.abspath(sys.argv[3])
    os.makedirs(work, exist_ok=True)
    table = Table()
    gi, gs = os.path.join(HERE, "gen_interchange.py"), os.path.join(HERE, "gen_statement.py")

    # Inputs (kept between runs: the generators are deterministic).
    ofx = generate(work, [gi, "ofx", str(OFX_COUNT)], "tx100k.ofx")
    qif = generate(work, [gi, "qif", str(OFX_COUNT)], "tx100k.qif")
    ofx_small = generate(work, [gi, "ofx", str(OFXDUMP_FULL_COUNT)], "tx10k.ofx")
    pdfs = {}
    for kind, pages in [("bank", 10), ("bank", 100), ("bank", 400), ("bank", SCALE_LARGE),
                        ("card", 10)]:
        name = f"{kind}{pages}.pdf"
        path = os.path.join(work, name)
        if not os.path.exists(path):
            subprocess.run([PY, gs, kind, str(pages), path, path[:-4] + ".csv"], check=True,
                           stdout=subprocess.DEVNULL)
        pdfs[name] = path

    def read_count(path):
        with open(path) as f:
            return "count", int(f.read().strip() or 0)

    if "3" in ONLY:
        interchange(prog, reader, work, table, ofx, qif, ofx_small, read_count)
    if "4" in ONLY:
        writers(reader, work, table, qif, read_count)
    if "1" in ONLY:
        pdf_conversion(prog, work, table, pdfs)
    if "2" in ONLY:
        scaling(prog, work, table, pdfs)
    if "5" in ONLY:
        text_recognition(prog, work, table, pdfs)
    footer(table)


def interchange(prog, reader, work, table, ofx, qif, ofx_small, read_count):
    # 3. Interchange reading.
    ours_ofx = converter(prog, work, "fennolix", ofx, "OFX 100k", "ofx.csv", OFX_COUNT)
    ours_qif = converter(prog, work, "fennolix", qif, "QIF 100k", "qif.csv", OFX_COUNT)
    ours_ofx_small = converter(prog, work, "fennolix", ofx_small, "OFX 10k", "ofx10k.csv",
                               OFXDUMP_FULL_COUNT)
    dump_small = Program("ofxdump", "OFX 10k", lambda: ["ofxdump", ofx_small],
                         os.path.join(work, "ofxdump10k.txt"), stdout=True)
    parse = Program("ofxparse", "OFX 100k",
                    lambda: [PY, os.path.join(HERE, "ofxparse_to_csv.py"), ofx,
                             os.path.join(work, "ofxparse.csv")],
                    os.path.join(work, "ofxparse.csv"), expected=OFX_COUNT, cap=PEER_CAP)
    readers = [Program("readers only", label, lambda f=f: [reader, f],
                       os.path.join(work, "read-" + label[:3] + ".txt"), expected=OFX_COUNT,
                       stdout=True, counter=read_count)
               for f, label in ((ofx, "OFX 100k"), (qif, "QIF 100k"))]
    run_group([ours_ofx, ours_qif, ours_ofx_small, dump_small, parse] + readers, work)
    # ofxdump slows down more than linearly with the file: one run, stopped at the cap, gives
    # at least a lower bound of its time on the 100 000-transaction file.
    basis = ours_ofx if ours_ofx.usable() else readers[0]
    cap = min(OFXDUMP_CAP, 200 * basis.cpu()) if basis.usable() else OFXDUMP_CAP
    dump = Program("ofxdump", "OFX 100k", lambda: ["ofxdump", ofx],
                   os.path.join(work, "ofxdump.txt"), stdout=True, reps=1, cap=max(cap, 5))
    dump.run(work)
    for p in [ours_ofx, ours_qif, ours_ofx_small, dump_small, parse] + readers:
        table.add("3", p)
    last = dump.runs[-1]
    if dump.usable():
        table.add("3", dump)
    else:
        table.add("3", dump, "CPU s is a lower bound" if last.stopped else "")
    for p in (ours_ofx, readers[0]):
        what = f"{p.label} OFX 100k / ofxdump OFX 100k, %"
        if p.usable() and last.cpu > 0 and (last.rc == 0 or last.stopped):
            share = p.cpu() / last.cpu * 100
            # A stopped ofxdump gives a bound that settles the goal only when it is below 1 %.
            settled = share < 1 or not last.stopped
            table.ratio("3", what, ("< " if last.stopped else "") + f"{share:.3f}",
                        "< 1 %" if p is ours_ofx else "",
                        share < 1 if p is ours_ofx and settled else None)
        else:
            table.ratio("3", what, None, "< 1 %" if p is ours_ofx else "")
    r = paired_ratio(ours_ofx_small, dump_small) if ours_ofx_small.usable() else None
    table.ratio("3", "fennolix OFX 10k / ofxdump OFX 10k, %", None if r is None else r * 100)
    r = paired_ratio(parse, ours_ofx) if ours_ofx.usable() and parse.usable() else None
    if r is None and ours_ofx.usable() and parse.runs and parse.runs[-1].stopped:
        r = f"> {parse.runs[-1].cpu / ours_ofx.cpu():.1f}"  # stopped: its time is a lower bound
    table.ratio("3", "ofxparse / fennolix, OFX 100k", r, fmt="{:.1f}")
    if ours_ofx.usable() and ours_ofx_small.usable():
        r = (ours_ofx.cpu() / OFX_COUNT) / (ours_ofx_small.cpu() / OFXDUMP_FULL_COUNT)
        table.ratio("3", "fennolix OFX CPU per tx, 100k / 10k (with start-up)", r,
                    "<= 1.2 (linear)", r <= 1.2, "{:.2f}")

    # Payee variety: the conversion fills its payee mapping tables with every distinct name, so
    # a file where every name differs shows whether the time per transaction stays flat.
    payee_variety(prog, work, table, "ofx", DISTINCT_COUNTS)
    # The same at the scale of a long export: each of 200 000 payees is a suggestion row of two
    # mapping tables, and filling the rows looked through every suggestion for every transaction
    # (200 000 took over 120 s).
    payee_variety(prog, work, table, "qif", QIF_DISTINCT_COUNTS)


def payee_variety(prog, work, table, kind, counts):
    """Converts a small and a large file in which every payee differs; the ratio of their CPU
    time per transaction."""
    variety = []
    for count in counts:
        f = os.path.join(work, f"distinct{count}.{kind}")
        if not os.path.exists(f):
            subprocess.run([PY, os.path.join(HERE, "gen_interchange.py"), kind, str(count), f,
                            "distinct"], check=True)
        variety.append(converter(prog, work, "fennolix", f,
                                 f"{kind.upper()} {count // 1000}k distinct",
                                 f"distinct{count}-{kind}.csv", count))
    run_group(variety, work)
    for p in variety:
        table.add("3", p)
    small, large = variety
    r = ((large.cpu() / large.expected) / (small.cpu() / small.expected)
         if small.usable() and large.usable() else None)
    table.ratio("3", f"fennolix CPU per tx, {large.input_label} / {small.input_label}", r,
                "<= 1.2 (linear)", r is not None and r <= 1.2, "{:.2f}")


def writers(reader, work, table, qif, read_count):
    # 4. Writers: the same 100 000 QIF transactions read and written by fx_bench_read to each
    # workbook kind (the quiet command line only writes names ending in ".csv", and a workbook
    # target given such a name is written as text). The writer's share is the per-round
    # difference to reading alone.
    read_only = Program("readers only", "QIF 100k", lambda: [reader, qif],
                        os.path.join(work, "read-only.txt"), expected=OFX_COUNT, stdout=True,
                        counter=read_count)
    writers = []
    for ext in ("csv", "xlsx", "xls"):
        out = os.path.join(work, "written." + ext)
        writers.append(Program(f"read + write {ext}", "QIF 100k",
                               lambda out=out: [reader, qif, out], out, expected=OFX_COUNT))
    run_group([read_only] + writers, work)
    table.add("4", read_only)
    for p in writers:
        size = f"output {os.path.getsize(p.output) / 1e6:.1f} MB" if os.path.exists(p.output) \
            else ""
        table.add("4", p, size)
    for p in writers:
        diffs = [a.cpu - b.cpu for a, b in zip(p.runs, read_only.runs)
                 if a.rc == 0 and b.rc == 0 and not a.stopped and not b.stopped]
        table.ratio("4", f"write {p.label[-4:].strip()}: CPU s beyond reading",
                    statistics.median(diffs) if diffs and p.usable() else None)
    for p in writers[1:]:
        table.ratio("4", f"{p.label} / {writers[0].label}",
                    paired_ratio(p, writers[0]) if p.usable() and writers[0].usable() else None,
                    fmt="{:.2f}")

def pdf_conversion(prog, work, table, pdfs):
    # 1. PDF conversion against the raw extraction of the same library and against pdfminer.
    for name, label in [("bank100.pdf", "bank 100 p"), ("card10.pdf", "card 10 p")]:
        pdf = pdfs[name]
        expected = truth_count(pdf)
        poppler_raw = Program("pdftotext -bbox", label,
                              lambda pdf=pdf: ["pdftotext", "-bbox", pdf,
                                               os.path.join(work, "raw.html")],
                              os.path.join(work, "raw.html"))
        mupdf_raw = Program("mutool stext", label,
                            lambda pdf=pdf: ["mutool", "draw", "-q", "-F", "stext", "-o",
                                             os.path.join(work, "raw.stext"), pdf],
                            os.path.join(work, "raw.stext"))
        miner = Program("pdf2txt (pdfminer)", label,
                        lambda pdf=pdf: ["pdf2txt", "-o", os.path.join(work, "miner.txt"), pdf],
                        os.path.join(work, "miner.txt"))
        ours = {lib: converter(prog, work, f"fennolix {lib}", pdf, label,
                               f"{name[:-4]}-{lib}.csv", expected, truth_counter(pdf), pdflib=lib)
                for lib in ("Poppler", "MuPDF")}
        run_group([ours["Poppler"], poppler_raw, ours["MuPDF"], mupdf_raw, miner], work)
        for p in (ours["Poppler"], poppler_raw, ours["MuPDF"], mupdf_raw, miner):
            table.add("1", p)
        for lib, raw in (("Poppler", poppler_raw), ("MuPDF", mupdf_raw)):
            o = ours[lib]
            good = o.usable() and raw.usable()
            table.ratio("1", f"{label}: fennolix {lib} / {raw.label}",
                        paired_ratio(o, raw) if good else None, "<= 1.5",
                        good and paired_ratio(o, raw) <= 1.5, "{:.2f}")
            table.ratio("1", f"{label}: pdfminer / fennolix {lib}",
                        paired_ratio(miner, o) if o.usable() and miner.usable() else None,
                        fmt="{:.1f}")
            if name == "bank100.pdf":
                table.ratio("1", f"{label}: fennolix {lib} peak MB",
                            o.peak_mb() if o.usable() else None, "< 150", o.usable()
                            and o.peak_mb() < 150, "{:.1f}")

def scaling(prog, work, table, pdfs):
    # 2. Scaling: CPU time per page at 10, 100, 400 and SCALE_LARGE pages.
    per_page = {}
    raw_out = os.path.join(work, "raw.out")
    for lib, raw_cmd in (("Poppler", lambda pdf: ["pdftotext", "-bbox", pdf, raw_out]),
                         ("MuPDF", lambda pdf: ["mutool", "draw", "-q", "-F", "stext", "-o",
                                                raw_out, pdf])):
        group = []
        for pages in (10, 100, 400, SCALE_LARGE):
            pdf = pdfs[f"bank{pages}.pdf"]
            o = converter(prog, work, f"fennolix {lib}", pdf, f"bank {pages} p",
                          f"scale{pages}-{lib}.csv", truth_count(pdf), truth_counter(pdf),
                          pdflib=lib)
            o.pages = pages
            raw = Program("pdftotext -bbox" if lib == "Poppler" else "mutool stext",
                          f"bank {pages} p", lambda pdf=pdf, c=raw_cmd: c(pdf),
                          raw_out, pages=pages)
            group += [o, raw]
        run_group(group, work)
        for p in group:
            table.add("2", p, f"{p.cpu() / p.pages * 1000:.2f} ms CPU/page" if p.usable()
                      else "")
            per_page[(p.label, p.pages)] = p.cpu() / p.pages if p.usable() else None
        for label in (f"fennolix {lib}", group[1].label):
            is_ours = label.startswith("fennolix")
            for large, small in ((400, 10), (SCALE_LARGE, 10), (SCALE_LARGE, 400)):
                a, b = per_page[(label, large)], per_page[(label, small)]
                table.ratio("2", f"{label}: CPU per page, {large} p / {small} p",
                            a / b if a is not None and b else None,
                            "<= 1.2" if is_ours else "", (a / b <= 1.2) if is_ours and a and b
                            else None, "{:.2f}")



def paired_wall_ratio(num, den):
    """Median over rounds of num's wall-clock time / den's, both runs ended well."""
    ratios = [a.wall / b.wall for a, b in zip(num.runs, den.runs)
              if a.rc == 0 and b.rc == 0 and not a.stopped and not b.stopped and b.wall > 0]
    return statistics.median(ratios) if ratios else None


def text_recognition(prog, work, table, pdfs):
    # 5. A scanned statement: the 10-page bank statement drawn at OCR_DPI in grey and wrapped
    # into a PDF without text. The converter draws each page itself and reads it with
    # libtesseract; the tesseract command reads the same page pictures, all in one run, and
    # writes words with boxes and confidences (tsv), as the converter reads them.
    source = pdfs["bank10.pdf"]
    pages_dir = os.path.join(work, "scan10")
    scanned = os.path.join(work, "scanned10.pdf")
    if not os.path.exists(scanned):
        subprocess.run([PY, os.path.join(HERE, "gen_scanned.py"), source, str(OCR_DPI), scanned,
                        pages_dir], check=True, stdout=subprocess.DEVNULL)
    label = "scanned 10 p"
    ours = converter(prog, work, "fennolix Poppler", scanned, label, "scanned10.csv",
                     truth_count(source), truth_counter(source), pdflib="Poppler")
    peer = Program("tesseract (command)", label,
                   lambda: ["tesseract", os.path.join(pages_dir, "list.txt"),
                            os.path.join(work, "tess"), "--dpi", str(OCR_DPI), "tsv"],
                   os.path.join(work, "tess.tsv"))
    run_group([ours, peer], work)
    for p in (ours, peer):
        table.add("5", p, f"{10 / p.wall():.2f} pages/s wall" if p.usable() else "")
    good = ours.usable() and peer.usable()
    wall = paired_wall_ratio(ours, peer) if good else None
    table.ratio("5", f"{label}: fennolix wall / tesseract wall", wall, "<= 1.2",
                good and wall <= 1.2, "{:.2f}")
    table.ratio("5", f"{label}: fennolix CPU / tesseract CPU",
                paired_ratio(ours, peer) if good else None, fmt="{:.2f}")
    table.ratio("5", f"{label}: fennolix peak MB", ours.peak_mb() if ours.usable() else None,
                fmt="{:.1f}")


def footer(table):
    print(f"Fennolix benchmarks, {time.strftime('%Y-%m-%d %H:%M')}, {platform.node()}: "
          f"{os.cpu_count()} cores, load average {os.getloadavg()[0]:.1f} at the end, "
          f"{elapsed():.0f} s")
    print(f"median of n runs: up to {REPS}, {SLOW_REPS} past {SLOW:.0f} s CPU, 1 past "
          f"{VERY_SLOW:.0f} s; "
          "CPU s = user + system; ratios are medians of per-round CPU ratios")
    print()
    table.print()


if __name__ == "__main__":
    main()
