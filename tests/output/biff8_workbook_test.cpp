/*
 * Writes workbooks with TBiff8Workbook and reads the raw workbook stream back, record by record.
 * The first test checks the shared string table and how it is split across continuation records,
 * its bucket index, where the sheet starts and the cell range the sheet reports. The second test
 * checks that cells out of range, or a workbook without a sheet, make Save fail with an error
 * string. Records splits the stream into id, header offset and payload, and U16 and U32 read
 * little-endian values.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "output/atomic_file.h"
#include "output/biff8_workbook.h"
#include "qt_printers.h"

namespace {

struct TRecord {
  quint16 id;
  quint32 offset;  // of the header in the stream
  QByteArray data;
};

// Each byte goes through quint8 first so a negative char does not sign-extend into the high bits.
quint16 U16(const QByteArray& b, qsizetype at) {
  return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}
quint32 U32(const QByteArray& b, qsizetype at) {
  return U16(b, at) | quint32(U16(b, at + 2)) << 16;
}

// Starts at byte from, and stops at the EOF record or when fewer than 4 header bytes remain. The
// size field counts the payload only, so the next header is 4 + size bytes further on.
QList<TRecord> Records(const QByteArray& stream, quint32 from) {
  QList<TRecord> records;
  for (quint32 at = from; at + 4 <= quint32(stream.size());) {
    const quint16 id = U16(stream, at), size = U16(stream, at + 2);
    records.append({id, at, stream.mid(at + 4, size)});
    at += 4 + size;
    if (id == 0x000A) break;  // EOF ends a substream
  }
  return records;
}

// A table large enough to need CONTINUE records, with one string spanning several of them.
TEST(Biff8WorkbookTest, SharedStringsAcrossContinueRecordsAndTheirIndex) {
  TBiff8Workbook book;
  ASSERT_TRUE(book.AddSheet("Sheet1"));
  QStringList strings;
  // Strings are one to seven repeats of their text, so both their lengths and the record
  // boundaries vary.
  for (int i = 0; i < 3000; ++i)
    strings.append(QStringLiteral("text %1 ").arg(i).repeated(1 + i % 7));
  // 10000 characters of two bytes each need 20000 bytes, which is more than one record's payload
  // limit checked below, so this string spans several records.
  strings[1500] = QString(u'€').repeated(10000);
  for (int i = 0; i < strings.size(); ++i) book.WriteText(i, 0, strings[i]);
  // The shared total becomes 3001 references while the unique count stays at 3000.
  book.WriteText(3000, 1, strings[5]);  // repeated text: one more reference, no new string

  QByteArray stream;
  for (const QByteArray& part : book.WorkbookStream()) stream += part;
  const QList<TRecord> globals = Records(stream, 0);

  // Read the table back: a continued string starts its next record with its option byte.
  QStringList read;
  quint32 total = 0, unique = 0;
  QList<quint32> stringStarts;
  QList<quint16> startsInRecord;
  qsizetype r = 0;
  while (globals[r].id != 0x00FC) ++r;
  total = U32(globals[r].data, 0);
  unique = U32(globals[r].data, 4);
  qsizetype at = 8;
  while (read.size() < qsizetype(unique)) {
    // A string that would begin exactly at a record's end begins at offset 0 of the next record,
    // with no repeated option byte.
    if (at >= globals[r].data.size()) {
      ++r;
      ASSERT_EQ(globals[r].id, 0x003C);
      at = 0;
    }
    // Records where each string begins, both as an absolute stream offset and as an offset within
    // its record counting the 4-byte header, for comparison with the index.
    stringStarts.append(globals[r].offset + 4 + quint32(at));
    startsInRecord.append(quint16(4 + at));
    // Each string has a 16-bit character count and an option byte. Option 1 means two-byte
    // characters, and the characters start 3 bytes in.
    const int length = U16(globals[r].data, at);
    ASSERT_EQ(globals[r].data[at + 2], 1);
    at += 3;
    QString s;
    while (s.size() < length) {
      if (at >= globals[r].data.size()) {
        ++r;
        ASSERT_EQ(globals[r].id, 0x003C);
        // A string continued in the next record restarts with its option byte, so its characters
        // resume at offset 1.
        ASSERT_EQ(globals[r].data[0], 1);
        at = 1;
      }
      s += QChar(U16(globals[r].data, at));
      at += 2;
    }
    read.append(s);
  }
  EXPECT_EQ(total, 3001u);
  ASSERT_EQ(read.size(), strings.size());
  for (int i = 0; i < strings.size(); ++i) ASSERT_EQ(read[i], strings[i]) << i;
  for (const TRecord& rec : globals) EXPECT_LE(rec.data.size(), 8224);

  // The index record must follow the last record of the table directly.
  const TRecord& ext = globals[r + 1];
  ASSERT_EQ(ext.id, 0x00FF);
  const int perBucket = U16(ext.data, 0);
  EXPECT_GE(perBucket, 8);
  // After a 16-bit strings-per-bucket count, each 8-byte bucket holds a 32-bit stream offset and a
  // 16-bit in-record offset of its first string. For example, 8 per bucket gives (3000 + 7) / 8 =
  // 375 buckets.
  const int buckets = int(ext.data.size() - 2) / 8;
  EXPECT_EQ(buckets, (3000 + perBucket - 1) / perBucket);
  for (int b = 0; b < buckets; ++b) {
    EXPECT_EQ(U32(ext.data, 2 + 8 * b), stringStarts[b * perBucket]) << b;
    EXPECT_EQ(U16(ext.data, 6 + 8 * b), startsInRecord[b * perBucket]) << b;
  }

  // The sheet is where its BOUNDSHEET says, and its dimensions cover the cells.
  qsizetype s = 0;
  while (globals[s].id != 0x0085) ++s;
  // The sheet's stream offset is the first 32-bit value of the sheet's entry in the globals.
  const quint32 sheetAt = U32(globals[s].data, 0);
  const QList<TRecord> sheet = Records(stream, sheetAt);
  ASSERT_GE(sheet.size(), 3);
  EXPECT_EQ(sheet[0].id, 0x0809);
  EXPECT_EQ(U16(sheet[0].data, 2), 0x0010);
  EXPECT_EQ(sheet[1].id, 0x0200);
  // Cells were written to rows 0 to 3000 and columns 0 to 1. The sheet reports one past each last
  // index: 3001 rows and 2 columns.
  EXPECT_EQ(U32(sheet[1].data, 4), 3001u);
  EXPECT_EQ(U16(sheet[1].data, 10), 2);
  EXPECT_EQ(sheet.last().id, 0x000A);
}

TEST(Biff8WorkbookTest, CellsOutsideTheSheetFailTheSave) {
  QTemporaryDir dir;
  // A failed Save must leave a non-empty ErrorString on the file so the caller can report a
  // reason.
  const auto save = [&dir](TBiff8Workbook& book, const QString& name) {
    TAtomicFile file(dir.filePath(name));
    EXPECT_TRUE(file.Open(true));
    const bool saved = book.Save(file);
    EXPECT_TRUE(saved || !file.ErrorString().isEmpty());
    return saved;
  };
  TBiff8Workbook rows;
  rows.AddSheet("Sheet1");
  // Row 65536 and column 256 are each outside what the save accepts, and writing to a workbook
  // with no sheet is rejected at save time too.
  rows.WriteNumber(65536, 0, 1, "");
  EXPECT_FALSE(save(rows, "rows.xls"));
  TBiff8Workbook columns;
  columns.AddSheet("Sheet1");
  columns.WriteText(0, 256, "x");
  EXPECT_FALSE(save(columns, "columns.xls"));
  TBiff8Workbook noSheet;
  noSheet.WriteText(0, 0, "x");
  EXPECT_FALSE(save(noSheet, "nosheet.xls"));
}

}  // namespace
