// The window without a mouse and on small screens: shortcuts, menu letters in every language, Tab
// leaving the grid, the double click that changes money only on money cells, where the window
// opens.
#include <QAction>
#include <QScrollArea>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTableView>
#include <QTest>

#include "i18n/orbelin_translator.h"
#include "i18n/toolkit_translation.h"
#include "model/parsed_transaction.h"
#include "output/parsed_transaction_view.h"
#include "shell/hint_helper.h"
#include "window/mnemonics.h"
#include "window/transaction_grid_model.h"
#include "window/window_geometry.h"
#include "window_fixture.h"

namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

class MainWindowKeyboard : public ::testing::Test {
 protected:
  void TearDown() override {
    Translator().SetLanguage("default");
    THintHelper::ResetTexts();
    TToolkitTranslation::Apply("default");
  }
  TTempHome home;
  TDialogLog log;
};

TEST(Mnemonics, EachTextOfAMenuGetsALetterNoOtherHas) {
  struct TCase {
    QStringList texts, expected;
  } cases[] = {
      {{"File", "Edit", "Language", "Help"}, {"&File", "&Edit", "&Language", "&Help"}},
      // A taken first letter moves to the next word's, then to any free letter.
      {{"Save", "Save As", "Settings"}, {"&Save", "Save &As", "S&ettings"}},
      // A text's own letter is kept and reserved, wherever it stands; "&&" is an ampersand.
      {{"Options", "&Open", "Tom && Jerry"}, {"O&ptions", "&Open", "&Tom && Jerry"}},
      // Letters beyond ASCII, taken whatever their case.
      {{"Über", "über alles", "Ändern"}, {"&Über", "über &alles", "&Ändern"}},
      // Nothing to mark: no letter at all, or every letter taken.
      {{"...", "", "ab", "ba", "AB"}, {"...", "", "&ab", "&ba", "AB"}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(WithMnemonics(c.texts), c.expected) << c.texts.join('|').toStdString();
}

// Alt and a letter reach every entry of every menu, whatever the interface language.
TEST_F(MainWindowKeyboard, EveryMenuEntryHasItsOwnLetterInEveryLanguage) {
  TfmMain window({}, log.Dialogs());
  for (const QString& code :
       QStringList{"de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"}) {
    Translator().SetLanguage(code);
    emit window.mnLanguage->aboutToShow();
    QList<QList<QAction*>> menus = {window.menuBar()->actions()};
    for (QAction* title : window.menuBar()->actions())
      if (title->menu()) menus << title->menu()->actions();
    for (const QList<QAction*>& actions : menus) {
      QSet<QChar> letters;
      for (const QAction* a : actions) {
        if (a->isSeparator()) continue;
        const QString text = a->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        ASSERT_TRUE(at >= 0 && at + 1 < text.size())
            << code.toStdString() << ": no letter in " << text.toStdString();
        EXPECT_FALSE(letters.contains(text[at + 1].toLower()))
            << code.toStdString() << ": letter of " << text.toStdString() << " taken twice";
        letters.insert(text[at + 1].toLower());
      }
    }
  }
}

TEST_F(MainWindowKeyboard, ShortcutsOpenConvertAndHelp) {
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const qsizetype opens = log.OpenStarts.size();
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(log.OpenStarts.size(), opens + 1) << "Ctrl+O";
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(log.SaveStarts.size(), 1) << "Ctrl+S";
  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_EQ(log.OpenedUrls.size(), 1) << "F1";
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window.isVisible()) << "Ctrl+Q";
}

TEST_F(MainWindowKeyboard, TabLeavesTheGrid) {
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.lvImport->setFocus();
  window.lvImport->setCurrentIndex(window.lvImport->model()->index(0, 1));
  ASSERT_TRUE(window.lvImport->hasFocus());
  QTest::keyClick(window.lvImport, Qt::Key_Tab);
  EXPECT_FALSE(window.lvImport->hasFocus());
}

// The double click that negates is meant for money; on a payee it must leave the amount alone.
TEST_F(MainWindowKeyboard, DoubleClickNegatesOnlyOnAMoneyCell) {
  TfmMain window({Example("checking.qif")}, log.Dialogs());
  const TParsedTransaction* t = window.Session().Rows().at(0).Transaction;
  const double amount = t->Amount();
  ASSERT_NE(amount, 0);
  QAbstractItemModel* model = window.lvImport->model();
  const int payee = int(TParsedTransactionView::Header().indexOf("Name (Payee/r)"));
  for (int column : {1, payee, 0}) {
    emit window.lvImport->doubleClicked(model->index(0, column));
    EXPECT_EQ(t->Amount(), amount) << "column " << column;
  }
  for (int column : {TParsedTransactionView::AmountColumn, TParsedTransactionView::DepositColumn,
                     TParsedTransactionView::WithdrawalColumn}) {
    const double before = t->Amount();
    emit window.lvImport->doubleClicked(model->index(0, column));
    EXPECT_EQ(t->Amount(), -before) << "column " << column;
  }
}

TEST(WindowGeometry, OpensWhollyOnTheScreen) {
  const QSize design(756, 491);
  struct TCase {
    const char* what;
    QRect stored, available, expected;
  } cases[] = {
      {"no stored frame: the design size centred", QRect(), QRect(0, 0, 1280, 900),
       QRect(262, 204, 756, 491)},
      {"a stored frame that fits is kept", QRect(10, 20, 1000, 700), QRect(0, 0, 1280, 900),
       QRect(10, 20, 1000, 700)},
      // A larger scale factor halves the free area: the old frame no longer fits.
      {"a stored frame beyond the screen", QRect(10, 20, 1000, 700), QRect(0, 0, 640, 450),
       QRect(0, 0, 640, 450)},
      {"a screen smaller than the design", QRect(), QRect(0, 0, 640, 450), QRect(0, 0, 640, 450)},
      {"a panel takes the top of the screen", QRect(), QRect(0, 32, 800, 568),
       QRect(22, 70, 756, 491)},
      {"a frame left on an unplugged screen", QRect(1900, 100, 800, 600), QRect(0, 0, 1280, 900),
       QRect(262, 204, 756, 491)},
  };
  for (const TCase& c : cases) {
    const QRect got = OpeningGeometry(c.stored, design, c.available);
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_TRUE(c.available.contains(got)) << c.what;
  }
}

// An 800 x 600 screen holds the whole window in every language, menus and title bar included.
TEST_F(MainWindowKeyboard, FitsAnEightHundredBySixHundredScreenInEveryLanguage) {
  for (const QString& code :
       QStringList{"de", "en", "en-ca", "es", "fr", "it", "pl", "pt", "ru", "uk"}) {
    Translator().SetLanguage(code);
    TfmMain window({Example("checking.qif")}, log.Dialogs());
    window.show();
    QCoreApplication::processEvents();
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    EXPECT_LE(least.width(), 800) << code.toStdString();
    EXPECT_LE(least.height(), 600 - 40) << code.toStdString();  // a title bar's room
  }
}

// Longer captions after a switch get their room when the window has it, instead of being cut.
TEST_F(MainWindowKeyboard, ALanguageSwitchGivesTheRightColumnItsNewWidth) {
  TfmMain window({}, log.Dialogs());
  window.resize(1600, 700);
  window.show();
  QCoreApplication::processEvents();
  Translator().SetLanguage("de");
  QCoreApplication::processEvents();
  auto* right = window.findChild<QScrollArea*>("sbRight");
  ASSERT_NE(right, nullptr);
  EXPECT_GE(right->viewport()->width(), right->widget()->sizeHint().width());
}

}  // namespace
