/*
 * Checks TJsonOutput: DecimalText turns a double into decimal text, IsoDate turns a day count into
 * a date string, and Document builds JSON bytes from a list of file entries that carry a file
 * name, messages and transactions. The tests parse Document's output back with QJsonDocument and
 * look into its files, accounts and transactions arrays. Each test that makes accounts with new
 * ends by calling TAccountRegistry::DestroyAll.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "model/parsed_account.h"
#include "output/json_output.h"

namespace {

// Each case pairs a value and a minimum number of decimals with the expected text: 1200 at two
// decimals is padded to "1200.00", 2.675 keeps its third decimal rather than being rounded, and
// -0.0 and -1e-12 both come out as zero without a minus sign.
TEST(JsonOutputTest, DecimalTextKeepsTheAmountsDigitsAndNoBinaryTraces) {
  const struct {
    double value;
    int minDecimals;
    const char* text;
  } cases[] = {
      {-23.8, 2, "-23.80"},        {1200, 2, "1200.00"},
      {0.1 + 0.2, 2, "0.30"},      {1234567890123.45, 2, "1234567890123.45"},
      {0.000125, 0, "0.000125"},   {1, 0, "1"},
      {-0.0, 2, "0.00"},           {-1e-12, 2, "0.00"},
      {2.675, 2, "2.675"},         {-1e-12, 0, "0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TJsonOutput::DecimalText(c.value, c.minDecimals), c.text) << c.value;
}

TEST(JsonOutputTest, DatesAreIsoOrNull) {
  // A day count of 0 means no date and gives empty text; 45356 plus 13 hours gives 2024-03-05 with
  // the time dropped, and -1 is the day before 1899-12-30.
  EXPECT_EQ(TJsonOutput::IsoDate(0), "");
  EXPECT_EQ(TJsonOutput::IsoDate(45356 + 13.0 / 24), "2024-03-05");
  EXPECT_EQ(TJsonOutput::IsoDate(-1), "1899-12-29");

  auto* account = new TParsedAccount("in.qif");
  account->AccountID = "12";
  auto* t = new TParsedTransaction(account);
  // Money out of 5 is written as the signed amount "-5.00"; the transaction has no date, so its
  // row must hold JSON null rather than the zero date.
  t->SetAmountOut(5);
  const QJsonObject doc =
      QJsonDocument::fromJson(TJsonOutput::Document({{.file = "in.qif", .transactions = {t}}}))
          .object();
  const QJsonObject row = doc["files"][0]["transactions"][0].toObject();
  EXPECT_TRUE(row["date"].isNull());
  EXPECT_EQ(row["amount"], QJsonValue("-5.00"));
  EXPECT_EQ(doc["files"][0]["accounts"][0]["number"], QJsonValue("12"));
  EXPECT_FALSE(doc["files"][0]["read"].toBool());
  TAccountRegistry::DestroyAll();
}

// A surrogate without its partner would be written as a "\ud800" escape, which strict JSON
// readers refuse; it becomes U+FFFD, wherever the text stands, and a whole pair stays.
TEST(JsonOutputTest, LoneSurrogatesBecomeReplacementCharacters) {
  auto* account = new TParsedAccount(QString("in") + QChar(0xDC00) + ".qif");
  account->AccountName = QString("Main") + QChar(0xD800);
  auto* t = new TParsedTransaction(account);
  // The lone high surrogate before "|" has no partner, while the four-byte UTF-8 character after
  // it is a complete pair that must come through unchanged.
  t->SetMappedPayee(QString("Caf") + QChar(0xD83D) + "|" + QString::fromUtf8("\xF0\x9F\x92\xB6"));
  // A low surrogate followed by a high one is the wrong order, so neither pairs and each becomes
  // its own replacement character.
  t->SetMemo(QString(QChar(0xDE00)) + QChar(0xD800));
  const QByteArray json = TJsonOutput::Document(
      {{.file = account->FileName, .messages = {QString(QChar(0xDBFF))}, .transactions = {t}}});
  EXPECT_FALSE(QString::fromLatin1(json).contains(QRegularExpression(R"(\\u[dD][89a-fA-F])")))
      << json.toStdString();
  // Read back by a reader that refuses lone surrogates, as Python's json module (which takes
  // them) does not on its own.
  QProcess python;
  // str.encode() uses strict UTF-8, which raises on a lone surrogate, so a non-zero exit code
  // shows that one got through.
  python.start("/usr/bin/python3",
               {"-c",
                "import json, sys; "
                "json.dumps(json.loads(sys.stdin.buffer.read()), ensure_ascii=False).encode()"});
  python.write(json);
  python.closeWriteChannel();
  ASSERT_TRUE(python.waitForFinished(60000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

  const QJsonObject file = QJsonDocument::fromJson(json).object()["files"][0].toObject();
  const QJsonObject row = file["transactions"][0].toObject();
  const QString r(QChar::ReplacementCharacter);
  EXPECT_EQ(row["payee"].toString(), "Caf" + r + "|" + QString::fromUtf8("\xF0\x9F\x92\xB6"));
  EXPECT_EQ(row["memo"].toString(), r + r);
  EXPECT_EQ(file["accounts"][0]["name"].toString(), "Main" + r);
  EXPECT_EQ(file["file"].toString(), "in" + r + ".qif");
  EXPECT_EQ(file["messages"][0].toString(), r);
  TAccountRegistry::DestroyAll();
}

TEST(JsonOutputTest, RowsReadWithLittleConfidenceAreFlagged) {
  auto* account = new TParsedAccount("scan.pdf");
  auto* sure = new TParsedTransaction(account);
  auto* doubtful = new TParsedTransaction(account);
  // Only the flagged row should carry the key; the other row leaves it out instead of writing
  // false.
  doubtful->Origin().Doubtful = true;
  const QJsonObject doc =
      QJsonDocument::fromJson(
          TJsonOutput::Document({{.file = "scan.pdf", .transactions = {sure, doubtful}}}))
          .object();
  const QJsonArray rows = doc["files"][0]["transactions"].toArray();
  EXPECT_FALSE(rows[0].toObject().contains("doubtful"));
  EXPECT_EQ(rows[1]["doubtful"], QJsonValue(true));
  TAccountRegistry::DestroyAll();
}

}  // namespace
