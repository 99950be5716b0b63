#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "model/parsed_account.h"
#include "output/parsed_transaction_view.h"
#include "shell/session.h"
#include "support/fixed_locale.h"

namespace {

class TReviewHost : public ISessionHost {
 public:
  void ShowMessage(const QString& text) override { Messages.append(text); }
  void ShowInformation(const QString& text) override { Messages.append(text); }
  bool LoadingProgress(int /*transactionCount*/) override { return !StopLoad; }
  bool PageProgress(int page, int pageCount) override {
    Pages.append({page, pageCount});
    return !StopLoad;
  }
  void RowsAboutToBeReset() override { Events.append("begin"); }
  void RowsReset() override { Events.append("end"); }
  bool StopLoad = false;
  QStringList Messages, Events;
  QList<std::pair<int, int>> Pages;
};

// Columns of the standard layout.
constexpr int kDate = 1, kAmount = 2, kName = 5, kSplit1 = 34, kSplit2 = 36;

const QString kExamples = QStringLiteral(FX_SOURCE_DIR "/examples/");

class SessionReviewTest : public FixedLocaleTest {
 protected:
  void TearDown() override {
    TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat("MM/DD/YYYY"));
    TParsedTransactionView::SetOutputDateFormat(TDateHelper::NormalizeDateFormat("MM/DD/YYYY"));
    session.ClearListView();  // the transactions leave their accounts before these go
    TAccountRegistry::DestroyAll();
    FixedLocaleTest::TearDown();
  }

  // A QIF bank statement of the given records ("date|amount|payee"), loaded through the router.
  void Load(const QStringList& records, const QString& name = "a.qif") {
    QByteArray text = "!Type:Bank\n";
    for (const QString& r : records) {
      const QStringList f = r.split(u'|');
      text += "D" + f[0].toUtf8() + "\nT" + f[1].toUtf8() + "\nP" + f[2].toUtf8() + "\n^\n";
    }
    session.OpenInputFile(Write(name, text));
  }
  QString Write(const QString& name, const QByteArray& text) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return f.fileName();
  }
  QStringList Column(int column) const {
    QStringList texts;
    for (int row = 0; row < session.Rows().size(); ++row)
      texts.append(session.CellText(row, column));
    return texts;
  }
  QList<bool> Checks() const {
    QList<bool> checks;
    for (const TSessionRow& r : session.Rows()) checks.append(r.Checked);
    return checks;
  }

  QTemporaryDir dir;
  TReviewHost host;
  TSession session{&host};
};

