// The window's life: first start, files on the command line, settings kept across a restart,
// the file-name box and the locked PDF prompt.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "shell/bad_pdf_files.h"
#include "support/sample_statements.h"
#include "window/mapping_table.h"
#include "window_fixture.h"

namespace {

// AddGlobalTestEnvironment takes ownership of the environment and runs its SetUp before the first
// test of the binary; the pointer is kept only so that the call happens during static
// initialization.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

// Every test gets a fresh temporary home and dialog log, so settings written by one test and
// answers queued for another do not carry over; each test builds its windows itself, after both
// members exist.
class MainWindowStart : public ::testing::Test {
 protected:
  TTempHome home;
  TDialogLog log;
};

TEST_F(MainWindowStart, FirstRunShowsTheNoticeThenBrowsesOnce) {
  TfmMain window({}, log.Dialogs());
  // The notice and the open dialog are counted only after the event loop has run, so start-up work
  // queued by the constructor is included in the counts.
  QCoreApplication::processEvents();
  EXPECT_EQ(log.FirstNotices, 1);
  ASSERT_EQ(log.OpenStarts.size(), 1);
  EXPECT_EQ(log.OpenStarts[0], TfmMain::DefaultBrowseFolder());
  EXPECT_TRUE(window.Session().Rows().isEmpty());

  // The second start is no first run; a file named on the command line keeps the dialog away.
  window.close();
  // Built with a file and in a home that has been started once, this window raises neither count,
  // so both stay at 1.
  TfmMain second({Example("checking.qif")}, log.Dialogs());
  EXPECT_EQ(second.Session().Rows().size(), second.Session().Transactions().size());
  EXPECT_FALSE(second.Session().Rows().isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(log.FirstNotices, 1);
  EXPECT_EQ(log.OpenStarts.size(), 1);
  EXPECT_EQ(second.edFileName->text(), QDir::toNativeSeparators(Example("checking.qif")));
}

// The expected sum comes from two windows that each load one file; the third window must match it,
// so the missing path in the middle adds no rows and does not stop the OFX after it from loading.
TEST_F(MainWindowStart, CommandLineFilesAddUpAndOthersAreSkipped) {
  TfmMain one({Example("checking.qif")}, log.Dialogs());
  TfmMain other({Example("credit-card.ofx")}, log.Dialogs());
  const qsizetype sum = one.Session().Rows().size() + other.Session().Rows().size();
  TfmMain both({Example("checking.qif"), home.Path() + "/missing.qif", Example("credit-card.ofx")},
               log.Dialogs());
  EXPECT_EQ(both.Session().Rows().size(), sum);
  // The tab caption ends with the row count in parentheses; for example, 5 and 7 rows give a
  // caption ending in "(12)".
  EXPECT_TRUE(both.pcMain->tabText(0).endsWith(QStringLiteral("(%1)").arg(sum)))
      << both.pcMain->tabText(0).toStdString();
}

TEST_F(MainWindowStart, SettingsStoredAtCloseComeBackAtTheNextStart) {
  {
    TfmMain window({}, log.Dialogs());
    window.rgCSVTargetButtons->button(window.Session().Targets().indexOf("CSV Xero"))->click();
    window.edOutputCSVDateFormat->setCurrentText("DD.MM.YY");
    window.cbInputDateFormat->setCurrentIndex(2);
    window.PDFLibrary->setCurrentIndex(1);
    window.ShowDates->setCurrentIndex(3);
    window.ckOpenAfterSave->setChecked(true);
    window.DuplicatePayeeMemo->setChecked(false);
    window.PayeeMapping->SetRows({{"AMAZON*", "Amazon"}, {"HALF", ""}});
    window.spMapping->setSizes({150, 100, 90});
    window.move(10, 10);  // the test screen is 800 x 600: a frame that fits it
    window.resize(780, 520);
    window.close();
  }
  QSettings ini(home.AppIni(), QSettings::IniFormat);
  EXPECT_EQ(ini.value("main/csvtarget").toString(), "CSV Xero");
  // Of the two mapping rows set, the one with an empty output is not stored, which leaves a count
  // of 1.
  EXPECT_EQ(ini.value("main/payeemapping").toInt(), 1);  // the half row was cleaned away

  TfmMain again({}, log.Dialogs());
  EXPECT_EQ(again.Session().Target(), "CSV Xero");
  EXPECT_TRUE(again.rgCSVTargetButtons->checkedButton()->text() == "CSV Xero");
  EXPECT_EQ(again.edOutputCSVDateFormat->currentText(), "DD.MM.YY");
  // Index 2 of the input date box reads back as "Y/M/D", and index 3 of ShowDates reads back as
  // "DD.MM.YYYY".
  EXPECT_EQ(again.cbInputDateFormat->currentText(), "Y/M/D");
  EXPECT_EQ(again.PDFLibrary->currentIndex(), 1);
  EXPECT_EQ(again.ShowDates->currentText(), "DD.MM.YYYY");
  EXPECT_TRUE(again.ckOpenAfterSave->isChecked());
  EXPECT_FALSE(again.DuplicatePayeeMemo->isChecked());
  EXPECT_EQ(again.PayeeMapping->Rows(), (TMappingTable{{"AMAZON*", "Amazon"}}));
  EXPECT_EQ(again.size(), QSize(780, 520));
  const QList<int> sizes = again.spMapping->sizes();
  ASSERT_EQ(sizes.size(), 3);
  EXPECT_EQ(sizes[0], 150);
  EXPECT_EQ(sizes[2], 90);
  // "Open Mapping Folder" shows the folder of the file the table was just stored in.
  again.mnOpenMappingFolder->trigger();
  EXPECT_EQ(log.OpenedUrls,
            QList<QUrl>{QUrl::fromLocalFile(QFileInfo(home.AppIni()).absolutePath() + "/")});
}

TEST_F(MainWindowStart, FileNameBoxPlaceholderAndEnter) {
  TfmMain window({}, log.Dialogs());
  QCoreApplication::processEvents();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Focus is moved away first, so the empty box shows its placeholder in italics; focusing the box
  // clears both.
  window.btSave->setFocus();
  EXPECT_TRUE(window.edFileName->text().isEmpty());
  EXPECT_EQ(window.edFileName->placeholderText(), "Type a file name here or browse and load...");
  EXPECT_TRUE(window.edFileName->font().italic());
  window.edFileName->setFocus();
  EXPECT_TRUE(window.edFileName->placeholderText().isEmpty());
  EXPECT_FALSE(window.edFileName->font().italic());

  // Enter with a name that is no file: the open dialog instead.
  const qsizetype browsed = log.OpenStarts.size();
  QTest::keyClicks(window.edFileName, home.Path() + "/nothing.qif");
  QTest::keyClick(window.edFileName, Qt::Key_Return);
  EXPECT_EQ(log.OpenStarts.size(), browsed + 1);
  EXPECT_TRUE(window.Session().Rows().isEmpty());

  // Enter with an existing file loads it in place of what was loaded.
  window.edFileName->setText(Example("checking.qif"));
  QTest::keyClick(window.edFileName, Qt::Key_Return);
  const qsizetype rows = window.Session().Rows().size();
  EXPECT_GT(rows, 0);
  // A second Enter on the same file keeps the same row count, so a load replaces the earlier rows
  // rather than adding to them.
  QTest::keyClick(window.edFileName, Qt::Key_Return);
  EXPECT_EQ(window.Session().Rows().size(), rows);
  EXPECT_FALSE(window.meFileSource->toPlainText().isEmpty());
}

TEST_F(MainWindowStart, BrowseReplacesWhatWasLoadedWithEverySelectedFile) {
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  const qsizetype qif = window.Session().Rows().size();
  log.OpenAnswers << QStringList{Example("credit-card.ofx"), Example("checking-statement.pdf")};
  window.Browse();
  TfmMain ofx({Example("credit-card.ofx")}, log.Dialogs());
  // The count is OFX rows plus statement rows, and it differs from QIF plus OFX: both selected
  // files are kept and the earlier QIF is dropped.
  EXPECT_EQ(window.Session().Rows().size(),
            ofx.Session().Rows().size() + kGoodStatementTransactions);
  EXPECT_NE(window.Session().Rows().size(), qif + ofx.Session().Rows().size());
  // The last file is in the box and its folder is where the dialog starts next time.
  EXPECT_EQ(window.edFileName->text(), QDir::toNativeSeparators(Example("checking-statement.pdf")));
  // This second Browse only records where the dialog starts; QFileInfo of a name in the examples
  // folder gives that folder's absolute path, which the start must begin with.
  window.Browse();
  EXPECT_TRUE(log.OpenStarts.last().startsWith(QFileInfo(Example("x")).absolutePath()))
      << log.OpenStarts.last().toStdString();
}

TEST_F(MainWindowStart, ChangingTheInputDateOrderReadsAnInterchangeFileAgain) {
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  const qsizetype rows = window.Session().Rows().size();
  ASSERT_GT(rows, 0);
  window.cbInputDateFormat->setCurrentIndex(1);
  // 1 - currentIndex turns index 0 into 1 and 1 into 0, so the library always changes.
  window.PDFLibrary->setCurrentIndex(1 - window.PDFLibrary->currentIndex());
  // Read by its reader each time: the same rows, and no "no text data" message.
  EXPECT_EQ(window.Session().Rows().size(), rows);
  EXPECT_TRUE(log.Messages.isEmpty()) << log.Messages.join('\n').toStdString();
}

// Every loaded file is read again, not the last one only; a locked one with the password the user
// gave for it.
TEST_F(MainWindowStart, ChangingHowFilesReadKeepsEveryLoadedFile) {
  QTemporaryDir dir;
  const QString locked = dir.path() + "/locked.pdf";
  // The PDF gets separate user and owner passwords; the single queued answer serves only the first
  // open.
  ASSERT_TRUE(EncryptPdf(kGoodStatement, locked, "open sesame", "owner"));
  log.PasswordAnswers << "open sesame";
  TfmMain window({Example("checking.qif"), locked}, log.Dialogs());
  const qsizetype rows = window.Session().Rows().size();
  // Six rows from the QIF plus the statement's transactions.
  ASSERT_EQ(rows, 6 + kGoodStatementTransactions);
  // The prompt count is taken after the load; the reloads below must leave it unchanged, so the
  // password given at load is reused for them.
  const int prompts = log.PasswordPrompts;
  window.PDFLibrary->setCurrentIndex(1 - window.PDFLibrary->currentIndex());
  EXPECT_EQ(window.Session().Rows().size(), rows);
  window.cbInputDateFormat->setCurrentIndex(2);
  EXPECT_EQ(window.Session().Rows().size(), rows);
  EXPECT_EQ(log.PasswordPrompts, prompts) << "asked again";
  EXPECT_TRUE(log.Messages.isEmpty()) << log.Messages.join('\n').toStdString();
}

TEST_F(MainWindowStart, LockedPdfOpensThroughThePasswordPrompt) {
  QTemporaryDir dir;
  const QString locked = dir.path() + "/locked.pdf";
  ASSERT_TRUE(EncryptPdf(kGoodStatement, locked, "open sesame", "owner"));
  TfmMain window({}, log.Dialogs());
  log.OpenAnswers << QStringList{locked};
  log.PasswordAnswers << "open sesame";
  window.Browse();
  EXPECT_GE(log.PasswordPrompts, 1);
  EXPECT_EQ(log.PasswordCaption, "Fennolix");
  // The log records the caption and the prompt text the password dialog was asked with.
  EXPECT_EQ(log.PasswordPrompt, "PDF Password:");
  EXPECT_EQ(window.Session().Rows().size(), kGoodStatementTransactions);

  // Cancelled: a message, nothing loaded.
  log.Messages.clear();
  // No password answer is queued this time, which the test treats as the user cancelling the
  // prompt.
  log.OpenAnswers << QStringList{locked};
  window.Browse();
  EXPECT_TRUE(window.Session().Rows().isEmpty());
  EXPECT_FALSE(log.Messages.isEmpty());
}

}  // namespace

namespace {

TEST_F(MainWindowStart, HintsFollowTheControlUnderTheMouse) {
  TfmMain window({}, log.Dialogs());
  EXPECT_TRUE(window.laHelpHint->text().startsWith("Hover your mouse"));
  // The help event carries the point in the control's coordinates and in global ones; sent
  // straight to a control, it must replace the hint with that control's text.
  QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), window.PDFLibrary->mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(window.PDFLibrary, &tip);
  EXPECT_TRUE(window.laHelpHint->text().startsWith("Try a different library"));
  QCoreApplication::sendEvent(window.edOutputCSVDateFormat, &tip);
  EXPECT_TRUE(window.laHelpHint->text().startsWith("Check with your accounting software"));
  // A load empties the panel.
  window.edFileName->setText(Example("checking.qif"));
  // FileNameEntered is called directly instead of through a key press, and the load it starts must
  // clear the hint.
  window.FileNameEntered();
  EXPECT_TRUE(window.laHelpHint->text().isEmpty());
}

TEST_F(MainWindowStart, ALongLoadShowsItsProgressAndCanBeStopped) {
  constexpr int kRows = 5000;
  QTemporaryDir dir;
  const QString big = dir.path() + "/big.qif";
  QFile f(big);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("!Type:Bank\n");
  // Days cycle through 1 to 28 and amounts through 1 to 500; for example, i = 30 writes
  // D03/3/2024, T-31.00 and "Payee 30".
  for (int i = 0; i < kRows; ++i)
    f.write(QStringLiteral("D03/%1/2024\nT-%2.00\nPPayee %3\n^\n")
                .arg(1 + i % 28)
                .arg(1 + i % 500)
                .arg(i)
                .toUtf8());
  f.close();

  TfmMain window({}, log.Dialogs());
  QStringList captions;
  bool progressShown = false;
  // Pressed at the first progress report: the window's events run in the middle of the load.
  QTimer::singleShot(0, &window, [&] {
    captions << window.pcMain->tabText(0);
    progressShown = window.btStopLoading->isVisibleTo(&window);
    window.btStopLoading->click();
  });
  log.OpenAnswers << QStringList{big};
  window.Browse();
  EXPECT_TRUE(progressShown);
  ASSERT_EQ(captions.size(), 1);
  EXPECT_TRUE(captions[0].startsWith("Transactions (")) << captions[0].toStdString();
  EXPECT_TRUE(window.Session().LoadStopped());
  EXPECT_LT(window.Session().Rows().size(), kRows);
  // The grid shows what was read; the status line says why it is not more.
  EXPECT_EQ(window.statusBar()->currentMessage(),
            QStringLiteral("Loading stopped: %1 rows read before the stop are shown.")
                .arg(window.Session().Rows().size()));
  EXPECT_FALSE(window.btStopLoading->isVisibleTo(&window));
  EXPECT_TRUE(window.centralWidget()->isEnabled());

  // Not stopped, the whole file comes in.
  log.OpenAnswers << QStringList{big};
  window.Browse();
  EXPECT_EQ(window.Session().Rows().size(), kRows);
  EXPECT_TRUE(window.pcMain->tabText(0).endsWith(QStringLiteral("(%1)").arg(kRows)));
}

TEST_F(MainWindowStart, AManyPageStatementReportsItsPagesAndStopsBetweenThem) {
  constexpr int kPages = 6;
  TPdfFixture pdf;
  // Each page has a header and two rows; page 2, for example, gives day 12, a debit of -82.16 and
  // a credit of 1,852.00. A full read yields 2 * 6 = 12 rows.
  for (int page = 0; page < kPages; ++page) {
    if (page > 0) pdf.NewPage();
    pdf.Text("Statement Period 03/01/2024 - 03/31/2024", 72, 80, 9);
    const QByteArray day = QByteArray::number(10 + page);
    const QByteArray debit = "-8" + QByteArray::number(page) + ".16";
    const QByteArray credit = "1,85" + QByteArray::number(page) + ".00";
    TRowWriter(pdf, {72, 130, 400}, 120)
        .Row({"Date", "Description", "Amount"})
        .Row({("03/" + day).constData(), "Grocery Outlet", debit.constData()})
        .Row({("03/" + day).constData(), "Payroll Deposit", credit.constData()});
  }
  QTemporaryDir dir;
  const QString statement = dir.path() + "/pages.pdf";
  ASSERT_TRUE(pdf.Write(statement));

  TfmMain window({}, log.Dialogs());
  auto* bar = window.findChild<QProgressBar*>();
  ASSERT_NE(bar, nullptr);
  int announcedPages = 0;
  // Pressed as soon as the pages are announced: the later pages are not read.
  QTimer stopper;
  // The timer repeats at zero interval until the progress bar has a nonzero maximum, which is
  // taken as the page count being announced; a maximum of 0 is the bar's busy state. It then
  // stores that maximum, stops itself and presses stop.
  QObject::connect(&stopper, &QTimer::timeout, &window, [&] {
    if (bar->maximum() == 0) return;
    announcedPages = bar->maximum();
    stopper.stop();
    window.btStopLoading->click();
  });
  stopper.start(0);
  log.OpenAnswers << QStringList{statement};
  window.Browse();
  // The timer is stopped again in case the maximum never became nonzero during the load.
  stopper.stop();
  EXPECT_EQ(announcedPages, kPages);
  EXPECT_TRUE(window.Session().LoadStopped());
  // Fewer than 12 rows: the pages after the stop were not read.
  EXPECT_LT(window.Session().Rows().size(), 2 * kPages);
  EXPECT_FALSE(window.btStopLoading->isVisibleTo(&window));

  log.OpenAnswers << QStringList{statement};
  window.Browse();
  EXPECT_FALSE(window.Session().LoadStopped());
  EXPECT_EQ(window.Session().Rows().size(), 2 * kPages);
}

}  // namespace

