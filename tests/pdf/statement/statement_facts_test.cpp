#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

#include <optional>

#include "pdf/statement/statement_parser.h"
#include "support/balance_statements.h"
#include "support/sample_statements.h"

namespace {

using TKind = TStatementFacts::TKind;

// A label gives the figure printed after it, beside it or under it; a sentence, a date, a sum of
// money or a word gives none.
TEST(StatementFactsTest, ALabelGivesTheFigurePrintedWithIt) {
  const struct {
    TKind kind;
    const char* text;
    std::optional<QString> beside;
    std::optional<QString> under;
    const char* figure;
  } cases[] = {
      {TKind::Account, "Account number 0012345678", {}, {}, "0012345678"},
      {TKind::Account, "Account No.: 123-456789-0", {}, {}, "123-456789-0"},
      {TKind::Account, "Your Account #", QString("88 1234 5678"), {}, "8812345678"},
      {TKind::Account, "Account number", {}, QString("4455-8890"), "4455-8890"},
      // Beside wins over under; under is read only when beside holds no figure.
      {TKind::Account, "Account number", QString("0099887766"), QString("1234"), "0099887766"},
      {TKind::Account, "Account number:", QString("Everyday Checking"), QString("5566-7788"),
       "5566-7788"},
      {TKind::Account, "Card number XXXX XXXX XXXX 1234", {}, {}, "XXXXXXXXXXXX1234"},
      {TKind::Account, "Card ending in 4821", {}, {}, "4821"},
      {TKind::Account, "IBAN DE89 3704 0044 0532 0130 00", {}, {}, "DE89370400440532013000"},
      {TKind::Account, "Kontonummer", QString("1234567890"), {}, "1234567890"},
      {TKind::Account, "Numéro de compte : 00012 34567", {}, {}, "0001234567"},
      // A label inside a sentence names nothing, not even the figure beside it.
      {TKind::Account,
       "Please quote your account number when you write to us about",
       QString("12345678"),
       {},
       ""},
      {TKind::Account,
       "For questions about this statement call us with your account number",
       {},
       {},
       ""},
      {TKind::Account, "Account number", QString("03/31/2024"), {}, ""},
      {TKind::Account, "Account number", QString("1,250.00"), {}, ""},
      {TKind::Account, "Account number", QString("see page 2"), {}, ""},
      {TKind::Account, "Account number 12", {}, {}, ""},
      {TKind::Account, "Account summary", QString("12345678"), {}, ""},
      {TKind::Bank, "Routing number 021000021", {}, {}, "021000021"},
      {TKind::Bank, "Sort code", QString("12-34-56"), {}, "12-34-56"},
      {TKind::Bank, "BIC", QString("DEUTDEFFXXX"), {}, "DEUTDEFFXXX"},
      {TKind::Bank, "BLZ 370 400 44", {}, {}, "37040044"},
      // An account's label is no bank's.
      {TKind::Bank, "Account number 0012345678", {}, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TStatementFacts::LabelledFigure(c.kind, QString::fromUtf8(c.text),
                                              c.beside ? &*c.beside : nullptr,
                                              c.under ? &*c.under : nullptr),
              QString::fromUtf8(c.figure));
  }
}

TDateTime Day(int y, int m, int d) {
  return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

class StatementFactsRunTest : public testing::TestWithParam<quint8> {
 protected:
  TStatementFacts Facts(const TPdfFixture& pdf, const QString& name) {
    const QString dir = QStringLiteral(FX_BINARY_DIR "/tests/pdf/statement/facts");
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + QString::number(GetParam()) + ".pdf";
    EXPECT_TRUE(pdf.Write(path));
    TReadContext context = TReadContext::FromLocale();
    context.SetPreferredDateFormat(QStringLiteral("M/D/Y"));
    TPDFStatementParser parser(GetParam(), {}, context);
    QList<TParsedTransaction*> rows;
    parser.Parse(path, rows);
    qDeleteAll(rows);
    return parser.Facts();
  }
};

TPdfFixture WithIds(TPdfFixture pdf) {
  pdf.Text("Account number", 330, 40, 9).Text("0012-345678", 420, 40, 9);
  pdf.Text("Routing number", 330, 52, 9).Text("021000021", 420, 52, 9);
  return pdf;
}

// The statement's ids and period as printed; its closing balance only when the rows add up to
// it, from a summary line or the last running balance, held for the period's end.
TEST_P(StatementFactsRunTest, ReadsWhatTheStatementPrintsAboutItself) {
  const struct {
    const char* name;
    TPdfFixture pdf;
    std::optional<TCents> closing;
  } cases[] = {
      {"summary", WithIds(BalanceBankStatement({.summary = true})), 112050},
      {"running", WithIds(BalanceBankStatement({.balanceColumn = true})), 112050},
      {"row_missing", WithIds(BalanceBankStatement({.summary = true, .dropRow = 1})), {}},
      {"no_balances", WithIds(BalanceBankStatement({})), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TStatementFacts facts = Facts(c.pdf, c.name);
    EXPECT_EQ(facts.AccountId, "0012-345678");
    EXPECT_EQ(facts.BankId, "021000021");
    EXPECT_EQ(int(facts.PeriodStart), int(Day(2024, 3, 1)));
    EXPECT_EQ(int(facts.PeriodEnd), int(Day(2024, 3, 31)));
    EXPECT_EQ(facts.Closing, c.closing);
    EXPECT_EQ(int(facts.ClosingDate), c.closing ? int(Day(2024, 3, 31)) : 0);
  }
}

// A card statement prints its masked number; its balance owed closes it, in the holder's view.
// A statement printing no label has no ids, whatever its rows name.
TEST_P(StatementFactsRunTest, CardNumberAndNoneWithoutALabel) {
  TPdfFixture card = BalanceCardStatement(false);
  card.Text("Card number XXXX XXXX XXXX 4821", 330, 68, 9);
  TStatementFacts facts = Facts(card, "card");
  EXPECT_EQ(facts.AccountId, "XXXXXXXXXXXX4821");
  EXPECT_TRUE(facts.BankId.isEmpty());
  EXPECT_EQ(facts.Closing, std::optional<TCents>(-62000));
  EXPECT_EQ(int(facts.ClosingDate), int(Day(2025, 2, 5)));

  // A row naming the other party's account is no label of this statement's.
  TPdfFixture unlabelled = BalanceBankStatement({.summary = true});
  unlabelled.Text("03/20", 72, 216, 9)
      .Text("Transfer IBAN DE89 3704 0044 0532 0130 00", 130, 216, 9);
  RightAligned(unlabelled, "10.00", 380, 216);
  facts = Facts(unlabelled, "unlabelled");
  EXPECT_TRUE(facts.AccountId.isEmpty()) << facts.AccountId.toStdString();
  EXPECT_TRUE(facts.BankId.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Libraries, StatementFactsRunTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<quint8>& info) {
                           return info.param == 0 ? std::string("Poppler") : std::string("MuPDF");
                         });

}  // namespace
