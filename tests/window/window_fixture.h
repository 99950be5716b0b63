#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "model/date_helper.h"
#include "shell/temp_home.h"
#include "window/main_window.h"

// One application object for the whole test program.
class TApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test_window";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) FApp = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { FApp.reset(); }

 private:
  std::unique_ptr<QApplication> FApp;
};

// What the window asked of the person in front of it, and the answers the test gives.
struct TDialogLog {
  QStringList Messages;                  // every message box's text, in order
  QList<QStringList> OpenAnswers;        // answers to the open dialog, in turn; none: cancel
  QStringList SaveAnswers;               // answers to the save dialog, in turn; none: cancel
  QStringList OpenStarts, SaveStarts;    // where the dialogs started
  QStringList SaveFilters;
  QStringList PasswordAnswers;           // in turn; none: cancel
  int PasswordPrompts = 0;
  QString PasswordCaption, PasswordPrompt;
  QList<QUrl> OpenedUrls;
  int FirstNotices = 0;

  TWindowDialogs Dialogs() {
    TWindowDialogs d;
    d.OpenFiles = [this](QWidget*, const QString&, const QString& start, const QString&) {
      OpenStarts << start;
      return OpenAnswers.isEmpty() ? QStringList() : OpenAnswers.takeFirst();
    };
    d.SaveFile = [this](QWidget*, const QString&, const QString& start, const QString& filter) {
      SaveStarts << start;
      SaveFilters << filter;
      return SaveAnswers.isEmpty() ? QString() : SaveAnswers.takeFirst();
    };
    d.Message = [this](QWidget*, const QString&, const QString& text, QMessageBox::Icon) {
      Messages << text;
    };
    d.Password = [this](QWidget*, const QString& caption, const QString& prompt,
                        QString& password) {
      ++PasswordPrompts;
      PasswordCaption = caption;
      PasswordPrompt = prompt;
      if (PasswordAnswers.isEmpty()) return false;
      password = PasswordAnswers.takeFirst();
      return true;
    };
    d.OpenUrl = [this](const QUrl& url) { OpenedUrls << url; };
    d.FirstNotice = [this](QWidget*) { ++FirstNotices; };
    return d;
  }
};

inline QString Example(const char* name) {
  return QStringLiteral(FX_SOURCE_DIR "/examples/") + QLatin1String(name);
}
