#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <initializer_list>

#include "model/parsed_account.h"
#include "shell/session.h"
#include "support/sample_statements.h"

namespace {

class TSilentHost : public ISessionHost {
 public:
  void ShowMessage(const QString& text) override { Messages.append(text); }
  void ShowInformation(const QString& text) override { Messages.append(text); }
  QStringList Messages;
};

struct TOfxRow {
  const char* posted;  // YYYYMMDD
  const char* amount;
  const char* fitid;
  const char* name;
};

QByteArray Ofx(const char* account, std::initializer_list<TOfxRow> rows) {
  QByteArray text =
      "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS><STMTRS>\n"
      "<CURDEF>USD\n<BANKACCTFROM><BANKID>121000248<ACCTID>";
  text += account;
  text += "<ACCTTYPE>CHECKING</BANKACCTFROM>\n<BANKTRANLIST>\n";
  for (const TOfxRow& r : rows)
    text += QByteArray("<STMTTRN><TRNTYPE>OTHER<DTPOSTED>") + r.posted + "<TRNAMT>" + r.amount +
            "<FITID>" + r.fitid + "<NAME>" + r.name + "</STMTTRN>\n";
  text += "</BANKTRANLIST>\n</STMTRS></STMTTRNRS></BANKMSGSRSV1>\n</OFX>\n";
  return text;
}

class SessionOverlapTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
  void TearDown() override { TAccountRegistry::DestroyAll(); }

  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = FDir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  // Each row as "memo amount check-mark copy-of-file:row", in grid order.
  static QStringList Rows(const TSession& session) {
    QStringList rows;
    for (const TSessionRow& r : session.Rows()) {
      const TParsedTransaction& t = *r.Transaction;
      QString line = QStringLiteral("%1 %2 %3")
                         .arg(t.RawName() + t.RawMemo(), QString::number(t.Amount(), 'f', 2),
                              r.Checked ? "checked" : "unchecked");
      if (r.CopyOf)
        line += QStringLiteral(" copy of %1:%2")
                    .arg(QFileInfo(r.CopyOfFile).fileName())
                    .arg(r.CopyOf->Row());
      rows.append(line);
    }
    return rows;
  }

  TSilentHost host;

 private:
  QTemporaryDir FDir;
};

TEST_F(SessionOverlapTest, TwoOfxDownloadsSharingTransactionIds) {
  const QString january =
      Write("january.ofx", Ofx("1234567", {{"20240105", "-25.50", "T1", "Hardware"},
                                           {"20240110", "-100.00", "T2", "Rent"},
                                           {"20240120", "1000.00", "T3", "Payroll"}}));
  // The later download starts inside January: T2 was re-dated when it posted, and a second
  // hardware purchase looks like the first but is a transaction of its own.
  const QString later =
      Write("later.ofx", Ofx("1234567", {{"20240111", "-100.00", "T2", "Rent"},
                                         {"20240120", "1000.00", "T3", "Payroll"},
                                         {"20240105", "-25.50", "T9", "Hardware"},
                                         {"20240203", "-40.00", "T4", "Groceries"}}));
  TSession session(&host);
  session.OpenInputFile(january);
  session.OpenInputFile(later);
  EXPECT_EQ(Rows(session),
            QStringList({"Hardware -25.50 checked", "Rent -100.00 checked",
                         "Payroll 1000.00 checked", "Rent -100.00 unchecked copy of january.ofx:2",
                         "Payroll 1000.00 unchecked copy of january.ofx:3",
                         "Hardware -25.50 checked", "Groceries -40.00 checked"}));
  EXPECT_EQ(session.CopyCount(), 2);
  EXPECT_EQ(session.PrepareTransactionList().size(), 5);
  EXPECT_TRUE(host.Messages.isEmpty()) << host.Messages.join('\n').toStdString();

  // The user may convert a copy after all; a reading again (the year box) keeps that choice.
  session.SetChecked(3, true);
  EXPECT_EQ(session.PrepareTransactionList().size(), 6);
  session.AdjustYear(2024);
  EXPECT_TRUE(session.Rows()[3].Checked);
  EXPECT_EQ(session.CopyCount(), 2);

  // Loading again from scratch forgets the earlier file.
  session.ClearListView();
  session.OpenInputFile(later);
  EXPECT_EQ(session.CopyCount(), 0);
  EXPECT_EQ(session.PrepareTransactionList().size(), 4);
}

