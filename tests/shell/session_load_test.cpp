#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <initializer_list>

#include "model/date_helper.h"
#include "model/parsed_account.h"
#include "model/payee_text.h"
#include "pdf/ocr/ocr_page_reader.h"
#include "readers/ofx_parser.h"
#include "readers/text_file_lines.h"
#include "shell/bad_pdf_files.h"
#include "shell/session.h"
#include "support/pdf_fixture.h"
#include "support/sample_statements.h"
#include "support/test_context.h"

namespace {

class TRecordingHost : public ISessionHost {
 public:
  void ShowMessage(const QString& text) override { Messages.append(text); }
  void ShowInformation(const QString& text) override { Messages.append(text); }
  bool AskPdfPassword(const QString& prompt, QString& password) override {
    Prompts.append(prompt);
    if (!Password) return false;
    password = *Password;
    return true;
  }
  bool LoadingProgress(int count) override {
    Progress.append(count);
    return true;
  }
  QStringList Messages;
  QStringList Prompts;
  std::optional<QString> Password;  // the user's answer to a password prompt; none: cancel
  QList<int> Progress;
};

const QString kExamples = QStringLiteral(FX_SOURCE_DIR "/examples/");

class SessionLoadTest : public ::testing::Test {
 protected:
  void TearDown() override { TAccountRegistry::DestroyAll(); }
  TRecordingHost host;
};

TEST_F(SessionLoadTest, LoadsAnOFXStatement) {
  TSession session(&host);
  session.LoadFile(kExamples + "credit-card.ofx");
  ASSERT_EQ(session.Transactions().size(), 4);
  EXPECT_DOUBLE_EQ(session.Transactions()[0]->Amount(), -23.80);
  EXPECT_EQ(session.Transactions()[1]->RawName(), "GREENLEAF MARKET #221");
  EXPECT_TRUE(session.RawText().startsWith("OFXHEADER:100\n"));
  EXPECT_TRUE(host.Messages.isEmpty());
  EXPECT_FALSE(host.Progress.isEmpty());

  // A second file adds to the list.
  session.LoadFile(kExamples + "credit-card.ofx");
  EXPECT_EQ(session.Transactions().size(), 8);
  session.ClearListView();
  EXPECT_TRUE(session.Transactions().isEmpty());
}

TEST_F(SessionLoadTest, MissingFileShowsTheRenameMessageAndLoadsNothing) {
  TSession session(&host);
  session.LoadFile("/no/such/dir/statement.ofx");
  EXPECT_EQ(host.Messages,
            QStringList({"Please rename the file, so it does not have accented characters."}));
  EXPECT_TRUE(session.Transactions().isEmpty());
}

// A statement file with no rows in it says so; the grid alone would only show nothing.
TEST_F(SessionLoadTest, AFileWithoutTransactionsSaysSo) {
  QTemporaryDir dir;
  struct TCase {
    const char* name;
    QByteArray text;
  } cases[] = {
      {"empty.qif", "!Type:Bank\n"},
      {"header-only.qif", "!Account\nNChecking\nTBank\n^\n"},
      {"no-rows.ofx",
       "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"
       "<CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>CHECKING</BANKACCTFROM>"
       "<BANKTRANLIST><DTSTART>20240101<DTEND>20240131</BANKTRANLIST></STMTRS></STMTTRNRS>"
       "</BANKMSGSRSV1></OFX>\n"},
  };
  for (const TCase& c : cases) {
    const QString path = dir.filePath(c.name);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.text);
    f.close();
    TSession session(&host);
    host.Messages.clear();
    session.LoadFile(path);
    EXPECT_TRUE(session.Transactions().isEmpty()) << c.name;
    ASSERT_EQ(host.Messages.size(), 1) << c.name;
    EXPECT_TRUE(host.Messages[0].startsWith(QStringLiteral("No transactions were found in %1")
                                                .arg(QLatin1String(c.name))))
        << host.Messages[0].toStdString();
  }
}

