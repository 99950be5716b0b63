/*
 * These tests cover the self-translation dialog and the translation sender. Each translator
 * searches a program folder plus a company folder put in front of it, and saves go to that front
 * folder when it can be written. The dialog loads the chosen language into a table whose rows are
 * keyed by vertical header. Save writes the file and then asks whether to send it; a yes posts it
 * as a multipart form to a local form server. All prompts are lambdas that log their texts and
 * give canned answers, so the tests read exactly what the user was told, asked or offered.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>

#include "form_server.h"
#include "i18n/orbelin_translator.h"
#include "i18n/translation_sender.h"
#include "window/self_translate_dialog.h"
#include "window_fixture.h"

namespace {

// The same one-application environment is used as in the other window tests.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

// An unreadable file gives an empty array, so comparisons fail instead of throwing.
QByteArray ReadAll(const QString& fileName) {
  QFile f(fileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SelfTranslateTest : public ::testing::Test {
 protected:
  // A translator for a user with the given locale, writing into companyDir.
  TOrbelinTranslator& MakeTranslator(const char* locale) {
    // Each call replaces the previous translator. The company folder is added in front, so it is
    // consulted and written before the program folder.
    FTranslator = std::make_unique<TOrbelinTranslator>("Fennolix", QLocale(QString::fromLatin1(locale)));
    FTranslator->AddPath(programDir.path());
    FTranslator->AddPathInFront(companyDir.path());
    return *FTranslator;
  }

  // Inform and Ask log their texts, and Ask returns sendAnswer. SaveFileName logs "title |
  // proposed" and returns saveAs, where an empty value stands for cancel. The lambdas capture the
  // fixture, so dialogs must not outlive it.
  TSelfTranslatePrompts Prompts() {
    TSelfTranslatePrompts p;
    p.Inform = [this](QWidget*, const QString& text) { informed << text; };
    p.Ask = [this](QWidget*, const QString& question) {
      asked << question;
      return sendAnswer;
    };
    p.SaveFileName = [this](QWidget*, const QString& title, const QString& proposed, const QString&) {
      saveTitles << title + " | " + proposed;
      return saveAs;
    };
    return p;
  }

  // The contact points at a loopback http address on the given port. Port 1 is used where Ask
  // answers no, so no request is made.
  TTranslationContact Contact(quint16 port) const {
    return {QUrl(QStringLiteral("http://127.0.0.1:%1/lib/translate.php").arg(port)),
            "support@quillbrook.example", "Fennolix", "9.8.7.6"};
  }

  // Section lines may lack a header item, hence the null check. The function returns -1 when the
  // key is absent.
  static int RowOfKey(const QTableWidget* table, const QString& key) {
    for (int row = 0; row < table->rowCount(); ++row)
      if (table->verticalHeaderItem(row) && table->verticalHeaderItem(row)->text() == key) return row;
    return -1;
  }

  // otherDir is the save-as target when the front folder cannot be written.
  QTemporaryDir programDir, companyDir, otherDir;
  std::unique_ptr<TOrbelinTranslator> FTranslator;
  QStringList informed, asked, saveTitles;
  bool sendAnswer = false;
  QString saveAs;
};

TEST_F(SelfTranslateTest, EditsExistingTranslationAndSavesItToFirstFolder) {
  TOrbelinTranslator& translator = MakeTranslator("en_US");
  translator.SetLanguage("de");
  TfmSelfTranslate dialog(translator, Contact(1), Prompts());
  // The user's locale is English, so German counts as editing an existing translation.
  EXPECT_TRUE(dialog.EditMode());  // German is not the user's own language
  EXPECT_EQ(dialog.ChosenLanguage(), "de");
  EXPECT_EQ(dialog.windowTitle(), "Übersetzen Sie selbst! (Vielen Dank im Voraus!)");
  EXPECT_EQ(dialog.size(), QSize(591, 421));

  dialog.Load();
  QTableWidget* table = dialog.Table();
  EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Übersetzung");
  ASSERT_GT(table->rowCount(), 80);
  // The first row is the section line; neither of its cells can be edited.
  EXPECT_EQ(table->item(0, 0)->text(), "[TfmMain]");
  // Section rows are read-only in both columns, while key rows allow edits only in the translation
  // column.
  EXPECT_FALSE(table->item(0, 1)->flags() & Qt::ItemIsEditable);
  const int row = RowOfKey(table, "10003");
  ASSERT_GE(row, 0);
  EXPECT_EQ(table->item(row, 0)->text(), "Browse");
  EXPECT_FALSE(table->item(row, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(table->item(row, 1)->text(), "Durchsuchen");
  EXPECT_TRUE(table->item(row, 1)->flags() & Qt::ItemIsEditable);
  // A key of the dialog's own section shows the English text of that section.
  EXPECT_EQ(table->item(RowOfKey(table, "32005"), 0)->text(), "Load");

  table->item(row, 1)->setText("Öffnen");
  ASSERT_TRUE(dialog.Save());
  // Save asks once whether to send. With sendAnswer false nothing is sent, and no information
  // message appears.
  EXPECT_EQ(asked.size(), 1);
  EXPECT_TRUE(informed.isEmpty());
  EXPECT_EQ(translator.GetFileName("de"), companyDir.filePath("de.lng"));
  EXPECT_EQ(translator.GetTranslationType("de"), 0);

  // The saved file reads back whole: the edit, and every other entry as it was.
  QStringList saved, carried;
  ASSERT_TRUE(translator.GetLanguageFile("de", saved));
  // Removing the saved copy makes the translator fall back to the German file it found before, so
  // the two reads compare the saved file with its source line by line.
  QFile::remove(companyDir.filePath("de.lng"));
  ASSERT_TRUE(translator.GetLanguageFile("de", carried));
  // Blank lines are dropped from both lists before comparing, so only entries and section lines
  // are matched.
  carried.removeAll(QString());
  saved.removeAll(QString());
  ASSERT_EQ(saved.size(), carried.size());
  for (int i = 0; i < saved.size(); ++i)
    if (!carried[i].startsWith("10003 ")) {
      EXPECT_EQ(saved[i], carried[i]);
    }
  EXPECT_TRUE(saved.contains("10003 = Öffnen"));
}

TEST_F(SelfTranslateTest, NewTranslationStartsFromEnglish) {
  TOrbelinTranslator& translator = MakeTranslator("nl_NL");
  translator.SetLanguage(translator.GetDefaultAvailableLanguage());
  TfmSelfTranslate dialog(translator, Contact(1), Prompts());
  EXPECT_FALSE(dialog.EditMode());
  // A Dutch locale proposes "nl-nl"; selecting plain "nl" is what gets saved.
  EXPECT_EQ(dialog.ChosenLanguage(), "nl-nl");
  ASSERT_TRUE(dialog.SelectLanguage("nl"));

  dialog.Load();
  const int row = RowOfKey(dialog.Table(), "10031");
  ASSERT_GE(row, 0);
  EXPECT_EQ(dialog.Table()->item(row, 0)->text(), "Convert...");
  // A language with no file starts with the English text in both columns.
  EXPECT_EQ(dialog.Table()->item(row, 1)->text(), "Convert...");
  dialog.Table()->item(row, 1)->setText("Converteren...");
  ASSERT_TRUE(dialog.Save());

  EXPECT_EQ(translator.GetTranslationType("nl"), 0);
  translator.SetLanguage("nl");
  // Every entry of the English file, one of them changed.
  QStringList english;
  ASSERT_TRUE(translator.GetLanguageFile("en", english));
  // The new file holds as many TfmMain entries as the English file, so no entry was dropped.
  EXPECT_EQ(translator.GetTranslateStrings("TfmMain").size(),
            TOrbelinTranslator::SplitSections(english).value("TfmMain").size());
  bool found = false;
  for (const TTranslateEntry& e : translator.GetTranslateStrings("TfmMain"))
    if (e.Key == 10031) found = e.Text == "Converteren...";
  EXPECT_TRUE(found);
}

TEST_F(SelfTranslateTest, UnwritableFolderAsksForAnotherPlace) {
  TOrbelinTranslator& translator = MakeTranslator("en_US");
  // A file where the folder should be: nothing can be written below it.
  QFile blocker(companyDir.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  translator.AddPathInFront(blocker.fileName());
  translator.SetLanguage("en");

  {
    TfmSelfTranslate dialog(translator, Contact(1), Prompts());
    dialog.SelectLanguage("en");
    dialog.Load();
    saveAs.clear();  // the user cancels the save dialog
    // When the file cannot be written, Save informs the user and proposes the file name in a save
    // dialog. Cancelling makes Save return false without asking to send.
    EXPECT_FALSE(dialog.Save());
    EXPECT_EQ(informed, QStringList{"Could not save the language file. Please select another location"});
    EXPECT_EQ(saveTitles, QStringList{"Save the language file | en.lng"});
    EXPECT_TRUE(asked.isEmpty());
  }

  informed.clear();
  saveAs = otherDir.filePath("mine.lng");
  TfmSelfTranslate dialog(translator, Contact(1), Prompts());
  dialog.Load();
  EXPECT_TRUE(dialog.Save());
  EXPECT_EQ(informed.size(), 1);
  EXPECT_EQ(asked.size(), 1);
  // The saved file starts with the section line followed by the first entry.
  EXPECT_TRUE(ReadAll(saveAs).startsWith("[TfmMain]\n10003 = Browse\n"));
}

TEST_F(SelfTranslateTest, SavedTranslationIsSentAsForm) {
  TOrbelinTranslator& translator = MakeTranslator("en_US");
  translator.SetLanguage("en");
  TFormServer server("Thank you, we got it.");
  sendAnswer = true;
  TfmSelfTranslate dialog(translator, Contact(server.Port()), Prompts());
  ASSERT_TRUE(dialog.SelectLanguage("fr"));
  dialog.Load();
  ASSERT_TRUE(dialog.Save());

  EXPECT_TRUE(server.RequestLine().startsWith("POST /lib/translate.php ")) << server.RequestLine().data();
  const auto& parts = server.Parts();
  // The form carries exactly four parts, listed here in key order.
  EXPECT_EQ(parts.keys(), (QList<QByteArray>{"file", "language", "type", "version"}));
  EXPECT_EQ(parts.value("type").Body, "Fennolix");
  EXPECT_EQ(parts.value("version").Body, "9.8.7.6");
  EXPECT_EQ(parts.value("language").Body, "fr");
  EXPECT_TRUE(parts.value("file").Headers.contains("filename=\"fr.lng\""));
  // The posted file is byte for byte the file saved in the company folder.
  EXPECT_EQ(parts.value("file").Body, ReadAll(companyDir.filePath("fr.lng")));
  EXPECT_TRUE(parts.value("file").Body.contains("10036 = Langue"));
  // The server's reply body is shown to the user after a fixed prefix.
  EXPECT_EQ(informed, QStringList{"Received response:\nThank you, we got it."});
}

TEST_F(SelfTranslateTest, FailedSendingNamesSupportAddress) {
  TOrbelinTranslator& translator = MakeTranslator("en_US");
  translator.SetLanguage("en");
  sendAnswer = true;
  const QString expected = QStringLiteral(
      "The language file could not be sent. Please send it by e-mail to:\n"
      "support@quillbrook.example\n\n") + companyDir.filePath("en.lng");

  // The system picks a free port and the probe then closes it, so connecting there is refused.
  quint16 closedPort;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    closedPort = probe.serverPort();
  }  // nobody listens there any more
  TfmSelfTranslate down(translator, Contact(closedPort), Prompts());
  down.Load();
  // Save still returns true, because writing the file succeeded. Only the sending failed.
  ASSERT_TRUE(down.Save());
  EXPECT_EQ(informed, QStringList{expected});

  informed.clear();
  TFormServer refusing("Internal error", 500);
  TfmSelfTranslate failing(translator, Contact(refusing.Port()), Prompts());
  failing.Load();
  ASSERT_TRUE(failing.Save());
  // A refused connection and an HTTP 500 give the same message, which names the support address
  // and the saved file's path.
  EXPECT_EQ(informed, QStringList{expected});
}

TEST_F(SelfTranslateTest, SubmitSendsOnlyFilesOnDisk) {
  TOrbelinTranslator& translator = MakeTranslator("en_US");
  TFormServer server("ok");
  // A language with no file in either folder is not sent at all: nothing is posted and nothing is
  // shown.
  translator.SetLanguage("pl");  // carried only
  TfmSelfTranslate::SubmitTranslation(translator, Contact(server.Port()), nullptr, Prompts());
  EXPECT_TRUE(informed.isEmpty());
  EXPECT_TRUE(server.Parts().isEmpty());

  QFile f(companyDir.filePath("pl.lng"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[TfmMain]\n10003 = Przeglądaj pliki\n");
  f.close();
  TfmSelfTranslate::SubmitTranslation(translator, Contact(server.Port()), nullptr, Prompts());
  EXPECT_EQ(server.Parts().value("language").Body, "pl");
  // Once a file exists in the company folder, its exact bytes are posted with its language.
  EXPECT_EQ(server.Parts().value("file").Body, "[TfmMain]\n10003 = Przeglądaj pliki\n");
  EXPECT_EQ(informed, QStringList{"Received response:\nok"});
}

TEST(TranslationSenderTest, OnlyHttpsLeavesTheMachine) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://www.quillbrook.example/fennolix/lib/translate.php", true},
      {"http://www.quillbrook.example/fennolix/lib/translate.php", false},
      {"http://127.0.0.1:8080/lib/translate.php", true},
      {"http://[::1]:8080/lib/translate.php", true},
      {"http://localhost/lib/translate.php", true},
      {"ftp://www.quillbrook.example/translate", false},
      {"not a url", false},
  };
  // Https is allowed anywhere, while plain http is allowed only to loopback names and addresses.
  // Other schemes and unparsable text are refused.
  for (const auto& c : cases)
    EXPECT_EQ(TTranslationSender::IsAllowedAddress(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;

  QTemporaryDir dir;
  QFile f(dir.filePath("de.lng"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // A plain-http address that is not loopback makes Send fail with an error text.
  const TSendResult refused =
      TTranslationSender::Send({QUrl("http://www.quillbrook.example/lib/translate.php"), "Fennolix", "1", "de",
                                f.fileName()});
  EXPECT_FALSE(refused.Ok);
  EXPECT_FALSE(refused.Error.isEmpty());
}

}  // namespace
