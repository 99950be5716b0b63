#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "model/parsed_account.h"
#include "output/parsed_transaction_view.h"
#include "shell/session.h"
#include "support/fixed_locale.h"
#include "support/pdf_fixture.h"
#include "support/sample_statements.h"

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

TEST_F(SessionReviewTest, ShowDatesKeepsChecksAndOrder) {
  Load({"01/05/2020|-5.00|b", "01/06/2020|20.00|a", "01/07/2020|-100.00|c"});
  session.SortRows(kAmount, 1);
  session.SetChecked(0, false);
  session.SetChecked(2, false);
  host.Events.clear();

  session.SetShowDates(2);  // "YYYY-MM-DD"
  EXPECT_EQ(Column(kDate), QStringList({"2020-01-07", "2020-01-05", "2020-01-06"}));
  EXPECT_EQ(Checks(), QList<bool>({false, true, false}));
  EXPECT_TRUE(host.Events.isEmpty());
}

// "Set year if missing" is the year of the dates a file prints without one: the files are read
// again with it, so a printed year stays, a statement whose period runs over a year end keeps its
// order, and the rows keep the checks the user left.
TEST_F(SessionReviewTest, TheYearGoesOnlyToDatesPrintedWithoutOne) {
  Load({"01/05/2020|-5.00|printed"}, "a.qif");
  const auto statement = [this](const QString& name, const QString& period,
                                const QStringList& dates) {
    TPdfFixture pdf;
    pdf.Text("Everyday Checking", 72, 60, 14);
    if (!period.isEmpty()) pdf.Text(period, 72, 80, 9);
    TRowWriter rows(pdf, {72, 130, 400, 490}, 200);
    rows.Row({"Date", "Description", "Amount", "Balance"});
    double balance = 1000;
    for (const QString& date : dates) {
      balance -= 10;
      const QByteArray day = date.toLatin1(), text = ("Card Purchase " + date).toLatin1(),
                       left = QByteArray::number(balance, 'f', 2);
      rows.Row({day.constData(), text.constData(), "-10.00", left.constData()});
    }
    EXPECT_TRUE(pdf.Write(dir.filePath(name)));
    session.OpenInputFile(dir.filePath(name));
  };
  statement("period.pdf", "Statement Period 12/15/2023 - 01/14/2024", {"12/18", "01/03"});
  statement("yearless.pdf", QString(), {"03/02", "03/05"});
  ASSERT_EQ(session.Rows().size(), 5);
  session.SetChecked(2, false);

  session.AdjustYear(2019);
  EXPECT_EQ(Column(kDate), QStringList({"01/05/2020", "12/18/2023", "01/03/2024", "03/02/2019",
                                        "03/05/2019"}));
  EXPECT_EQ(Checks(), QList<bool>({true, true, false, true, true}));
  EXPECT_EQ(session.Year(), 2019);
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

// Columns of the standard layout that take typing, besides date, amount and name.
constexpr int kDeposit = 3, kMemo = 6, kCategory = 7, kCheckNum = 9;

TEST_F(SessionReviewTest, ACellTakesWhatReadsAsItsValueAndNothingElse) {
  Load({"01/05/2020|-5.00|Shop"});
  const struct {
    int column;
    QString typed;
    bool taken;
    QString shown;  // the cell afterwards
  } cases[] = {
      {kDate, "02/07/2020", true, "02/07/2020"},
      {kDate, "not a date", false, "02/07/2020"},
      {kDate, "", false, "02/07/2020"},
      {kAmount, "-1,234.50", true, "-1,234.50"},
      {kAmount, "12 apples", false, "-1,234.50"},
      {kName, "  Corner Shop ", true, "Corner Shop"},
      {kMemo, "lunch with the team", true, "lunch with the team"},
      {kCategory, "Food", true, "Food"},
      {kCheckNum, "1045", true, "1045"},
      // Money in and out follow the amount; the row number is the grid's.
      {kDeposit, "5.00", false, ""},
      {0, "9", false, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " typed " << c.typed.toStdString());
    EXPECT_EQ(session.CellTextReads(c.column, c.typed), c.taken);
    EXPECT_EQ(session.EditCell(0, c.column, c.typed), c.taken);
    EXPECT_EQ(session.CellText(0, c.column), c.shown);
  }
  // The withdrawal column follows the typed amount.
  EXPECT_EQ(session.CellText(0, 4), "1,234.50");
}

TEST_F(SessionReviewTest, ATypedPayeeStandsOverThePayeeMapping) {
  TMappingTables mapping;
  mapping.Payee.append(TMappingRow{"Shop*", "Mapped Shop"});
  session.SetMapping(mapping);
  Load({"01/05/2020|-5.00|Shop One", "01/06/2020|-6.00|Shop Two"});
  ASSERT_EQ(Column(kName), QStringList({"Mapped Shop", "Mapped Shop"}));
  ASSERT_TRUE(session.EditCell(1, kName, "Typed Name"));
  session.RepopulateItems();
  EXPECT_EQ(Column(kName), QStringList({"Mapped Shop", "Typed Name"}));
}

// A new date order reads every file again; what the user changed stays on the rows it was made
// on, in whatever order the grid showed them.
TEST_F(SessionReviewTest, ChangesStayOnTheirRowsWhenTheFilesAreReadAgain) {
  Load({"01/05/2020|-5.00|Coffee", "02/03/2020|-5.00|Coffee again"}, "a.qif");
  Load({"03/04/2020|100.00|Salary", "04/05/2020|-20.00|Books"}, "b.qif");
  session.SortRows(kAmount, -1);  // Salary, Coffee, Coffee again, Books
  ASSERT_EQ(Column(kName), QStringList({"Salary", "Coffee", "Coffee again", "Books"}));
  ASSERT_TRUE(session.EditCell(0, kName, "Employer"));
  session.NegateAmount(2);  // the second -5.00 of a.qif
  session.SetChecked(3, false);
  ASSERT_TRUE(session.EditCell(1, kMemo, "with a friend"));
  ASSERT_TRUE(session.EditCell(1, kDate, "12/24/2019"));

  session.SetInputDateFormatIndex(1);  // "D/M/Y": the files are read again
  // In load order again; the dates not typed read day first now.
  EXPECT_EQ(Column(kName), QStringList({"Coffee", "Coffee again", "Employer", "Books"}));
  EXPECT_EQ(Column(kAmount), QStringList({"-5.00", "5.00", "100.00", "-20.00"}));
  EXPECT_EQ(Column(kMemo)[0], "with a friend");
  EXPECT_EQ(Column(kDate), QStringList({"12/24/2019", "03/02/2020", "04/03/2020", "05/04/2020"}));
  EXPECT_EQ(Checks(), QList<bool>({true, true, true, false}));
  EXPECT_EQ(session.LostEdits(), 0);

  // A row that reads differently now cannot take its change back, and says so.
  QFile b(dir.filePath("b.qif"));
  ASSERT_TRUE(b.open(QIODevice::WriteOnly));
  b.write("!Type:Bank\nD03/04/2020\nT100.00\nPSalary\n^\nD04/05/2020\nT-21.00\nPBooks\n^\n");
  b.close();
  session.SetPDFLibraryIndex(1 - session.PDFLibraryIndex());
  EXPECT_EQ(Checks(), QList<bool>({true, true, true, true}));
  EXPECT_EQ(session.LostEdits(), 1);
}

TEST_F(SessionReviewTest, UndoAndRedoStepThroughEachChangeAlsoAfterAReadingAgain) {
  Load({"01/05/2020|-5.00|Coffee", "01/06/2020|20.00|Refund"});
  EXPECT_FALSE(session.CanUndo());
  ASSERT_TRUE(session.EditCell(0, kName, "Cafe"));
  session.NegateAmount(1);
  session.SetChecked(QList<int>{0, 1}, false);
  session.AdjustYear(2030);  // nothing printed without a year: only the year itself changes
  const QStringList names = Column(kName), amounts = Column(kAmount);
  const QList<bool> checks = Checks();
  ASSERT_EQ(names, QStringList({"Cafe", "Refund"}));
  ASSERT_EQ(amounts, QStringList({"-5.00", "-20.00"}));
  ASSERT_EQ(checks, QList<bool>({false, false}));

  ASSERT_TRUE(session.Undo());  // the year
  EXPECT_EQ(session.Year(), 0);
  ASSERT_TRUE(session.Undo());  // both checks, one step
  EXPECT_EQ(Checks(), QList<bool>({true, true}));
  ASSERT_TRUE(session.Undo());
  EXPECT_EQ(Column(kAmount), QStringList({"-5.00", "20.00"}));
  ASSERT_TRUE(session.Undo());
  EXPECT_EQ(Column(kName), QStringList({"Coffee", "Refund"}));
  EXPECT_FALSE(session.Undo());

  // Redone after the files were read again: the steps find their rows by what was read.
  session.SetPDFLibraryIndex(1 - session.PDFLibraryIndex());
  while (session.Redo()) {
  }
  EXPECT_EQ(Column(kName), names);
  EXPECT_EQ(Column(kAmount), amounts);
  EXPECT_EQ(Checks(), checks);
  EXPECT_EQ(session.Year(), 2030);
  // An undone change that is read again stays undone.
  ASSERT_TRUE(session.Undo());
  ASSERT_TRUE(session.Undo());
  session.SetPDFLibraryIndex(1 - session.PDFLibraryIndex());
  EXPECT_EQ(Checks(), QList<bool>({true, true}));
  // A new change after an undo drops what could be redone.
  session.SetChecked(0, false);
  EXPECT_FALSE(session.CanRedo());
}

// The balance line follows the user's changes of amounts.
TEST_F(SessionReviewTest, TheBalanceCheckFollowsChangedAmounts) {
  session.OpenInputFile(kExamples + "checking-statement.pdf");
  ASSERT_EQ(session.Explanations().size(), 1);
  ASSERT_EQ(session.Explanations()[0].Balance.State, TBalanceCheck::Balanced);
  session.NegateAmount(1);
  EXPECT_EQ(session.Explanations()[0].Balance.State, TBalanceCheck::Differs);
  EXPECT_TRUE(session.BreaksBalance(1));
  session.Undo();
  EXPECT_EQ(session.Explanations()[0].Balance.State, TBalanceCheck::Balanced);
  ASSERT_TRUE(session.EditCell(0, kAmount, "-4.60"));
  EXPECT_EQ(session.Explanations()[0].Balance.Text(), "differs by 0.10 (first at row 1)");
  // Kept through a reading again, and the check made with it.
  session.SetPDFLibraryIndex(1 - session.PDFLibraryIndex());
  EXPECT_EQ(session.CellText(0, kAmount), "-4.60");
  EXPECT_EQ(session.Explanations()[0].Balance.State, TBalanceCheck::Differs);
}