// A PDF that gives no rows says which of the ways to give none it is: no text, no figures in
// the text, or rows read and all left out (how many, why, by which title on which page).
TEST_F(SessionLoadTest, APdfWithoutTransactionsSaysWhy) {
  QTemporaryDir dir;
  QImage picture(400, 300, QImage::Format_Grayscale8);
  picture.fill(200);
  TPdfFixture words;
  words.Text("Everyday Checking account statement", 72, 60, 12)
      .Text("Thank you for banking with us", 72, 100);
  TPdfFixture pending;
  pending.Text("Everyday Checking account statement", 72, 60, 12)
      .Text("Pending Transactions", 72, 140, 11)
      .Text("Date", 72, 160)
      .Text("Description", 150, 160)
      .Text("Amount", 400, 160);
  const char* rows[][3] = {{"03/04", "Coffee Shop", "-4.50"}, {"03/05", "Book Store", "-12.00"}};
  double y = 160;
  for (const auto& row : rows) {
    y += 16;
    pending.Text(row[0], 72, y).Text(row[1], 150, y);
    RightAligned(pending, row[2], 440, y);
  }
  struct TCase {
    const char* name;
    QByteArray pdf;
    const char* says;
  } cases[] = {
      {"scan.pdf", TPdfFixture::ImageOnly({picture}, 100),
       "it holds no text, only pictures of its pages, and text recognition is off."},
      {"words.pdf", words.Build(), "no date and no amount was recognised"},
      {"pending.pdf", pending.Build(),
       "2 rows that look like transactions were read; 2 rows left out as a section that lists "
       "no transactions of its own, opened by \"Pending Transactions\" on page 1."},
  };
  for (const TCase& c : cases) {
    QFile f(dir.filePath(c.name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.pdf);
    f.close();
    TSession session(&host);
    session.SetTextRecognitionIndex(static_cast<int>(TOcrMode::Never));
    host.Messages.clear();
    session.OpenInputFile(f.fileName());
    EXPECT_TRUE(session.Transactions().isEmpty()) << c.name;
    ASSERT_EQ(host.Messages.size(), 1) << c.name;
    EXPECT_TRUE(host.Messages[0].startsWith(
        QStringLiteral("No transactions were taken from %1: ").arg(QLatin1String(c.name))))
        << host.Messages[0].toStdString();
    EXPECT_TRUE(host.Messages[0].contains(QLatin1String(c.says))) << host.Messages[0].toStdString();
  }
}

TEST_F(SessionLoadTest, ReaderChosenByContentThenExtension) {
  QFile f(kExamples + "credit-card.ofx");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const TTextLines ofx(QString::fromUtf8(f.readAll()));
  // Records without any header: only the extension tells what they are.
  const TTextLines bare(QStringLiteral("D3/1/2024\nT-5\nPShop\n^\n"));
  int delivered = 0;
  const TImportItemCallback take = [&delivered](TParsedTransaction* t) {
    ++delivered;
    delete t;
  };
  const TLoadCallback progress = [](int, int) { return true; };
  struct Case {
    const TTextLines* lines;
    const char* name;
    int read;
  };
  const Case cases[] = {// OFX content whatever the name.
                        {&ofx, "a.qfx", 4},
                        {&ofx, "dir.x/a.ofc", 4},
                        {&ofx, "a.xml", 4},
                        {&ofx, "a", 4},
                        {&ofx, "a.qif", 4},
                        {&ofx, "a.pdf", 4},
                        // Headerless QIF records: the QIF extensions read them, the others do not.
                        {&bare, "a.QIF", 1},
                        {&bare, "a.qmtf", 1},
                        {&bare, "a.ofx", 0},
                        {&bare, "a.txt", 0},
                        {&bare, "a.fx", 0},
                        {&bare, "a.qif.bak", 0},
                        {&bare, "a.pdf", 0}};
  for (const Case& c : cases) {
    delivered = 0;
    EXPECT_EQ(TSession::ParseInterchangeStrings(*c.lines, c.name, TestContext(), "", "", nullptr,
                                                nullptr, take, progress),
              c.read)
        << c.name;
    EXPECT_EQ(delivered, c.read) << c.name;
  }
}

}  // namespace

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  return path;
}

TDateTime Day(int y, int m, int d) {
  return QDate(1899, 12, 30).daysTo(QDate(y, m, d)) + 13.0 / 24;
}

