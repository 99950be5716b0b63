#include "output/biff8_workbook.h"

#include <QtEndian>

#include <gsf/gsf-infile.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "output/atomic_file.h"

namespace {

// Record identifiers.
constexpr quint16 kBOF = 0x0809, kEOF = 0x000A, kCodepage = 0x0042, kWindow1 = 0x003D,
                  kDateMode = 0x0022, kFont = 0x0031, kFormat = 0x041E, kXF = 0x00E0,
                  kStyle = 0x0293, kBoundSheet = 0x0085, kSST = 0x00FC, kExtSST = 0x00FF,
                  kContinue = 0x003C, kDimensions = 0x0200, kWindow2 = 0x023E, kLabelSST = 0x00FD,
                  kNumber = 0x0203;

// The most data bytes one record may carry.
constexpr int kMaxRecordData = 8224;
// Style XFs 0-14 come first; 15 is the plain cell format, custom cell formats follow.
constexpr int kStyleXFs = 15;
constexpr int kGeneralXF = 15;
constexpr int kFirstCustomFormat = 164;

void U8(QByteArray& out, quint8 v) {
  out.append(char(v));
}
void U16(QByteArray& out, quint16 v) {
  const char b[2] = {char(v & 0xFF), char(v >> 8)};
  out.append(b, 2);
}
void U32(QByteArray& out, quint32 v) {
  U16(out, quint16(v & 0xFFFF));
  U16(out, quint16(v >> 16));
}
void F64(QByteArray& out, double v) {
  quint64 bits;
  std::memcpy(&bits, &v, sizeof bits);
  U32(out, quint32(bits & 0xFFFFFFFFu));
  U32(out, quint32(bits >> 32));
}
void UTF16(QByteArray& out, QStringView s) {
  for (QChar c : s) U16(out, c.unicode());
}

void Record(QByteArray& out, quint16 id, const QByteArray& data) {
  U16(out, id);
  U16(out, quint16(data.size()));
  out += data;
}

QByteArray BOF(quint16 kind) {
  QByteArray d;
  U16(d, 0x0600);  // BIFF8
  U16(d, kind);    // 0x0005 workbook globals, 0x0010 worksheet
  U16(d, 0x0DBB);  // build
  U16(d, 0x07CC);  // year
  U32(d, 0);       // file history
  U32(d, 0x06);    // lowest version that can read all records
  return d;
}

// usedAttributes: in style XFs set bits mark attributes to ignore; in cell XFs set bits mark
// attributes of their own instead of the parent style's (0x04: the number format).
QByteArray XF(int format, bool style, quint8 usedAttributes) {
  QByteArray d;
  U16(d, 0);  // font
  U16(d, quint16(format));
  U16(d, style ? 0xFFF5 : 0x0001);  // locked; style XFs have no parent
  U8(d, 0x20);                      // bottom aligned
  U8(d, 0);                         // rotation
  U8(d, 0);                         // indent, shrink, reading order
  U8(d, usedAttributes);
  U32(d, 0);       // no borders
  U32(d, 0);       // border colours, no fill
  U16(d, 0x20C0);  // pattern colours: system foreground and background
  return d;
}

QByteArray ShortString(const QString& s) {
  QByteArray d;
  U8(d, quint8(s.size()));
  U8(d, 1);  // UTF-16
  UTF16(d, s);
  return d;
}

// The shared string table with its CONTINUE records, and the EXTSST index into it. `base` is the
// stream offset where the SST record starts.
void BuildSST(const QStringList& strings, quint32 totalRefs, quint32 base, QByteArray& out) {
  const int unique = int(strings.size());
  const int perBucket = std::max(8, unique / 128 + 1);
  QByteArray ext;
  U16(ext, quint16(perBucket));

  QByteArray rec;
  quint32 recordStart = base;  // stream offset of the current record's header
  quint16 recordId = kSST;
  U32(rec, totalRefs);
  U32(rec, quint32(unique));
  auto flush = [&]() {
    Record(out, recordId, rec);
    recordStart += 4 + quint32(rec.size());
    rec.clear();
    recordId = kContinue;
  };

  for (int i = 0; i < unique; ++i) {
    const QString& s = strings[i];
    // The 3-byte string header and its first character stay in one record.
    const int needed = 3 + (s.isEmpty() ? 0 : 2);
    if (rec.size() + needed > kMaxRecordData) flush();
    if (i % perBucket == 0) {
      U32(ext, recordStart + 4 + quint32(rec.size()));
      U16(ext, quint16(4 + rec.size()));
      U16(ext, 0);
    }
    U16(rec, quint16(s.size()));
    U8(rec, 1);  // UTF-16
    qsizetype done = 0;
    while (done < s.size()) {
      qsizetype room = (kMaxRecordData - rec.size()) / 2;
      if (room == 0) {
        flush();
        U8(rec, 1);  // a continued string repeats its option byte
        room = (kMaxRecordData - 1) / 2;
      }
      const qsizetype n = std::min(room, s.size() - done);
      UTF16(rec, QStringView(s).mid(done, n));
      done += n;
    }
  }
  flush();
  Record(out, kExtSST, ext);
}

}  // namespace