TEST_F(SessionOverlapTest, APdfAndAQifOfTheSameMonthOverlappingByThreeRows) {
  const QList<TSampleStatement> samples = AccountSampleStatements();
  const auto sample = std::find_if(samples.cbegin(), samples.cend(), [](const TSampleStatement& s) {
    return s.name == "checking_columns";
  });
  ASSERT_NE(sample, samples.cend());
  ASSERT_EQ(sample->transactions.size(), 9);
  const QString pdf = Write("march.pdf", sample->pdf.Build());
  // An export from late February to 11 March: three rows the statement prints, with the
  // payee cut short or in capitals as exports have them; one that differs from a printed row
  // by a cent; and rows of its own.
  const QString qif = Write("export.qif",
                            "!Type:Bank\n"
                            "D02/26/2024\nT-14.00\nPParking\n^\n"
                            "D03/04/2024\nT-82.16\nPGROCERY OUTLET\n^\n"
                            "D03/05/2024\nT1850.00\nPPayroll Deposit\n^\n"
                            "D03/11/2024\nT-96.40\nPElectric Company Autopay\n^\n"
                            "D03/15/2024\nT-60.01\nPATM Withdrawal Main St\n^\n");
  const struct {
    const char* what;
    QStringList files;
    int rows, copies;
    QString copyFile;  // the file the copies name
  } orders[] = {
      {"the statement first", {pdf, qif}, 14, 3, "march.pdf"},
      {"the export first", {qif, pdf}, 14, 3, "export.qif"},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order.what);
    TSession session(&host);
    session.AdjustYear(2024);
    for (const QString& file : order.files) session.OpenInputFile(file);
    ASSERT_EQ(session.Rows().size(), order.rows);
    QStringList copied;
    for (const TSessionRow& r : session.Rows()) {
      if (!r.CopyOf) {
        EXPECT_TRUE(r.Checked);
        continue;
      }
      EXPECT_FALSE(r.Checked);
      EXPECT_EQ(QFileInfo(r.CopyOfFile).fileName(), order.copyFile);
      // The copy sits in the later file, its original in the earlier one.
      EXPECT_GT(r.Transaction->Row(), r.CopyOf->Row());
      EXPECT_EQ(r.Transaction->Amount(), r.CopyOf->Amount());
      copied.append(QString::number(r.Transaction->Amount(), 'f', 2));
    }
    EXPECT_EQ(copied, QStringList({"-82.16", "1850.00", "-96.40"}));
    EXPECT_EQ(session.PrepareTransactionList().size(), order.rows - order.copies);
  }
  EXPECT_TRUE(host.Messages.isEmpty()) << host.Messages.join('\n').toStdString();
}

TEST_F(SessionOverlapTest, EqualRowsInsideOneFileAreAllKept) {
  const QByteArray twoCoffees =
      "!Type:Bank\n"
      "D03/02/2024\nT-4.50\nPCorner Coffee\n^\n"
      "D03/02/2024\nT-4.50\nPCorner Coffee\n^\n"
      "D03/03/2024\nT-9.00\nPLunch\n^\n";
  TSession session(&host);
  session.OpenInputFile(Write("two.qif", twoCoffees));
  EXPECT_EQ(session.CopyCount(), 0);
  EXPECT_EQ(session.PrepareTransactionList().size(), 3);
  // A later file with one of the coffees: it is a copy of the first; the second stays alone.
  session.OpenInputFile(Write("one.qif", "!Type:Bank\nD03/02/2024\nT-4.50\nPCorner Coffee\n^\n"));
  EXPECT_EQ(Rows(session), QStringList({"Corner Coffee -4.50 checked",
                                        "Corner Coffee -4.50 checked", "Lunch -9.00 checked",
                                        "Corner Coffee -4.50 unchecked copy of two.qif:1"}));
}

}  // namespace
