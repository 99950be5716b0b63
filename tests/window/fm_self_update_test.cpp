/*
 * Tests the update offer dialog: its texts, size and link escaping, the Update Now flow that runs
 * a supplied download callback with progress, cancel and failure callbacks, the result codes, the
 * link-only layout when the program cannot be replaced, and registration with the translator. Each
 * test builds a dialog from the offer made by Offer and a callback; an empty callback serves tests
 * that never press Update Now. Callbacks reach the dialog through a pointer set after
 * construction, because the lambda is written before the dialog exists.
 */
#include "window/fm_self_update.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include "i18n/orbelin_translator.h"
#include "window_fixture.h"

namespace {

// Registers one application object for all tests in this binary, since the dialog's widgets need
// one.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

TUpdateOffer Offer(bool upgrade = true) {
  TUpdateOffer offer;
  offer.Version = "3.4.0.0";
  offer.Description = "Reads more banks";
  offer.LinkText = "https://downloads.example/fennolix/";
  // The angle brackets let ShowsTheOffer check that the address is escaped in the label's rich
  // text.
  offer.LinkAddress = "https://downloads.example/fennolix/?from=<app>";
  offer.Upgrade = upgrade;
  return offer;
}

TEST(SelfUpdateDialog, ShowsTheOffer) {
  TfmSelfUpdate dialog(Offer(), {});
  EXPECT_EQ(dialog.windowTitle(), "Auto Update");
  EXPECT_EQ(dialog.size(), QSize(388, 291));
  EXPECT_EQ(dialog.laVersion->text(), "New version 3.4.0.0 is available!");
  EXPECT_EQ(dialog.laDetails->text(), "Additional details:");
  EXPECT_EQ(dialog.meDescription->toPlainText(), "Reads more banks");
  EXPECT_TRUE(dialog.meDescription->isReadOnly());
  EXPECT_TRUE(dialog.laLink->text().contains("?from=&lt;app&gt;"));  // escaped, one link
  EXPECT_TRUE(dialog.laLink->openExternalLinks());
  EXPECT_EQ(dialog.btUpdate->text(), "Update Now");
  EXPECT_TRUE(dialog.btUpdate->isDefault());
  EXPECT_EQ(dialog.btLater->text(), "Later");
  EXPECT_TRUE(dialog.pbProgress->isHidden());
  EXPECT_TRUE(dialog.laCannotReplace->isHidden());
}

TEST(SelfUpdateDialog, LaterClosesTheDialog) {
  int calls = 0;
  // The callback counts its calls; Later must close without starting the download.
  TfmSelfUpdate dialog(Offer(), [&](auto&&...) { return ++calls, true; });
  dialog.btLater->click();
  EXPECT_EQ(dialog.result(), drLater);
  EXPECT_EQ(calls, 0);
}

TEST(SelfUpdateDialog, UpdateNowShowsProgressAndCloses) {
  struct TCase {
    bool Started;
    int Result;
  };
  // Two outcomes: a started update ends with drStarted, a failed one, after calling failure, with
  // drFailed.
  for (const TCase& c : {TCase{true, drStarted}, TCase{false, drFailed}}) {
    TfmSelfUpdate* shown = nullptr;
    bool enabledDuring = true, visibleBefore = true;
    TfmSelfUpdate dialog(Offer(), [&](const TProgressProc& progress, const TCancelProc& cancel,
                                      const TFailureProc& failure) {
      // Read inside the callback, so they show the button already disabled and the progress bar
      // not yet shown when the download begins.
      enabledDuring = shown->btUpdate->isEnabled();
      visibleBefore = !shown->pbProgress->isHidden();
      progress(40);
      // No stop is asked while the user has not pressed Later.
      EXPECT_FALSE(cancel());
      if (!c.Started) failure();
      return c.Started;
    });
    // The callback runs only on the click below, so the pointer is set by then.
    shown = &dialog;
    dialog.btUpdate->click();
    EXPECT_FALSE(enabledDuring);
    EXPECT_FALSE(visibleBefore);
    EXPECT_FALSE(dialog.pbProgress->isHidden());
    // The value passed to progress reaches the bar.
    EXPECT_EQ(dialog.pbProgress->value(), 40);
    EXPECT_EQ(dialog.result(), c.Result);
  }
}

TEST(SelfUpdateDialog, LaterDuringTheDownloadStopsIt) {
  TfmSelfUpdate* shown = nullptr;
  bool stopAsked = false;
  TfmSelfUpdate dialog(Offer(), [&](const TProgressProc& progress, const TCancelProc& cancel,
                                    const TFailureProc&) {
    progress(10);
    // Later during the download does not close the dialog at once; it makes the cancel callback
    // report a stop.
    shown->btLater->click();  // the user, while the download runs
    stopAsked = cancel();
    return false;  // the download ends as stopped
  });
  shown = &dialog;
  dialog.btUpdate->click();
  EXPECT_TRUE(stopAsked);
  // The callback returned false, so the dialog ends as failed.
  EXPECT_EQ(dialog.result(), drFailed);
}

TEST(SelfUpdateDialog, ProgramThatCannotBeReplacedGetsOnlyTheLink) {
  TfmSelfUpdate dialog(Offer(/*upgrade=*/false), {});
  EXPECT_TRUE(dialog.btUpdate->isHidden());
  EXPECT_FALSE(dialog.laCannotReplace->isHidden());
  EXPECT_FALSE(dialog.laCannotReplace->text().isEmpty());
  EXPECT_FALSE(dialog.btLater->isHidden());
}

TEST(SelfUpdateDialog, TranslatesItsOwnKeysOnly) {
  TfmSelfUpdate dialog(Offer(), {});
  EXPECT_TRUE(Translator().IsRegistered(&dialog));
  EXPECT_EQ(dialog.GetTranslateSectionName(), "TfmSelfUpdate");
  // Each of the dialog's keys 31001 to 31007 has a default text.
  for (quint16 key = 31001; key <= 31007; ++key)
    EXPECT_FALSE(TfmSelfUpdate::DefaultText(key).isEmpty()) << key;
  dialog.Translate(31001, "Mise à jour");
  // The %s marker is replaced by the offered version.
  dialog.Translate(31002, "Nouvelle version %s !");
  dialog.Translate(31005, "Plus tard");
  // A key outside this dialog's range changes nothing, and has no default text.
  dialog.Translate(12001, "ignored");  // the carried files' old keys are not this dialog's
  dialog.PostTranslate();
  EXPECT_EQ(dialog.windowTitle(), "Mise à jour");
  EXPECT_EQ(dialog.laVersion->text(), "Nouvelle version 3.4.0.0 !");
  EXPECT_EQ(dialog.btLater->text(), "Plus tard");
  // Keys left untranslated keep their default text.
  EXPECT_EQ(dialog.btUpdate->text(), "Update Now");
  EXPECT_TRUE(TfmSelfUpdate::DefaultText(12001).isEmpty());
}

TEST(SelfUpdateDialog, LeavesTheTranslatorWhenClosed) {
  // Kept only to compare identity after the dialog is destroyed; never dereferenced.
  const ITranslatable* gone;
  {
    TfmSelfUpdate dialog(Offer(), {});
    gone = &dialog;
  }
  // The dialog's destructor takes it off the translator's list.
  EXPECT_FALSE(Translator().IsRegistered(gone));
}

}  // namespace