bool TBiff8Workbook::AddSheet(const QString& name) {
  FSheets.append(TSheet{name.left(31), {}});
  return true;
}

TBiff8Workbook::TSheet* TBiff8Workbook::CellSheet(int row, int col) {
  if (FSheets.isEmpty() || row < 0 || row >= MaxSheetRows || col < 0 || col >= MaxSheetColumns) {
    FFailed = true;
    return nullptr;
  }
  TSheet& s = FSheets.last();
  if (s.firstRow < 0 || row < s.firstRow) s.firstRow = row;
  s.lastRow = std::max(s.lastRow, row);
  if (s.firstCol < 0 || col < s.firstCol) s.firstCol = col;
  s.lastCol = std::max(s.lastCol, col);
  return &s;
}

void TBiff8Workbook::WriteText(int row, int col, const QString& text) {
  TSheet* sheet = CellSheet(row, col);
  if (!sheet) return;
  const QString value = CellText(text);
  auto it = FStringIndex.constFind(value);
  quint32 index;
  if (it == FStringIndex.constEnd()) {
    index = quint32(FStrings.size());
    FStrings.append(value);
    FStringIndex.insert(value, index);
  } else {
    index = *it;
  }
  ++FStringRefs;
  QByteArray& out = sheet->cells;
  U16(out, kLabelSST);
  U16(out, 10);
  U16(out, quint16(row));
  U16(out, quint16(col));
  U16(out, kGeneralXF);
  U32(out, index);
}

int TBiff8Workbook::FormatXF(const QString& numberFormat) {
  if (numberFormat.isEmpty()) return kGeneralXF;
  auto it = FFormatXF.constFind(numberFormat);
  if (it != FFormatXF.constEnd()) return *it;
  FFormats.append(numberFormat);
  const int xf = kGeneralXF + int(FFormats.size());
  FFormatXF.insert(numberFormat, xf);
  return xf;
}

void TBiff8Workbook::WriteNumber(int row, int col, double value, const QString& numberFormat) {
  TSheet* sheet = CellSheet(row, col);
  if (!sheet) return;
  const int xf = FormatXF(numberFormat);
  QByteArray& out = sheet->cells;
  U16(out, kNumber);
  U16(out, 14);
  U16(out, quint16(row));
  U16(out, quint16(col));
  U16(out, quint16(xf));
  F64(out, value);
}

