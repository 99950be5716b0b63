#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "model/date_helper.h"
#include "model/payee_text.h"
#include "pdf/statement/statement_parser.h"
#include "support/fixed_locale.h"
#include "support/sample_statements.h"
#include "support/statement_variations.h"

namespace {

struct TSampleCase {
  qsizetype index;
  quint8 library;
};

QList<TSampleStatement>& Samples() {
  static QList<TSampleStatement> samples = SampleStatements();
  return samples;
}

std::vector<TSampleCase> Cases() {
  std::vector<TSampleCase> cases;
  for (qsizetype i = 0; i < Samples().size(); ++i)
    for (quint8 library : {0, 1}) cases.push_back({i, library});
  return cases;
}

QString Line(const TParsedTransaction& t) {
  const QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(t.Date())));
  return day.toString(Qt::ISODate) + u'|' + QString::number(t.Amount(), 'f', 2) + u'|' +
         t.RawMemo() + u'|' + t.CheckNum();
}

// What the parser reads from pdf, as the session sets a PDF run up: this year, the user's date
// order. fileName: the file's base name, in a fixed folder (a bank name in a random folder name
// would be read as the statement's bank).
struct TSampleRead {
  QStringList lines, payees;
  QString balance;
};

TSampleRead ReadSample(const TSampleStatement& sample, const TPdfFixture& pdf,
                       const QString& fileName, quint8 library) {
  const QString dir = QStringLiteral(FX_BINARY_DIR "/tests/pdf/statement/samples");
  QDir().mkpath(dir);
  const QString path = dir + u'/' + fileName + QStringLiteral(".pdf");
  TSampleRead read;
  EXPECT_TRUE(pdf.Write(path));
  TReadContext context = TReadContext::FromLocale();
  context.SetPreferredDateFormat(sample.inputDateOrder);
  QList<TParsedTransaction*> transactions;
  TPDFStatementParser parser(library, {}, context);
  EXPECT_TRUE(parser.Parse(path, transactions));
  for (const TParsedTransaction* t : transactions) {
    read.lines.append(Line(*t));
    // As the session fills a row without a name of its own.
    read.payees.append(
        ExtractPayee(t->PayeeSourceText().isEmpty() ? t->RawMemo() : t->PayeeSourceText()));
  }
  qDeleteAll(transactions);
  read.balance = parser.Balance().Text();
  return read;
}

class SampleStatementTest : public testing::TestWithParam<TSampleCase> {};

TEST_P(SampleStatementTest, GivesExactlyItsTransactions) {
  const TSampleStatement& sample = Samples()[GetParam().index];
  const TSampleRead read = ReadSample(sample, sample.pdf,
                                      sample.name + u'_' + QString::number(GetParam().library),
                                      GetParam().library);
  EXPECT_EQ(read.lines, sample.transactions) << sample.layout.toStdString();
  if (!sample.payees.isEmpty()) {
    EXPECT_EQ(read.payees, sample.payees) << sample.layout.toStdString();
  }
  if (!sample.balance.isEmpty()) {
    EXPECT_EQ(read.balance, sample.balance);
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleStatementTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TSampleCase>& info) {
                           return (Samples()[info.param.index].name +
                                   (info.param.library == 1 ? "_MuPDF" : "_Poppler"))
                               .toStdString();
                         });

// Every sample statement under each change a reader sees past: its transactions stay as they are.
struct TVariationCase {
  qsizetype variation;
  quint8 library;
};

std::vector<TVariationCase> VariationCases() {
  std::vector<TVariationCase> cases;
  for (qsizetype i = 0; i < StatementVariations().size(); ++i)
    for (quint8 library : {0, 1}) cases.push_back({i, library});
  return cases;
}

class StatementVariationTest : public testing::TestWithParam<TVariationCase> {};

// Samples the run does not read right yet under a variation, with the library or "" for both.
// Each is checked to still fail, so one that comes right must leave the list.
struct TNotYetRead {
  const char* variation;
  const char* sample;
  const char* library;
};
constexpr TNotYetRead kNotYetRead[] = {
    // The letterhead's name is a card's own (a card product, a card issuer): the statement is
    // read as a card's, and no position or sum tells an account read as a card from a card (a
    // running balance printed as the amount owed steps the same way).
    {"letterhead_names_a_bank", "titles_german_signed_amount", ""},
    {"letterhead_names_a_bank", "dates_with_times", ""},
    {"letterhead_names_a_bank", "titles_unknown_between_text_and_money", ""},
    // Every text of the first page decides the statement kind afresh, and the last names none;
    // no balances are printed to settle the signs.
    {"letterhead_names_a_bank", "card_cr_marks", ""},
};

bool NotYetRead(const QString& variation, const QString& sample, quint8 library) {
  const QLatin1String name(library == 1 ? "MuPDF" : "Poppler");
  return std::any_of(std::begin(kNotYetRead), std::end(kNotYetRead), [&](const TNotYetRead& n) {
    return variation == QLatin1String(n.variation) && sample == QLatin1String(n.sample) &&
           (!*n.library || name == QLatin1String(n.library));
  });
}

TEST_P(StatementVariationTest, LeavesEverySampleItsTransactions) {
  const TStatementVariation& variation = StatementVariations()[GetParam().variation];
  QStringList unvaried;
  for (qsizetype i = 0; i < Samples().size(); ++i) {
    const TSampleStatement& sample = Samples()[i];
    TPdfFixture pdf = sample.pdf;
    if (!variation.apply(pdf, i)) {  // nothing to vary: no row with a date and an amount found
      unvaried << sample.name;
      continue;
    }
    const TSampleRead read =
        ReadSample(sample, pdf,
                   sample.name + u'_' + variation.name + u'_' + QString::number(GetParam().library),
                   GetParam().library);
    if (NotYetRead(variation.name, sample.name, GetParam().library)) {
      EXPECT_NE(read.lines, sample.transactions)
          << sample.name.toStdString() << " is read right with " << variation.what.toStdString()
          << ": take it off the list of samples not read right yet";
      continue;
    }
    EXPECT_EQ(read.lines, sample.transactions)
        << sample.name.toStdString() << " (" << sample.layout.toStdString() << ") with "
        << variation.what.toStdString();
  }
  // The finder of tables must keep finding them, or the table would pass by varying nothing.
  EXPECT_LE(unvaried.size() * 4, Samples().size()) << unvaried.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Variations, StatementVariationTest, testing::ValuesIn(VariationCases()),
                         [](const testing::TestParamInfo<TVariationCase>& info) {
                           return (StatementVariations()[info.param.variation].name +
                                   (info.param.library == 1 ? "_MuPDF" : "_Poppler"))
                               .toStdString();
                         });

}  // namespace
