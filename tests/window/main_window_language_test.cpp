// The window in another language: the Language menu, a switch while the program runs, the
// stored choice and the toolkit's own texts.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

#include "i18n/orbelin_translator.h"
#include "i18n/toolkit_translation.h"
#include "output/parsed_transaction_view.h"
#include "shell/hint_helper.h"
#include "window_fixture.h"

namespace {

const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

class MainWindowLanguage : public ::testing::Test {
 protected:
  void SetUp() override {
    // As at start-up, the grid's titles are fixed before any switch.
    TParsedTransactionView::Header();
    Translator().SetLanguage("en");
  }
  void TearDown() override {
    Translator().SetLanguage("default");
    THintHelper::ResetTexts();
    TToolkitTranslation::Apply("default");
  }

  // Opens the Language menu and returns its language entries by code.
  static QMap<QString, QAction*> OpenLanguageMenu(TfmMain& window) {
    emit window.mnLanguage->aboutToShow();
    QMap<QString, QAction*> entries;
    for (QAction* a : window.mnLanguage->actions())
      if (!a->data().toString().isEmpty()) entries.insert(a->data().toString(), a);
    return entries;
  }

  TTempHome home;
  TDialogLog log;
};

TEST_F(MainWindowLanguage, SwitchingToGermanAtRunTimeChangesMenusAndControls) {
  TfmMain window({}, log.Dialogs());
  EXPECT_EQ(Unmarked(window.mnSave->text()), "Convert...");  // the English file's text, not the built-in one
  const QStringList titles = TParsedTransactionView::Header();

  QMap<QString, QAction*> entries = OpenLanguageMenu(window);
  EXPECT_EQ(entries.keys(),
            (QStringList{"de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"}));
  EXPECT_TRUE(entries.value("en")->isChecked());
  EXPECT_FALSE(entries.value("de")->isChecked());
  EXPECT_FALSE(window.mnSubmitTranslation->isEnabled());  // nothing of the user's own on disk

  entries.value("de")->trigger();
  EXPECT_EQ(Unmarked(window.mnFile->title()), "Datei");
  EXPECT_EQ(Unmarked(window.mnSave->text()), "Konvertieren...");
  EXPECT_EQ(Unmarked(window.mnLanguage->title()), "Sprache");
  EXPECT_EQ(window.btReadFile->text(), "Durchsuchen");
  EXPECT_EQ(window.btSave->text(), "Konvertieren");
  EXPECT_EQ(window.ckOpenAfterSave->text(), "Nach der Konvertierung öffnen");
  EXPECT_EQ(window.laInputDateFormat->text(), "Datumsreihenfolge:");
  EXPECT_EQ(window.rgCSVTarget->title(), "Ziel");
  EXPECT_EQ(window.laOutputDateFormat->text(), "Datumsformat:");
  EXPECT_EQ(window.laPDFLibrary->text(), "PDF-Bibliothek:");
  EXPECT_EQ(window.laShowDates->text(), "Datumsanzeige:");
  EXPECT_EQ(window.pcMain->tabText(window.pcMain->indexOf(window.tsSource)), "Quelle");
  EXPECT_TRUE(window.pcMain->tabText(0).startsWith("Umsätze"));
  EXPECT_TRUE(THintHelper::DefaultHint().startsWith("Fahren Sie mit der Maus"));
  EXPECT_EQ(window.laHelpHint->text(), THintHelper::DefaultHint());
  // The toolkit's buttons and dialogs follow; the grid's titles wait for a restart.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  EXPECT_EQ(TParsedTransactionView::Header(), titles);

  // The choice is stored, checked in the menu, and in force at the next start.
  EXPECT_EQ(AppStorage().ReadString("language", QString()), "de");
  entries = OpenLanguageMenu(window);
  EXPECT_TRUE(entries.value("de")->isChecked());
  EXPECT_FALSE(entries.value("en")->isChecked());
  window.close();
  Translator().SetLanguage("en");
  TfmMain restarted({}, log.Dialogs());
  EXPECT_EQ(Translator().Language(), "de");
  EXPECT_EQ(Unmarked(restarted.mnExit->text()), "Beenden");
}

TEST_F(MainWindowLanguage, TranslationInMakersFolderWinsAndCanBeSubmitted) {
  TfmMain window({}, log.Dialogs());
  QFile own(CompanyStorage().StorageFolder() + "de.lng");
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.write("[TfmMain]\n10003 = Suchen...\n");
  own.close();

  OpenLanguageMenu(window).value("de")->trigger();
  EXPECT_EQ(window.btReadFile->text(), "Suchen...");
  OpenLanguageMenu(window);
  EXPECT_TRUE(window.mnSubmitTranslation->isEnabled());
}

// A window text whose key no language file carries stays English in every language.
TEST_F(MainWindowLanguage, EveryWindowKeyIsInEveryCarriedLanguageFile) {
  const QList<int> keys = TfmMain::TextKeys();
  ASSERT_FALSE(keys.isEmpty());
  for (const QString& code :
       QStringList{"de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"}) {
    QStringList lines;
    ASSERT_TRUE(Translator().GetLanguageFile(code, lines)) << code.toStdString();
    QSet<int> carried;
    for (const QString& line : TOrbelinTranslator::SplitSections(lines).value("TfmMain")) {
      TTranslateEntry entry;
      if (TOrbelinTranslator::ParseEntry(line, entry) && !entry.Text.isEmpty())
        carried.insert(entry.Key);
    }
    for (int key : keys) EXPECT_TRUE(carried.contains(key)) << code.toStdString() << " lacks " << key;
  }
}

}  // namespace
