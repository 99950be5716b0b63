/*
 * Tests drive a TSession through a host that records its messages, checking how RestoreSettings
 * reads the application's settings file and how StoreSettings writes it back. The file tests cover
 * defaults, values outside a list of choices, first-run marking, the older file place, and the
 * order in which the host's own settings land among the session's keys. Other tests cover how
 * recognition languages are joined, how transactions of like accounts are merged, and what SaveCSV
 * reports for each target. Most tests build a TTempHome first so the storage points into a fresh
 * configuration folder, and they restore a session before reading or storing through it.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include "model/locale_info.h"
#include "model/parsed_account.h"
#include "shell/session.h"
#include "shell/storage.h"
#include "temp_home.h"

namespace {

// Messages and information go into one list without telling them apart, so a test can assert that
// nothing was shown or compare the exact texts.
class TRecordingHost : public ISessionHost {
 public:
  void ShowMessage(const QString& text) override { Messages.append(text); }
  void ShowInformation(const QString& text) override { Messages.append(text); }
  QStringList Messages;
};

// A host with settings of its own, as the window has its frame and table heights.
class TOwnSettingsHost : public TRecordingHost {
 public:
  // Restored starts at -2 and becomes -1 when the method runs but nothing is stored, so a test can
  // tell "never asked" from "asked, nothing found".
  void RestoreOwnSettings(const TStorage& storage) override {
    Restored = storage.ReadInteger("formwidth", -1);
  }
  // Each kind of own setting writes its own key, so the ordering test can find in the file where
  // the frame call and the heights call happened during the close.
  void StoreOwnSettings(TStorage& storage, TOwnSettings which) override {
    if (which == TOwnSettings::Frame)
      storage.WriteInteger("formwidth", 800);
    else
      storage.WriteInteger("PayeeMapping.height", 200);
  }
  int Restored = -2;
};

// The maker's subfolder is created first because AppIni lies in it and opening the file does not
// create folders; the ASSERT_TRUE returns from this helper only, not from the calling test.
void WriteAppIni(const TTempHome& home, const QByteArray& text) {
  QDir().mkpath(home.Config() + "/Quillbrook");
  QFile f(home.AppIni());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

TEST(SessionSettingsTest, FirstStartMarksInstalledOnce) {
  TTempHome home;
  TRecordingHost host;
  // The installed value is a day count from 1899-12-30, so today's date gives today's count;
  // 2024-01-01, for example, gives 45292.
  const QString today = QString::number(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
  {
    TSession session(&host);
    session.RestoreSettings("English", false);
    EXPECT_TRUE(session.FirstTimeRun());
    EXPECT_EQ(AppStorage().ReadString("installed", ""), today);
    EXPECT_TRUE(QFileInfo(home.AppIni()).isFile());
  }
  // Overwriting the value the first start wrote shows that a later start finds the key, no longer
  // counts as first, and leaves the stored day untouched.
  AppStorage().WriteString("installed", "40000");
  TSession again(&host);
  again.RestoreSettings("English", false);
  EXPECT_FALSE(again.FirstTimeRun());
  EXPECT_EQ(AppStorage().ReadString("installed", ""), "40000");
  EXPECT_TRUE(host.Messages.isEmpty());
}

// "Open Mapping Folder" shows the folder of the file the tables are stored in: the maker's
// subfolder, or the configuration folder itself where an old settings file lies directly in it.
TEST(SessionSettingsTest, MappingFolderHoldsTheFileTheTablesAreStoredIn) {
  // Each pass gets its own home; in the old-place pass, a settings file lying directly in the
  // configuration folder keeps the storage there instead of in the maker's subfolder.
  for (const bool oldPlace : {false, true}) {
    SCOPED_TRACE(oldPlace ? "old place" : "maker's subfolder");
    TTempHome home;
    const QString folder = oldPlace ? home.Config() + "/" : home.Config() + "/Quillbrook/";
    if (oldPlace) {
      QDir().mkpath(folder);
      QFile old(folder + "Fennolix.ini");
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("[main]\n");
    }
    TRecordingHost host;
    TSession session(&host);
    session.RestoreSettings("English", false);
    TMappingTables mapping;
    mapping.Payee = {{"AMAZON*", "Amazon"}};
    session.SetMapping(mapping);
    session.StoreSettings();
    // The folder ends with a slash, so the file name is appended to it directly.
    EXPECT_EQ(session.MappingFolder(), folder);
    QFile ini(session.MappingFolder() + "Fennolix.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("AMAZON*=Amazon"));
  }
}

TEST(SessionSettingsTest, DefaultsWhenNothingIsStored) {
  TTempHome home;
  TRecordingHost host;
  TSession session(&host);
  // With nothing stored, the language comes from the argument and the year is the current one; the
  // other values are the first or fixed choices asserted below.
  session.RestoreSettings("Deutsch", true);
  EXPECT_EQ(session.Language(), "Deutsch");
  EXPECT_EQ(session.InputDateFormat(), "M/D/Y");
  EXPECT_EQ(session.PDFLibrary(), "Poppler");
  EXPECT_EQ(session.TextRecognition(), "Automatic");
  EXPECT_EQ(session.ShowDates(), "MM/DD/YYYY");
  EXPECT_EQ(session.OutputDateFormat(), "YYYY-MM-DD");
  EXPECT_TRUE(session.DuplicatePayeeMemo());
  EXPECT_FALSE(session.SwitchPayeeMemo());
  EXPECT_FALSE(session.OpenAfterSave());
  EXPECT_EQ(session.Year(), QDate::currentDate().year());
  EXPECT_TRUE(session.Mapping().Payee.isEmpty());
  EXPECT_TRUE(session.LoadPath().isEmpty());
}

// Stored values that match no choice fall back to index 0, and a load path naming no existing file
// is dropped instead of kept.
TEST(SessionSettingsTest, UnknownStoredValuesSelectTheFirstItem) {
  TTempHome home;
  WriteAppIni(home,
              "[main]\ninputdateformat=D-M-Y\npdflib=Foxit\nshowdates=YYYY.MM.DD\n"
              "loadpath=/no/such/file.qif\ninstalled=45000\n");
  TRecordingHost host;
  TSession session(&host);
  session.RestoreSettings("English", false);
  EXPECT_EQ(session.InputDateFormatIndex(), 0);
  EXPECT_EQ(session.PDFLibraryIndex(), 0);
  EXPECT_EQ(session.ShowDatesIndex(), 0);
  EXPECT_TRUE(session.LoadPath().isEmpty());  // names no existing file
}

// No home and no restore are needed: only SetLanguage and SetOcrLanguages feed the result. English
// always comes first, then the interface language's data, then the chosen ones lowercased without
// repeats; for "de" with "fra+DEU", deu comes from the language, DEU is already there, and fra is
// appended, giving eng+deu+fra.
TEST(SessionSettingsTest, TextRecognitionReadsEnglishTheInterfaceLanguageAndTheChosenOnes) {
  TRecordingHost host;
  TSession session(&host);
  const struct {
    const char* language;
    const char* chosen;
    const char* read;
  } cases[] = {
      {"en", "", "eng"},
      {"de", "", "eng+deu"},
      {"Deutsch", "", "eng+deu"},  // a stored language name
      {"pt-br", "", "eng+por"},
      {"fi", "", "eng"},  // no data for it: English alone
      {"de", "fra+DEU", "eng+deu+fra"},
  };
  for (const auto& c : cases) {
    session.SetLanguage(c.language);
    session.SetOcrLanguages(c.chosen);
    EXPECT_EQ(session.RecognitionLanguages(), c.read) << c.language << " " << c.chosen;
  }
}

// The keys are read as the corpus scripts write them, and the stored output format is used as is.
TEST(SessionSettingsTest, ReadsTheFileOfTheCorpusScripts) {
  TTempHome home;
  WriteAppIni(home,
              "[main]\ncsvtarget=Regular CSV\ncsvoutpudateformat=DD.MM.YYYY\n"
              "inputdateformat=D/M/Y\npdflib=MuPDF\n");
  TRecordingHost host;
  TSession session(&host);
  session.RestoreSettings("English", false);
  EXPECT_EQ(session.InputDateFormat(), "D/M/Y");
  EXPECT_EQ(session.PDFLibrary(), "MuPDF");
  EXPECT_EQ(session.OutputDateFormat(), "DD.MM.YYYY");
}

// The input file is created because a stored load path naming no existing file is dropped on
// restore. The indexes read back as names: input format 2 is "Y/M/D", PDF library 1 is "MuPDF",
// recognition 2 is "Never", and shown dates 3 is "DD.MM.YYYY".
TEST(SessionSettingsTest, StoredSettingsRoundTrip) {
  TTempHome home;
  TRecordingHost host;
  const QString input = home.Path() + "/statement.qif";
  QFile(input).open(QIODevice::WriteOnly);
  {
    TSession session(&host);
    session.RestoreSettings("English", true);
    session.SetFileName(input);
    session.SetSavePath(input);
    session.SetInputDateFormatIndex(2);
    session.SetPDFLibraryIndex(1);
    session.SetTextRecognitionIndex(2);
    session.SetOcrLanguages("fra+spa");
    session.SetShowDates(3);
    session.SetDuplicatePayeeMemo(false);
    session.SetOpenAfterSave(true);
    session.SetOutputDateFormat("DD/MM/YYYY");
    // The three tables are payee, payee category and category; the entries with an empty side are
    // not kept, so the category table comes back empty and no categorymapping key is written.
    session.SetMapping(
        {{{"AMAZON*", "Amazon"}, {"half", ""}}, {{"*MKT*", "Shopping"}}, {{"", "x"}}});
    session.StoreSettings();
  }
  TSession session(&host);
  session.RestoreSettings("English", true);
  EXPECT_EQ(session.LoadPath(), input);
  EXPECT_EQ(session.SavePath(), input);
  EXPECT_EQ(session.InputDateFormat(), "Y/M/D");
  EXPECT_EQ(session.PDFLibrary(), "MuPDF");
  EXPECT_EQ(session.TextRecognition(), "Never");
  EXPECT_EQ(session.OcrLanguages(), "fra+spa");
  EXPECT_EQ(session.ShowDates(), "DD.MM.YYYY");
  EXPECT_FALSE(session.DuplicatePayeeMemo());
  EXPECT_TRUE(session.OpenAfterSave());
  EXPECT_EQ(session.OutputDateFormat(), "DD/MM/YYYY");
  EXPECT_EQ(session.Mapping().Payee, (TMappingTable{{"AMAZON*", "Amazon"}}));
  EXPECT_EQ(session.Mapping().PayeeCategory, (TMappingTable{{"*MKT*", "Shopping"}}));
  EXPECT_TRUE(session.Mapping().Category.isEmpty());
  EXPECT_FALSE(AppStorage().ValueStored("categorymapping"));
}

// The host's own settings are read only when RestoreSettings gets true; the quiet host keeps its
// -2 because its method is never called.
TEST(SessionSettingsTest, HostSettingsAreWrittenAtTheirPlacesAndReadOnlyWhenInteractive) {
  TTempHome home;
  TOwnSettingsHost host;
  {
    TSession session(&host);
    session.RestoreSettings("English", true);
    EXPECT_EQ(host.Restored, -1);
    session.SetMapping({{{"AMAZON*", "Amazon"}}, {}, {}});
    session.StoreSettings();
  }
  QFile ini(home.AppIni());
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray text = ini.readAll();
  // A new file keeps the order of the close: the frame after the input choices, the heights after
  // the mapping tables, the shown dates last.
  const QList<QByteArray> keys = {"pdflib=", "formwidth=800",
                                  "payeemapping=", "PayeeMapping.height=200", "showdates="};
  // Each key must be present and must come after the previous one, giving the order pdflib, frame
  // width, payee table, table height, shown dates.
  for (qsizetype i = 0; i < keys.size(); ++i) {
    EXPECT_GE(text.indexOf(keys[i]), 0) << keys[i].constData();
    if (i > 0) {
      EXPECT_LT(text.indexOf(keys[i - 1]), text.indexOf(keys[i])) << keys[i].constData();
    }
  }

  TSession session(&host);
  session.RestoreSettings("English", true);
  EXPECT_EQ(host.Restored, 800);
  TOwnSettingsHost quietHost;
  TSession quiet(&quietHost);
  quiet.RestoreSettings("English", false);
  EXPECT_EQ(quietHost.Restored, -2);
}

// Accounts a and b differ only in the case of their name and share ID 1234, so b's transactions t2
// and t4 move to a, giving a three; c has another ID and keeps t3. The null callback adds nothing,
// so four transactions are listed.
TEST(SessionTest, MergesAccountsWithTheSameLabel) {
  TRecordingHost host;
  {
    TSession session(&host);
    auto* a = new TParsedAccount("a.ofx");
    a->AccountName = "Checking";
    a->AccountID = "1234";
    auto* b = new TParsedAccount("b.ofx");
    b->AccountName = "CHECKING";
    b->AccountID = "1234";
    auto* c = new TParsedAccount("b.ofx");
    c->AccountID = "999";
    auto* t1 = new TParsedTransaction(a);
    auto* t2 = new TParsedTransaction(b);
    auto* t3 = new TParsedTransaction(c);
    auto* t4 = new TParsedTransaction(b);
    for (auto* t : {t1, t2, t3, t4}) session.AddTransactionCallback(t);
    session.AddTransactionCallback(nullptr);
    ASSERT_EQ(session.Transactions().size(), 4);
    session.MergeAccounts();
    EXPECT_EQ(t2->Account(), a);
    EXPECT_EQ(t4->Account(), a);
    EXPECT_EQ(t3->Account(), c);
    EXPECT_EQ(a->Transactions().size(), 3);
    EXPECT_FALSE(b->HasTransactions());
  }
  // The accounts made with new are not deleted in the test body; DestroyAll runs once the
  // session's scope has ended.
  TAccountRegistry::DestroyAll();
}

}  // namespace

namespace {

// The day-first locale stays in place for the whole loop. A stored target that is not in the list,
// like no stored target at all, gives Regular CSV with YYYY-MM-DD.
TEST(SessionSettingsTest, StoredTargetAndItsDateFormat) {
  TFixedLocaleInfo dayFirst;
  dayFirst.shortDateFormat = "dd.MM.yyyy";
  TScopedLocaleInfo locale(&dayFirst);
  TRecordingHost host;
  const struct {
    QByteArray stored;
    QString target, dateFormat;
  } cases[] = {
      {"csvtarget=Lotus 1-2-3\n", "Regular CSV", "YYYY-MM-DD"},
      {"", "Regular CSV", "YYYY-MM-DD"},
      // Choosing the target adjusts the format; a stored format overrides the adjustment.
      {"csvtarget=CSV Xero\n", "CSV Xero", "DD/MM/YYYY"},
      {"csvtarget=Quicken Mac (CSV Mint)\n", "Quicken Mac (CSV Mint)", "MM/DD/YYYY"},
      {"csvtarget=POSH\ncsvoutpudateformat=YYYY/MM/DD\n", "POSH", "YYYY/MM/DD"},
  };
  for (const auto& c : cases) {
    TTempHome home;
    WriteAppIni(home, "[main]\n" + c.stored);
    TSession session(&host);
    session.RestoreSettings("English", false);
    // The list of targets holds eleven entries whatever is stored.
    EXPECT_EQ(session.Targets().size(), 11);
    EXPECT_EQ(session.Target(), c.target) << c.stored.constData();
    EXPECT_EQ(session.OutputDateFormat(), c.dateFormat) << c.stored.constData();
  }
}

TEST(SessionConvertTest, SaveReportsByTarget) {
  TTempHome home;
  TRecordingHost host;
  TSession session(&host);
  session.RestoreSettings("English", false);
  TParsedTransaction t;
  // The date is a day count in the same scheme as the installed value.
  t.SetDate(45355);
  t.SetAmount(-12.5);
  const QList<TParsedTransaction*> list{&t};

  session.SelectTarget(session.Targets().indexOf("XLSX Excel"));
  const QString book = home.Path() + "/out.xlsx";
  EXPECT_TRUE(session.SaveCSV(list, book));
  EXPECT_TRUE(host.Messages.isEmpty());
  QFile f(book);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // An XLSX workbook is a zip archive, and zip archives begin with the bytes "PK".
  EXPECT_EQ(f.read(2), "PK");  // a real workbook, not text

  session.SelectTarget(session.Targets().indexOf("CSV Xero"));
  EXPECT_TRUE(session.SaveCSV(list, home.Path() + "/xero.csv"));
  EXPECT_EQ(host.Messages, QStringList({"Open Xero and import the CSV file."}));

  host.Messages.clear();
  // A missing folder makes the save fail with one message; the import instructions appear only
  // after a save that succeeds.
  EXPECT_FALSE(session.SaveCSV(list, home.Path() + "/no/such/folder/xero.csv"));
  ASSERT_EQ(host.Messages.size(), 1);  // the system's reason, and no import instructions
  EXPECT_FALSE(host.Messages[0].contains("Xero"));

  host.Messages.clear();
  session.SelectTarget(session.Targets().indexOf("XLS Excel"));
  EXPECT_FALSE(session.SaveCSV(list, home.Path() + "/no/such/folder/out.xls"));
  // A workbook, too, is reported with the system's reason.
  ASSERT_EQ(host.Messages.size(), 1);
  // The message quotes the file name and then gives the system's reason.
  EXPECT_TRUE(host.Messages[0].contains("out.xls\". No such file or directory"))
      << host.Messages[0].toStdString();
}

}  // namespace