namespace {

TEST_F(MainWindowStart, DroppedFilesLoadAsBrowseWould) {
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  TfmMain ofx({Example("credit-card.ofx")}, log.Dialogs());
  QMimeData data;
  // Three URLs: an existing local file, a missing local file and a remote address; only the first
  // may load.
  data.setUrls({QUrl::fromLocalFile(Example("credit-card.ofx")),
                QUrl::fromLocalFile(home.Path() + "/missing.qif"),
                QUrl("https://example.com/remote.qif")});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &enter);
  // The window must accept the drag on entry, otherwise the drop would not be delivered in real
  // use.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &drop);
  // What was loaded gave way to the one existing local file.
  EXPECT_EQ(window.Session().Rows().size(), ofx.Session().Rows().size());
  EXPECT_EQ(window.edFileName->text(), QDir::toNativeSeparators(Example("credit-card.ofx")));
}

TEST_F(MainWindowStart, TheWheelDoesNotChangeTheYear) {
  TfmMain window({}, log.Dialogs());
  const int year = window.edYear->value();
  // An angle delta of 120 is one standard wheel notch upward; the year must still be unchanged
  // after it.
  QWheelEvent wheel(QPointF(5, 5), window.edYear->mapToGlobal(QPointF(5, 5)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(window.edYear, &wheel);
  EXPECT_EQ(window.edYear->value(), year);
  window.edYear->stepUp();  // the year still changes by its arrows
  EXPECT_EQ(window.edYear->value(), year + 1);
}

}  // namespace
