// Convert and "Save...": every target written through the save dialog and read back, the
// proposed name, the messages, the clipboard and opening the result.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QStatusBar>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>

#include "window_fixture.h"

namespace {

const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

class MainWindowConvert : public ::testing::Test {
 protected:
  TTempHome home;
  TDialogLog log;
  QTemporaryDir out;

  void SelectTarget(TfmMain& window, const QString& target) {
    const int index = int(window.Session().Targets().indexOf(target));
    ASSERT_GE(index, 0) << target.toStdString();
    window.rgCSVTargetButtons->button(index)->click();
  }

  static QStringList Lines(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  }

  // The workbook's first sheet read back by an independent reader, as JSON text.
  static QString ReadWorkbook(const QString& fileName) {
    QProcess p;
    p.start("/usr/bin/python3",
            {QStringLiteral(FX_SOURCE_DIR "/tests/output/read_workbook.py"), fileName});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
  }
};

struct TConvertCase {
  const char* target;
  const char* ext;
  const char* header;   // start of the first line (CSV) or a text of the first row (workbooks)
  const char* rent;     // a piece of the rent line of checking.qif
  const char* message;  // the message after writing ("" for none)
};

const TConvertCase kCases[] = {
    {"Regular CSV", ".csv", "Row #,Date,Amount,", "2,04/03/2024,-1200.00,,1200.00,Maple", ""},
    {"XLSX Excel", ".xlsx", "Row #", "Maple Street Rentals", ""},
    {"XLS Excel", ".xls", "Row #", "Maple Street Rentals", ""},
    {"CSV Quickbooks Online", ".csv", "Date,Description,Amount",
     "03/04/2024,Maple Street Rentals,-1200.00",
     "Open QB Online, Click Transactions, Import transactions, Import from other sources."},
    {"CSV Xero", ".csv", "Date,Amount,Payee", "04/03/2024,-1200.00,Maple Street Rentals",
     "Open Xero and import the CSV file."},
    {"Quicken Mac (CSV Mint)", ".csv", "Date,Description,Original Description",
     "3/04/2024,Maple Street Rentals,Maple Street Rentals,1200.00,debit",
     "Copy CSV file to your Mac, start Quicken 2015+ for Mac and select "
     "File->Import->Mint.com CSV"},
    {"POSH", ".csv", "tran_date,tran_amount,description",
     "04/03/2024,-1200.00,Maple Street Rentals", ""},
};

TEST_F(MainWindowConvert, EveryFileTargetThroughTheSaveDialog) {
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  const qsizetype rows = window.Session().Rows().size();
  for (const TConvertCase& c : kCases) {
    SCOPED_TRACE(c.target);
    log.Messages.clear();
    SelectTarget(window, c.target);
    // The day first, where the layout takes its dates from the box.
    window.edOutputCSVDateFormat->setCurrentText("DD/MM/YYYY");
    const QString name = out.path() + "/" + QString(c.target).remove(' ') + ".txt";
    log.SaveAnswers << name;
    window.Convert();

    // The proposal: the input's name with the target's extension, in the input's folder first.
    ASSERT_FALSE(log.SaveStarts.isEmpty());
    EXPECT_TRUE(log.SaveStarts.last().endsWith(QStringLiteral("/checking") + c.ext))
        << log.SaveStarts.last().toStdString();
    EXPECT_EQ(log.SaveFilters.last(), QStringLiteral("(*%1)").arg(c.ext));

    const QString written = name.chopped(4) + c.ext;  // the typed extension gives way
    ASSERT_TRUE(QFile::exists(written)) << written.toStdString();
    EXPECT_FALSE(QFile::exists(name));
    if (QString(c.ext) == ".csv") {
      const QStringList lines = Lines(written);
      ASSERT_EQ(lines.size(), rows + 1);
      EXPECT_TRUE(lines[0].startsWith(c.header)) << lines[0].toStdString();
      EXPECT_TRUE(lines[2].contains(c.rent)) << lines[2].toStdString();
    } else {
      const QString book = ReadWorkbook(written);
      EXPECT_TRUE(book.contains(c.header)) << book.left(300).toStdString();
      EXPECT_TRUE(book.contains(c.rent)) << book.left(300).toStdString();
    }
    if (*c.message)
      EXPECT_EQ(log.Messages, QStringList{c.message});
    else
      EXPECT_TRUE(log.Messages.isEmpty()) << log.Messages.join('\n').toStdString();
  }
  EXPECT_TRUE(log.OpenedUrls.isEmpty());
}

TEST_F(MainWindowConvert, CancelWritesNothingAndOpenAfterSaveOpensTheFile) {
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  SelectTarget(window, "Regular CSV");
  window.ckOpenAfterSave->setChecked(true);
  window.Convert();  // no answer: cancelled
  EXPECT_EQ(log.SaveStarts.size(), 1);
  EXPECT_TRUE(log.OpenedUrls.isEmpty());

  log.SaveAnswers << out.path() + "/report";
  window.Convert();
  ASSERT_TRUE(QFile::exists(out.path() + "/report.csv"));
  EXPECT_EQ(log.OpenedUrls, QList<QUrl>{QUrl::fromLocalFile(out.path() + "/report.csv")});
  // The next dialog starts where the last file went.
  window.Convert();
  EXPECT_TRUE(log.SaveStarts.last().startsWith(out.path() + "/")) << log.SaveStarts.last().toStdString();
}

TEST_F(MainWindowConvert, ProposesANewNameWhenTheInputHasTheTargetsExtension) {
  const QString input = out.path() + "/statement.csv";
  ASSERT_TRUE(QFile::copy(Example("checking.qif"), out.path() + "/statement.qif"));
  TfmMain window({out.path() + "/statement.qif"}, log.Dialogs());
  // A box naming a file with the target's extension: "-new" keeps the input from being overwritten.
  window.edFileName->setText(input);
  SelectTarget(window, "Regular CSV");
  window.Convert();
  ASSERT_EQ(log.SaveStarts.size(), 1);
  EXPECT_EQ(log.SaveStarts[0], out.path() + "/statement-new.csv");
}

TEST_F(MainWindowConvert, ClipboardNeedsNoDialog) {
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  SelectTarget(window, "Clipboard");
  EXPECT_EQ(window.edOutputCSVDateFormat->currentText(), "YYYY-MM-DD");
  window.ckOpenAfterSave->setChecked(true);
  window.Convert();
  EXPECT_TRUE(log.SaveStarts.isEmpty());
  EXPECT_TRUE(log.OpenedUrls.isEmpty());
  EXPECT_EQ(log.Messages,
            QStringList{"Switch to Excel or other spreadsheet software and click Paste or CTRL+V."});
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Maple Street Rentals"));
}

// A date format that shows no date is refused before the save dialog, with a message; the box
// keeps it to be mended.
TEST_F(MainWindowConvert, ADateFormatThatShowsNoDateIsRefused) {
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  SelectTarget(window, "Regular CSV");
  window.edOutputCSVDateFormat->setCurrentText("%Y-%m-%d");
  log.SaveAnswers << out.path() + "/report";
  window.Convert();
  EXPECT_TRUE(log.SaveStarts.isEmpty());
  ASSERT_EQ(log.Messages.size(), 1);
  EXPECT_TRUE(log.Messages[0].contains("shows no date")) << log.Messages[0].toStdString();
  EXPECT_EQ(window.edOutputCSVDateFormat->currentText(), "%Y-%m-%d");
  EXPECT_FALSE(QFile::exists(out.path() + "/report.csv"));

  window.edOutputCSVDateFormat->setCurrentText("YYYY-MM-DD");
  window.Convert();
  const QStringList lines = Lines(out.path() + "/report.csv");
  ASSERT_GT(lines.size(), 1);
  EXPECT_TRUE(lines[1].startsWith("1,2024-03-01,")) << lines[1].toStdString();
}

// Convert always ends in something the user sees: the file and its row count, or why nothing
// was written; the clipboard keeps what it held when there is nothing to put there.
TEST_F(MainWindowConvert, NothingToConvertSaysWhyAndTheClipboardKeepsItsText) {
  TfmMain empty({}, log.Dialogs());
  SelectTarget(empty, "Regular CSV");
  empty.Convert();
  EXPECT_TRUE(log.SaveStarts.isEmpty());
  EXPECT_EQ(log.Messages, QStringList{"Load a statement first: there is nothing to convert yet."});

  log.Messages.clear();
  QGuiApplication::clipboard()->setText("kept");
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  for (int i = 0; i < window.Session().Rows().size(); ++i) window.Session().SetChecked(i, false);
  SelectTarget(window, "Clipboard");
  window.Convert();
  ASSERT_EQ(log.Messages.size(), 1);
  EXPECT_TRUE(log.Messages[0].startsWith("No row is checked")) << log.Messages[0].toStdString();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(MainWindowConvert, ASaveSaysWhereAndHowManyRowsAndAFailedOpenSaysSo) {
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  const qsizetype rows = window.Session().Rows().size();
  SelectTarget(window, "Regular CSV");
  window.ckOpenAfterSave->setChecked(true);
  log.CanOpenUrls = false;  // no program for CSV files on this desktop
  log.SaveAnswers << out.path() + "/report";
  window.Convert();
  const QString file = QDir::toNativeSeparators(out.path() + "/report.csv");
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(window.statusBar()->currentMessage(),
            QStringLiteral("%1 rows saved to %2").arg(rows).arg(file));
  EXPECT_EQ(log.Messages,
            QStringList{"The file was saved, but no program could open it: " + file});

  SelectTarget(window, "Clipboard");
  window.Convert();
  EXPECT_EQ(window.statusBar()->currentMessage(),
            QStringLiteral("%1 rows copied to the clipboard.").arg(rows));
}

}  // namespace
