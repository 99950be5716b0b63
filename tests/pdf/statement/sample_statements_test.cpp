#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

#include <cmath>

#include "model/date_helper.h"
#include "model/payee_text.h"
#include "pdf/statement/statement_parser.h"
#include "support/fixed_locale.h"
#include "support/sample_statements.h"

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

class SampleStatementTest : public testing::TestWithParam<TSampleCase> {};

TEST_P(SampleStatementTest, GivesExactlyItsTransactions) {
  const TSampleStatement& sample = Samples()[GetParam().index];
  // A fixed folder: a bank name in a random folder name would be read as the statement's bank.
  const QString dir = QStringLiteral(FX_BINARY_DIR "/tests/pdf/statement/samples");
  QDir().mkpath(dir);
  const QString path = dir + u'/' + sample.name + u'_' + QString::number(GetParam().library) +
                       QStringLiteral(".pdf");
  ASSERT_TRUE(sample.pdf.Write(path));

  // As the session sets a PDF run up: this year, the user's date order.
  TReadContext context = TReadContext::FromLocale();
  context.SetPreferredDateFormat(sample.inputDateOrder);
  QList<TParsedTransaction*> transactions;
  TPDFStatementParser parser(GetParam().library, {}, context);
  EXPECT_TRUE(parser.Parse(path, transactions));
  QStringList lines, payees;
  for (const TParsedTransaction* t : transactions) {
    lines.append(Line(*t));
    // As the session fills a row without a name of its own.
    payees.append(
        ExtractPayee(t->PayeeSourceText().isEmpty() ? t->RawMemo() : t->PayeeSourceText()));
  }
  qDeleteAll(transactions);
  EXPECT_EQ(lines, sample.transactions) << sample.layout.toStdString();
  if (!sample.payees.isEmpty()) {
    EXPECT_EQ(payees, sample.payees) << sample.layout.toStdString();
  }
  if (!sample.balance.isEmpty()) {
    EXPECT_EQ(parser.Balance().Text(), sample.balance);
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleStatementTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TSampleCase>& info) {
                           return (Samples()[info.param.index].name +
                                   (info.param.library == 1 ? "_MuPDF" : "_Poppler"))
                               .toStdString();
                         });

}  // namespace
