/*
 * Tests TVocabulary, which holds word lists read from text files with bracketed section headers,
 * and the recognisers that take their words from it. WriteFile puts files in a temporary folder
 * for TVocabulary::Read, while TVocabulary::Carried returns one shared instance read from
 * resources. The later tests check that month names, weekday names and currency codes from the
 * language files reach LocateMonth, MonthToEnglish, MatchesWhole, IsAmountText and
 * PayeeSourceText.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "model/amount_text.h"
#include "model/date_helper.h"
#include "model/match_helper.h"
#include "model/payee_text.h"
#include "model/vocabulary.h"

namespace {

// Uses EXPECT rather than ASSERT because ASSERT cannot return a value. The path is returned even
// when opening fails, and QFile closes the file when it goes out of scope, before Read opens it.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  return path;
}

TEST(VocabularyTest, CarriedFilesRead) {
  const TVocabulary& v = TVocabulary::Carried();
  EXPECT_TRUE(v.Errors().isEmpty()) << v.Errors().join(u'\n').toStdString();
  for (const char* language : {"english", "german", "french", "spanish", "portuguese"})
    EXPECT_TRUE(v.Languages().contains(QString::fromUtf8(language))) << language;
  // The same address on a second call shows the carried files are read once and the instance is
  // kept.
  EXPECT_EQ(&v, &TVocabulary::Carried());  // read once
}

TEST(VocabularyTest, FileThatDoesNotReadIsReported) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("missing.txt"));
  // A word before any section header is an error, and so is a header without its closing bracket.
  const QString wordFirst = WriteFile(dir, "a.txt", "WORD\n[section]\nOTHER\n");
  const QString openSection = WriteFile(dir, "b.txt", "[section\nWORD\n");
  for (const QString& path : {missing, wordFirst, openSection}) {
    const TVocabulary v = TVocabulary::Read({path});
    // Each bad file gives exactly one error, and the error starts with the file's path so it can
    // be traced to that file.
    ASSERT_EQ(v.Errors().size(), 1) << path.toStdString();
    EXPECT_TRUE(v.Errors().first().startsWith(path)) << v.Errors().first().toStdString();
  }
}

TEST(VocabularyTest, SectionsOfAllFilesAreOneList) {
  QTemporaryDir dir;
  // Comment lines and blank lines are skipped, while a quoted word keeps its leading and trailing
  // spaces without the quotes.
  const QString a = WriteFile(dir, "a.txt",
                              "# comment\n[titles]\nDATE\n\"  Padded \"\n\n[other]\nX\n");
  // CR LF line ends are read like LF, so "Datum" comes back without a trailing CR.
  const QString b = WriteFile(dir, "b.txt", "[titles]\r\nDatum\r\n");
  const TVocabulary v = TVocabulary::Read({a, b});
  EXPECT_TRUE(v.Errors().isEmpty());
  // Each file's name without its extension becomes a language, in the order the files were given.
  EXPECT_EQ(v.Languages(), QStringList({"a", "b"}));
  // Words for a section alone joins that section's words from every file, in file order. Sections
  // of other names are kept apart.
  EXPECT_EQ(v.Words("titles"), QStringList({"DATE", "  Padded ", "Datum"}));
  // Words with a language limits the result to one file, and a section that file lacks gives an
  // empty list.
  EXPECT_EQ(v.Words("b", "titles"), QStringList({"Datum"}));
  EXPECT_TRUE(v.Words("b", "other").isEmpty());
}

// A new language is one more file in the folder: its words join the carried ones'.
TEST(VocabularyTest, AddedLanguageFileMatches) {
  QTemporaryDir dir;
  const QString added = WriteFile(dir, "swedish.txt", "[weekday names]\nM\xC3\x85NDAG\n");
  const QString english = QStringLiteral(":/vocabulary/english.txt");
  // Carried is called first because, as its comment says, it registers the resource that the
  // ":/vocabulary/" path refers to.
  TVocabulary::Carried();  // registers the resource
  const TVocabulary v = TVocabulary::Read({english, added});
  ASSERT_TRUE(v.Errors().isEmpty());
  // Words from both files land in one list, so an English and a Swedish weekday both match whole.
  // The Swedish word matches when written in a different case. A spelling found in neither file
  // does not match.
  const TKeywordList weekdays = TKeywordList::OfWords(v.Words("weekday names"));
  EXPECT_TRUE(MatchesWhole(QString::fromUtf8("m\xC3\xA5ndag"), weekdays));
  EXPECT_TRUE(MatchesWhole("Monday", weekdays));
  EXPECT_FALSE(MatchesWhole("Mandag", weekdays));
}

// LocateMonth gives the month number for full names and abbreviations in each carried language, in
// any case.
TEST(VocabularyTest, MonthNameOfEachLanguageGivesItsMonth) {
  const struct {
    const char* name;
    int month;
  } cases[] = {
      {"January", 1},   {"Jan", 1},        {"Januarie", 1},   {"Januar", 1},  {"janvier", 1},
      {"enero", 1},     {"janeiro", 1},    {"Februarie", 2},  {"f\xC3\xA9v", 2},
      {"M\xC3\xA4rz", 3}, {"Maart", 3},    {"mar\xC3\xA7o", 3}, {"abr", 4},   {"avr", 4},
      {"Mei", 5},       {"mai", 5},        {"maio", 5},       {"mayo", 5},    {"MYE", 5},
      {"Juni", 6},      {"junio", 6},      {"Junie", 6},      {"juin", 6},    {"Juli", 7},
      {"julio", 7},     {"juillet", 7},    {"juil", 7},       {"ago", 8},     {"ao\xC3\xBBt", 8},
      {"Augustus", 8},  {"setembro", 9},   {"octubre", 10},   {"Oktober", 10},
      {"novembro", 11}, {"Desember", 12},  {"dic", 12},       {"d\xC3\xA9" "cembre", 12},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TDateHelper::LocateMonth(QString::fromUtf8(c.name)), c.month) << c.name;
  // Words that only begin like a month name are none.
  for (const char* word : {"Jabber", "Juno", "Marsh"})
    EXPECT_EQ(TDateHelper::LocateMonth(QString::fromUtf8(word)), 0) << word;
}

// A name holding a shorter one of another language is replaced whole.
TEST(VocabularyTest, LongerMonthNameIsReplacedBeforeTheShorterInside) {
  const struct {
    const char* text;
    const char* english;
  } cases[] = {
      {"5 junio 2020", "5 June 2020"},  {"Junie", "June"},   {"julio", "July"},
      {"maio", "May"},                  {"Januarie", "January"}, {"juillet", "July"},
      {"diciembre", "December"},        {"agosto", "August"}, {"abril abril", "April April"},
  };
  // If a name such as "julio" had its shorter name replaced first, the leftover letters would stay
  // attached to the English name. The "abril abril" case shows that every occurrence is replaced.
  for (const auto& c : cases)
    EXPECT_EQ(TDateHelper::MonthToEnglish(QString::fromUtf8(c.text)), QString::fromUtf8(c.english))
        << c.text;
}

// One list of codes for both readers; each reader's own extras stay its own.
TEST(VocabularyTest, CurrencyCodesAndEachReadersExtras) {
  // amount is whether IsAmountText accepts the code before or after 12.00. A code with an extra
  // letter is rejected, so codes are matched as whole words.
  const struct {
    const char* text;
    bool amount;
  } amounts[] = {
      {"CHF 12.00", true},  {"12.00 KWD", true},  // shared
      {"RMB 12.00", true},  {"12.00 SFR", true},  {"LEI 12.00", true}, {"PKR 12.00", true},
      {"UAH 12.00", false}, {"12.00 MAD", false},  // the payee reader's extras only
      {"CHFX 12.00", false},
  };
  for (const auto& c : amounts)
    EXPECT_EQ(IsAmountText(QString::fromUtf8(c.text)), c.amount) << c.text;

  // cut is whether PayeeSourceText stops at the first piece, which happens when it recognises the
  // code joined directly to "12.00" in the second piece.
  const struct {
    const char* code;
    bool cut;
  } payees[] = {
      {"CHF", true},  {"KWD", true},                // shared
      {"UAH", true},  {"MAD", true}, {"EUR", true},  // the payee reader's extras
      {"RMB", false}, {"PKR", false},               // the amount reader's extras only
      {"XYZ", false},
  };
  for (const auto& c : payees) {
    // The line is split on '|' into two pieces. The code has no space before the amount, so it is
    // found only as a prefix of "…12.00".
    const QString line = QStringLiteral("Card Purchase Chess Club|") + QString::fromUtf8(c.code) +
                         QStringLiteral("12.00 On 21 Dec");
    const QString payee = PayeeSourceText(line.split(u'|'));
    EXPECT_EQ(payee == QStringLiteral("Card Purchase Chess Club"), c.cut) << c.code << " " << payee.toStdString();
  }
}

}  // namespace