QList<QByteArray> TBiff8Workbook::WorkbookStream() const {
  // Sheet substreams first: the globals need their sizes.
  QList<QByteArray> sheets;
  for (qsizetype i = 0; i < FSheets.size(); ++i) {
    const TSheet& s = FSheets[i];
    QByteArray head;
    Record(head, kBOF, BOF(0x0010));
    QByteArray dim;
    const bool empty = s.lastRow < 0;
    U32(dim, empty ? 0 : quint32(s.firstRow));
    U32(dim, empty ? 0 : quint32(s.lastRow + 1));
    U16(dim, empty ? 0 : quint16(s.firstCol));
    U16(dim, empty ? 0 : quint16(s.lastCol + 1));
    U16(dim, 0);
    Record(head, kDimensions, dim);
    sheets.append(head);
    sheets.append(s.cells);
    QByteArray tail;
    QByteArray win;
    U16(win, i == 0 ? 0x06B6 : 0x00B6);  // grid, headers, zeros, outline; first sheet selected
    U16(win, 0);                         // top row
    U16(win, 0);                         // left column
    U16(win, 64);                        // header colour
    U16(win, 0);
    U16(win, 0);  // zoom in page break preview
    U16(win, 0);  // zoom in normal view
    U32(win, 0);
    Record(tail, kWindow2, win);
    Record(tail, kEOF, {});
    sheets.append(tail);
  }

  QByteArray globals;
  Record(globals, kBOF, BOF(0x0005));
  {
    QByteArray d;
    U16(d, 1200);  // text is UTF-16
    Record(globals, kCodepage, d);
  }
  {
    QByteArray d;
    for (quint16 v : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) U16(d, v);
    Record(globals, kWindow1, d);
  }
  {
    QByteArray d;
    U16(d, 0);  // dates count from 1900
    Record(globals, kDateMode, d);
  }
  // Readers expect fonts 0-3 (index 4 does not exist in BIFF).
  for (int i = 0; i < 4; ++i) {
    QByteArray d;
    U16(d, 200);     // 10 pt
    U16(d, 0);       // plain
    U16(d, 0x7FFF);  // automatic colour
    U16(d, 400);     // normal weight
    U16(d, 0);
    U8(d, 0);
    U8(d, 0);
    U8(d, 0);
    U8(d, 0);
    const QString name = QStringLiteral("Arial");
    U8(d, quint8(name.size()));
    U8(d, 0);  // 8-bit characters
    d += name.toLatin1();
    Record(globals, kFont, d);
  }
  for (qsizetype i = 0; i < FFormats.size(); ++i) {
    QByteArray d;
    U16(d, quint16(kFirstCustomFormat + i));
    U16(d, quint16(FFormats[i].size()));
    U8(d, 1);
    UTF16(d, FFormats[i]);
    Record(globals, kFormat, d);
  }
  for (int i = 0; i < kStyleXFs; ++i) Record(globals, kXF, XF(0, true, i == 0 ? 0x00 : 0xF4));
  Record(globals, kXF, XF(0, false, 0x00));
  for (qsizetype i = 0; i < FFormats.size(); ++i)
    Record(globals, kXF, XF(kFirstCustomFormat + int(i), false, 0x04));
  {
    QByteArray d;
    U16(d, 0x8000);  // built-in style of XF 0
    U8(d, 0);        // "Normal"
    U8(d, 0xFF);
    Record(globals, kStyle, d);
  }

  quint32 boundSheetSize = 0;
  for (const TSheet& s : FSheets) boundSheetSize += 4 + 6 + quint32(ShortString(s.name).size());
  QByteArray tail;
  BuildSST(FStrings, FStringRefs, quint32(globals.size()) + boundSheetSize, tail);
  Record(tail, kEOF, {});

  quint32 offset = quint32(globals.size()) + boundSheetSize + quint32(tail.size());
  for (qsizetype i = 0; i < FSheets.size(); ++i) {
    QByteArray d;
    U32(d, offset);
    U8(d, 0);  // visible
    U8(d, 0);  // worksheet
    d += ShortString(FSheets[i].name);
    Record(globals, kBoundSheet, d);
    for (int part = 0; part < 3; ++part) offset += quint32(sheets[i * 3 + part].size());
  }
  globals += tail;

  QList<QByteArray> stream;
  stream.reserve(sheets.size() + 2);
  stream.append(globals);
  stream.append(sheets);
  // Keep the stream out of the compound file's small-block area, which some readers of this
  // format refuse for the workbook; they stop at the last EOF and ignore the zeros.
  if (offset < 4096) stream.append(QByteArray(int(4096 - offset), '\0'));
  return stream;
}

QByteArray TBiff8Workbook::CompoundFile(QString& error) const {
  const QList<QByteArray> stream = WorkbookStream();

  static const bool initialised = [] {
    gsf_init();
    return true;
  }();
  (void)initialised;

  // libgsf's own file output would write through a temporary file of its own beside the target,
  // left behind when the run is killed; in memory the bytes go through the caller's file.
  GsfOutput* sink = gsf_output_memory_new();
  bool ok = false;
  auto failed = [&error](GsfOutput* output) {
    if (!error.isEmpty()) return;
    const GError* e = gsf_output_error(output);
    if (e && e->message) error = QString::fromUtf8(e->message);
  };
  GsfOutfile* ole = gsf_outfile_msole_new(sink);
  if (ole) {
    GsfOutput* child = gsf_outfile_new_child(ole, "Workbook", FALSE);
    if (child) {
      ok = true;
      for (const QByteArray& part : stream)
        if (ok && !part.isEmpty())
          ok = gsf_output_write(child, gsize(part.size()),
                                reinterpret_cast<const guint8*>(part.constData()));
      ok = gsf_output_close(child) && ok;
      if (!ok) failed(child);
      g_object_unref(child);
    }
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
    if (!ok) failed(GSF_OUTPUT(ole));
    g_object_unref(ole);
  }
  if (!gsf_output_is_closed(sink)) ok = gsf_output_close(sink) && ok;
  QByteArray bytes;
  if (ok) {
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
    bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(gsf_output_size(sink)));
  } else {
    failed(sink);
    if (error.isEmpty()) error = QStringLiteral("The workbook could not be assembled.");
  }
  g_object_unref(sink);
  return bytes;
}

bool TBiff8Workbook::Save(TAtomicFile& file) {
  if (FSheets.isEmpty()) return file.Fail(QStringLiteral("The workbook has no sheet."));
  if (FFailed) return file.Fail(QStringLiteral("The workbook has cells outside a sheet."));
  QString error;
  const QByteArray bytes = CompoundFile(error);
  if (bytes.isEmpty()) return file.Fail(error);
  return file.Write(bytes);
}