TEST_F(SessionReviewTest, SortsByValueOrByCaselessTextAndBackToLoadOrder) {
  Load({"01/05/2020|-5.00|Banana", "12/15/2019|20.00|apple", "03/01/2020|-100.00|cherry",
        "02/01/2020|1000.00|Apple pie"});
  const struct {
    int column, direction;
    QStringList names;  // the "Name" column after the sort
  } cases[] = {
      // By value: -100, -5, 20, 1000 (as text "1,000.00" would come first).
      {kAmount, 1, {"cherry", "Banana", "apple", "Apple pie"}},
      {kAmount, -1, {"Apple pie", "apple", "Banana", "cherry"}},
      // By date, not by its month-first text.
      {kDate, 1, {"apple", "Banana", "Apple pie", "cherry"}},
      // Case is ignored: apple before Banana.
      {kName, 1, {"apple", "Apple pie", "Banana", "cherry"}},
      {kName, -1, {"cherry", "Banana", "Apple pie", "apple"}},
      // Direction 0 leaves the order as it is.
      {kName, 0, {"cherry", "Banana", "Apple pie", "apple"}},
      {0, 1, {"Banana", "apple", "cherry", "Apple pie"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " direction " << c.direction);
    session.SortRows(c.column, c.direction);
    EXPECT_EQ(Column(kName), c.names);
  }
}

TEST_F(SessionReviewTest, SortReportsWhereEachRowCameFromAndCarriesItsCheck) {
  Load({"01/05/2020|-5.00|b", "01/06/2020|20.00|a", "01/07/2020|-100.00|c"});
  session.SetChecked(2, false);
  EXPECT_EQ(session.SortRows(kAmount, 1), QList<int>({2, 0, 1}));
  EXPECT_EQ(Checks(), QList<bool>({false, true, true}));
  EXPECT_EQ(session.CheckedCount(), 2);
}

TEST_F(SessionReviewTest, ShowDatesKeepsChecksAndOrderAndTheYearChecksAllAgain) {
  Load({"01/05/2020|-5.00|b", "01/06/2020|20.00|a", "01/07/2020|-100.00|c"});
  session.SortRows(kAmount, 1);
  session.SetChecked(0, false);
  session.SetChecked(2, false);
  host.Events.clear();

  session.SetShowDates(2);  // "YYYY-MM-DD"
  EXPECT_EQ(Column(kDate), QStringList({"2020-01-07", "2020-01-05", "2020-01-06"}));
  EXPECT_EQ(Checks(), QList<bool>({false, true, false}));
  EXPECT_TRUE(host.Events.isEmpty());

  session.AdjustYear(2021);
  EXPECT_EQ(host.Events, QStringList({"begin", "end"}));
  EXPECT_EQ(Column(kDate), QStringList({"2021-01-05", "2021-01-06", "2021-01-07"}));
  EXPECT_EQ(Checks(), QList<bool>({true, true, true}));
}

TEST_F(SessionReviewTest, YearChangeMovesEveryDateAndLeapDayBecomesTheTwentyEighth) {
  Load({"02/29/2020|-5.00|a", "03/15/2020|1.00|b", "12/31/2021|2.00|c"});
  const TDateTime before = session.Transactions()[0]->Date();
  session.AdjustYear(2019);
  EXPECT_EQ(Column(kDate), QStringList({"02/28/2019", "03/15/2019", "12/31/2019"}));
  // The time of day stays; the initiated date filled from the posting date follows it.
  const TParsedTransaction* leap = session.Transactions()[0];
  EXPECT_DOUBLE_EQ(leap->Date() - std::floor(leap->Date()), before - std::floor(before));
  EXPECT_DOUBLE_EQ(leap->InitiatedDate(), leap->Date());
  EXPECT_EQ(session.Year(), 2019);
  EXPECT_EQ(session.ReadContext.DefaultYear, 2019);
  EXPECT_EQ(session.ReadContext.CurrentYear, 2019);
}

TEST_F(SessionReviewTest, ChangeSignNegatesSplitPartsAndTheDoubleClickOnlyTheAmount) {
  session.OpenInputFile(Write("split.qif",
                              "!Type:Bank\nD01/05/2020\nT-30.00\nPShop\n"
                              "SFood\n$-10.00\nSHome\n$-20.00\n^\n"
                              "D01/06/2020\nT-1.00\nPOther\n^\n"));
  ASSERT_EQ(session.Rows().size(), 2);
  const auto cells = [this](int row) {
    return QStringList{session.CellText(row, kAmount), session.CellText(row, kSplit1),
                       session.CellText(row, kSplit2)};
  };
  session.NegateAmount(0);
  EXPECT_EQ(cells(0), QStringList({"30.00", "-10.00", "-20.00"}));
  session.ChangeSign({0, 1});
  EXPECT_EQ(cells(0), QStringList({"-30.00", "10.00", "20.00"}));
  EXPECT_EQ(session.CellText(1, kAmount), "1.00");
  // Sign changes belong to the transactions: a rebuild keeps them.
  session.UpdateTransactionsView();
  EXPECT_EQ(cells(0), QStringList({"-30.00", "10.00", "20.00"}));
}

TEST_F(SessionReviewTest, GridKeepsViewFormatsAfterASaveWithOtherOutputFormats) {
  Load({"01/05/2020|-1234.50|a"});
  session.SetShowDates(3);  // "DD.MM.YYYY"
  session.SetOutputDateFormat("YYYY-MM-DD");
  session.ApplyOutputDateFormat();
  const QString out = dir.filePath("out.csv");
  ASSERT_TRUE(session.SaveCSV(session.PrepareTransactionList(), out));
  QFile written(out);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray text = written.readAll();
  EXPECT_TRUE(text.contains("2020-01-05")) << text.toStdString();
  EXPECT_TRUE(text.contains("-1234.50")) << text.toStdString();

  EXPECT_EQ(session.CellText(0, kDate), "05.01.2020");
  EXPECT_EQ(session.CellText(0, kAmount), "-1,234.50");
}

TEST_F(SessionReviewTest, StoppedLoadDropsThatFileAndKeepsEarlierOnes) {
  Load({"01/05/2020|-5.00|kept"}, "first.qif");
  host.StopLoad = true;
  host.Events.clear();
  Load({"01/06/2020|1.00|x", "01/07/2020|2.00|y"}, "second.qif");
  EXPECT_TRUE(session.LoadStopped());
  EXPECT_EQ(Column(kName), QStringList({"kept"}));
  EXPECT_EQ(session.Transactions().size(), 1);
  EXPECT_EQ(host.Events, QStringList({"begin", "end"}));

  // A stopped PDF run adds nothing and does not claim the file has no text.
  session.OpenInputFile(kExamples + "checking-statement.pdf");
  EXPECT_TRUE(session.LoadStopped());
  EXPECT_EQ(session.Transactions().size(), 1);
  EXPECT_TRUE(host.Messages.isEmpty()) << host.Messages.join('\n').toStdString();

  // The next load is not stopped by the last one.
  host.StopLoad = false;
  host.Pages.clear();
  session.OpenInputFile(kExamples + "checking-statement.pdf");
  EXPECT_FALSE(session.LoadStopped());
  EXPECT_GT(session.Transactions().size(), 1);
  ASSERT_FALSE(host.Pages.isEmpty());
  for (int i = 0; i < host.Pages.size(); ++i)
    EXPECT_EQ(host.Pages[i], std::make_pair(i + 1, int(host.Pages.size())));
}

}  // namespace