TEST_F(SessionLoadTest, OpenInputFileRoutesFillsRowsAndSuggestsMappings) {
  QTemporaryDir dir;
  TSession session(&host);
  session.SetMapping({{{"GREENLEAF*", "Greenleaf"}}, {}, {}});
  session.OpenInputFile(kExamples + "checking.qif");
  ASSERT_EQ(session.Transactions().size(), 6);
  session.OpenInputFile(kExamples + "credit-card.ofx");
  ASSERT_EQ(session.Transactions().size(), 10);
  // Files no reader takes, or that do not exist, add nothing and show nothing.
  session.OpenInputFile(WriteFile(dir, "notes.txt", "Statements to convert:\n- March\n"));
  session.OpenInputFile(dir.filePath("missing.qif"));
  EXPECT_EQ(session.Transactions().size(), 10);
  EXPECT_TRUE(host.Messages.isEmpty());
  // A PDF goes to the recogniser; one without text adds nothing and says so.
  session.OpenInputFile(WriteFile(dir, "scan.pdf", "%PDF-1.4"));
  EXPECT_EQ(session.Transactions().size(), 10);
  EXPECT_EQ(host.Messages.size(), 1);

  ASSERT_EQ(session.Rows().size(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(session.Rows()[i].Transaction, session.Transactions()[i]);
    EXPECT_TRUE(session.Rows()[i].Checked);
    EXPECT_EQ(session.Transactions()[i]->Row(), i + 1);
  }
  const TParsedTransaction* rent = session.Transactions()[1];
  EXPECT_EQ(rent->Payee(), "Maple Street Rentals");
  EXPECT_EQ(rent->Memo(), "Rent March");
  EXPECT_EQ(rent->MappedCategory(), "Housing:Rent");
  EXPECT_EQ(session.Transactions()[2]->MappedPayee(), "Greenleaf");
  EXPECT_EQ(session.Transactions()[7]->MappedPayee(), "Greenleaf");

  // The first load suggested the QIF payees and categories; the mapped row stays first.
  EXPECT_EQ(session.Mapping().Payee.first(), (TMappingRow{"GREENLEAF*", "Greenleaf"}));
  EXPECT_TRUE(MappingHasInput(session.Mapping().Payee, "Maple Street Rentals"));
  EXPECT_TRUE(MappingHasInput(session.Mapping().PayeeCategory, "acme payroll"));
  EXPECT_TRUE(MappingHasInput(session.Mapping().Category, "Auto:Fuel"));
  // The second load suggested the card payees, which had their payee after the first rebuild.
  EXPECT_TRUE(MappingHasInput(session.Mapping().Payee, "CORNER BOOKSHOP"));

  // Unchecked rows are left out; the rows' order is the output order.
  session.Rows()[0].Checked = false;
  std::swap(session.Rows()[1], session.Rows()[2]);
  const QList<TParsedTransaction*> list = session.PrepareTransactionList();
  ASSERT_EQ(list.size(), 9);
  EXPECT_EQ(list[0], session.Transactions()[2]);
  EXPECT_EQ(list[1], session.Transactions()[1]);
}

// Inputs that are no statement, however they are named, load nothing and say why: a file past
// the size bound (sparse, so it takes no disk space), and text nested far deeper than OFX.
TEST_F(SessionLoadTest, OversizedAndDeeplyNestedInputsSayWhyAndLoadNothing) {
  QTemporaryDir dir;
  QFile huge(dir.filePath("huge.ofx"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  huge.write("OFXHEADER:100\n<OFX><STMTRS><STMTTRN><DTPOSTED>20200101<TRNAMT>-5</STMTTRN>\n");
  ASSERT_TRUE(huge.resize(kMaxTextFileBytes + 1));
  huge.close();
  const struct {
    QString path;
    QString message;
  } cases[] = {
      {huge.fileName(), QString("more than the %1 MiB").arg(kMaxTextFileBytes >> 20)},
      {WriteFile(dir, "deep.ofx", "<OFX><STMTRS>" + QByteArray("<A>").repeated(100000)),
       QString("nested deeper than %1 levels").arg(TOFXParser::kMaxNesting)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    host.Messages.clear();
    TSession session(&host);
    session.OpenInputFile(c.path);
    EXPECT_TRUE(session.Transactions().isEmpty());
    EXPECT_TRUE(session.Rows().isEmpty());
    ASSERT_EQ(host.Messages.size(), 1) << host.Messages.join('\n').toStdString();
    EXPECT_TRUE(host.Messages[0].contains(c.message)) << host.Messages[0].toStdString();
  }
}

TEST_F(SessionLoadTest, InterchangeFilesAreKnownByTheirContent) {
  // An OFX 2 download named ".xml", an SGML one named ".txt", a QIF export without extension;
  // an SGML one whose header is written as elements, named either way.
  QTemporaryDir dir;
  const auto copy = [&dir](const QString& from, const QString& to) {
    QFile f(from);
    return f.open(QIODevice::ReadOnly) ? WriteFile(dir, to, f.readAll()) : QString();
  };
  const QString fixtures = QStringLiteral(FX_SOURCE_DIR "/tests/readers/fixtures/");
  const struct {
    QString path;
    int transactions;
  } files[] = {{copy(fixtures + "bank_xml.ofx", "statement.xml"), 3},
               {copy(kExamples + "credit-card.ofx", "card.txt"), 4},
               {copy(kExamples + "checking.qif", "export"), 6},
               {copy(fixtures + "header_elements.xml", "header_elements.xml"), 2},
               {copy(fixtures + "header_elements.xml", "header_elements.txt"), 2}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.path.toStdString());
    TSession session(&host);
    session.OpenInputFile(file.path);
    EXPECT_EQ(session.Transactions().size(), file.transactions);
    EXPECT_EQ(session.Rows().size(), file.transactions);
    EXPECT_TRUE(host.Messages.isEmpty()) << host.Messages.join('\n').toStdString();
  }
}

TEST_F(SessionLoadTest, SwitchesFillTheRowsAgain) {
  TSession session(&host);
  session.OpenInputFile(kExamples + "checking.qif");
  session.SetSwitchPayeeMemo(true);
  TParsedTransaction* rent = session.Transactions()[1];
  EXPECT_EQ(rent->Payee(), "Rent March");
  EXPECT_EQ(rent->Memo(), "Maple Street Rentals");
  TParsedTransaction* market = session.Transactions()[2];  // has a name and no memo
  EXPECT_EQ(market->Memo(), "GREENLEAF MARKET #221");
  EXPECT_EQ(market->Payee(), ExtractPayee("GREENLEAF MARKET #221"));
}

// "Duplicate Name as Memo when missing" fills the memo of a row that names its payee and has no
// memo, whichever reader it came from; switched off, the memo stays empty.
TEST_F(SessionLoadTest, DuplicateFillsTheMissingMemoWithThePayee) {
  TSession session(&host);
  session.OpenInputFile(kExamples + "checking.qif");
  session.OpenInputFile(kExamples + "credit-card.ofx");
  QList<TParsedTransaction*> named;  // the rows with a name and without a memo
  for (TParsedTransaction* t : session.Transactions())
    if (t->RawMemo().isEmpty() && !t->RawName().isEmpty()) named.append(t);
  ASSERT_EQ(named.size(), 4);  // two QIF rows, two OFX rows
  for (const TParsedTransaction* t : named)
    EXPECT_EQ(t->Memo(), t->Payee()) << t->Payee().toStdString();
  session.SetDuplicatePayeeMemo(false);
  for (const TParsedTransaction* t : named) EXPECT_EQ(t->Memo(), "") << t->Payee().toStdString();
}

// A choice that changes how files read takes every loaded file, read again in its order; one
// that changes how rows are filled fills them again and reads nothing.
TEST_F(SessionLoadTest, ChoicesApplyToEveryLoadedFile) {
  TSession session(&host);
  session.OpenInputFile(kExamples + "checking.qif");
  session.OpenInputFile(kGoodStatement);
  const auto memos = [&session] {
    QStringList list;
    for (const TParsedTransaction* t : session.Transactions()) list.append(t->RawMemo());
    return list;
  };
  const QStringList loaded = memos();
  ASSERT_EQ(loaded.size(), 6 + kGoodStatementTransactions);
  const auto readAgain = [&](const char* what, const std::function<void()>& choose) {
    SCOPED_TRACE(what);
    const TParsedTransaction* before = session.Transactions().first();
    choose();
    EXPECT_EQ(memos(), loaded);
    EXPECT_EQ(session.Rows().size(), loaded.size());
    EXPECT_NE(session.Transactions().first(), before) << "not read again";
  };
  readAgain("PDF library", [&] { session.SetPDFLibraryIndex(1 - session.PDFLibraryIndex()); });
  readAgain("input date order", [&] { session.SetInputDateFormatIndex(1); });
  readAgain("text recognition", [&] { session.SetTextRecognitionIndex(2); });

  const TParsedTransaction* rent = session.Transactions()[1];
  session.SetMapping({{{"Maple*", "Landlord"}}, {}, {}});
  EXPECT_EQ(session.Transactions()[1], rent) << "filled, not read again";
  EXPECT_EQ(rent->MappedPayee(), "Landlord");
  EXPECT_EQ(session.Rows().size(), loaded.size());
}

TEST_F(SessionLoadTest, ProvenDateOrderRereadsEveryLoadedDate) {
  QTemporaryDir dir;
  TSession session(&host);
  session.ReadContext.SetPreferredDateFormat("M/D/Y");
  session.OpenInputFile(WriteFile(dir, "a.qif", "!Type:Bank\nD05/06/2020\nT-1.00\nPA\n^\n"));
  ASSERT_EQ(session.Transactions().size(), 1);
  EXPECT_DOUBLE_EQ(session.Transactions()[0]->Date(), Day(2020, 5, 6));
  session.OpenInputFile(WriteFile(dir, "b.qif", "!Type:Bank\nD13/05/2020\nT-2.00\nPB\n^\n"));
  ASSERT_EQ(session.Transactions().size(), 2);
  EXPECT_DOUBLE_EQ(session.Transactions()[0]->Date(), Day(2020, 6, 5));
  EXPECT_DOUBLE_EQ(session.Transactions()[0]->InitiatedDate(), Day(2020, 6, 5));
  EXPECT_DOUBLE_EQ(session.Transactions()[1]->Date(), Day(2020, 5, 13));
}

// Writes a statement whose rows have no year: a period line (when given) names it.
QString WriteStatement(const QTemporaryDir& dir, const QString& name, const char* period,
                       std::initializer_list<std::array<const char*, 3>> rows) {
  TPdfFixture pdf;
  pdf.Text("Everyday Checking account statement", 72, 60, 12);
  if (*period) pdf.Text(period, 72, 90, 9);
  double y = 160;
  pdf.Text("Date", 72, y).Text("Description", 150, y).Text("Amount", 400, y);
  for (const std::array<const char*, 3>& row : rows) {
    y += 16;
    pdf.Text(row[0], 72, y).Text(row[1], 150, y);
    RightAligned(pdf, row[2], 440, y);
  }
  const QString path = dir.path() + u'/' + name;
  return pdf.Write(path) ? path : QString();
}

QStringList DatedLines(const TSession& session) {
  QStringList lines;
  for (const TParsedTransaction* t : session.Transactions())
    lines.append(QDate(1899, 12, 30).addDays(qint64(t->Date())).toString(Qt::ISODate) + u'|' +
                 QString::number(t->Amount(), 'f', 2) + u'|' + t->RawMemo());
  return lines;
}

// A statement's findings (its year, its bank, whether dots separate dates) stay with it: the
// next one, read with other settings, gives what it gives alone.
TEST_F(SessionLoadTest, StatementsReadOneAfterTheOtherGiveWhatEachGivesAlone) {
  QTemporaryDir dir;
  const QString first =
      WriteStatement(dir, "first.pdf", "Statement Period 01/01/2022 - 01/31/2022",
                     {{"01/05", "Coffee", "-4.50"}, {"01/20", "Books", "-12.00"}});
  const QString second = WriteStatement(
      dir, "second.pdf", "", {{"03/04", "Groceries", "-10.00"}, {"17.05", "Fuel", "-30.00"}});
  ASSERT_FALSE(first.isEmpty());
  ASSERT_FALSE(second.isEmpty());

  auto readAlone = [&](const QString& file, int dateOrder) {
    TSession session(&host);
    session.AdjustYear(QDate::currentDate().year());
    session.SetInputDateFormatIndex(dateOrder);
    session.ParsePDFFile(file, true);
    const QStringList lines = DatedLines(session);
    session.ClearListView();
    return lines;
  };
  const QStringList firstAlone = readAlone(first, 0);
  const QStringList secondAlone = readAlone(second, 1);
  ASSERT_EQ(firstAlone.size(), 2);
  EXPECT_TRUE(firstAlone[0].startsWith("2022-01-05")) << firstAlone[0].toStdString();
  ASSERT_EQ(secondAlone.size(), 2);
  const QString year = QString::number(QDate::currentDate().year());
  EXPECT_TRUE(secondAlone[0].startsWith(year + "-04-03")) << secondAlone[0].toStdString();

  TSession session(&host);
  session.AdjustYear(QDate::currentDate().year());
  session.SetInputDateFormatIndex(0);  // M/D/Y
  session.ParsePDFFile(first, true);
  session.SetInputDateFormatIndex(1);  // D/M/Y
  session.ParsePDFFile(second, false);
  EXPECT_EQ(DatedLines(session), firstAlone + secondAlone);
  session.ClearListView();
}

// The page view finds each row's statement through the statement that gave it: an account shared
// by two statements cannot tell them apart.
TEST_F(SessionLoadTest, EachStatementKnowsTheTransactionsItGave) {
  QTemporaryDir dir;
  const QString first =
      WriteStatement(dir, "first.pdf", "Statement Period 01/01/2022 - 01/31/2022",
                     {{"01/05", "Coffee", "-4.50"}, {"01/20", "Books", "-12.00"}});
  const QString second =
      WriteStatement(dir, "second.pdf", "Statement Period 02/01/2022 - 02/28/2022",
                     {{"02/04", "Groceries", "-10.00"}});
  TSession session(&host);
  session.OpenInputFile(first);
  session.OpenInputFile(second);
  const QList<TParsedTransaction*>& all = session.Transactions();
  ASSERT_EQ(all.size(), 3);
  const QList<TStatementExplanation>& statements = session.Explanations();
  ASSERT_EQ(statements.size(), 2);
  EXPECT_EQ(statements[0].FileName, first);
  EXPECT_EQ(statements[0].Taken, (QList<const TParsedTransaction*>{all[0], all[1]}));
  EXPECT_EQ(statements[1].FileName, second);
  EXPECT_EQ(statements[1].Taken, QList<const TParsedTransaction*>{all[2]});
  for (const TParsedTransaction* t : all) EXPECT_TRUE(t->Origin().OnPage());
  session.ClearListView();
  EXPECT_TRUE(session.Explanations().isEmpty());
}

TEST_F(SessionLoadTest, UnreadablePdfsEndInAMessageAndTheSessionGoesOn) {
  QTemporaryDir dir;
  const QList<TBadPdf> files = WriteBadPdfs(dir.path());
  ASSERT_FALSE(files.isEmpty()) << "qpdf is needed to lock a statement";
  const auto row = [](const TParsedTransaction* t) {
    return QString::number(t->Date()) + u'|' + QString::number(t->Amount()) + u'|' + t->RawMemo();
  };
  for (int library = 0; library < TSession::PDFLibraries().size(); ++library) {
    TSession session(&host);
    session.SetPDFLibraryIndex(library);
    session.OpenInputFile(kGoodStatement);
    ASSERT_EQ(session.Transactions().size(), kGoodStatementTransactions);
    QStringList good;
    for (const TParsedTransaction* t : session.Transactions()) good.append(row(t));
    session.ClearListView();

    for (const TBadPdf& file : files) {
      SCOPED_TRACE((TSession::PDFLibraries()[library] + u' ' + file.label).toStdString());
      host.Messages.clear();
      host.Prompts.clear();
      host.Password = file.password;
      session.OpenInputFile(file.path);
      QStringList loaded;
      for (const TParsedTransaction* t : session.Transactions()) loaded.append(row(t));
      if (file.converts) {
        EXPECT_TRUE(host.Messages.isEmpty()) << host.Messages.join('\n').toStdString();
        EXPECT_EQ(loaded, good);
      } else if (file.cutOff && !loaded.isEmpty()) {
        // The leading rows, with their dates and amounts; a memo may end where the file does.
        EXPECT_TRUE(host.Messages.isEmpty()) << host.Messages.join('\n').toStdString();
        ASSERT_LE(loaded.size(), good.size());
        for (qsizetype i = 0; i < loaded.size(); ++i)
          EXPECT_EQ(loaded[i].section(u'|', 0, 1), good[i].section(u'|', 0, 1)) << i;
      } else {
        // One message: why the pages gave no rows, or the library's reason.
        ASSERT_EQ(host.Messages.size(), 1);
        EXPECT_FALSE(host.Messages[0].trimmed().isEmpty());
        if (file.readable) {
          EXPECT_TRUE(host.Messages[0].startsWith(QStringLiteral("No transactions were taken from ")))
              << host.Messages[0].toStdString();
        }
        if (!file.says.isEmpty()) {
          EXPECT_TRUE(host.Messages[0].contains(file.says)) << host.Messages[0].toStdString();
        }
        EXPECT_TRUE(loaded.isEmpty());
      }
      EXPECT_EQ(session.Rows().size(), loaded.size());
      // Only a locked file asks, and asks once; the parser opens an unlocked file without it.
      if (file.locked) {
        EXPECT_EQ(host.Prompts, QStringList{"PDF Password:"});
      } else if (file.converts || !file.says.isEmpty()) {
        EXPECT_TRUE(host.Prompts.isEmpty());
      }

      // The next file loads as if nothing had happened.
      session.ClearListView();
      host.Messages.clear();
      session.OpenInputFile(kGoodStatement);
      EXPECT_EQ(session.Transactions().size(), kGoodStatementTransactions);
      EXPECT_TRUE(host.Messages.isEmpty()) << host.Messages.join('\n').toStdString();
      session.ClearListView();
    }
  }
}

}  // namespace
