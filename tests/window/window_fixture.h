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
  bool CanOpenUrls = true;  // false: the desktop has no program to open them
  int FirstNotices = 0;
  QList<TOfxAccount> OfxAnswers;  // in turn; none: cancel
  QStringList OfxAsked;           // the statements asked for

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
    d.OfxAccount = [this](QWidget*, const QString& statement, TOfxAccount& account) {
      OfxAsked << statement;
      if (OfxAnswers.isEmpty()) return false;
      account = OfxAnswers.takeFirst();
      return true;
    };
    d.OpenUrl = [this](const QUrl& url) {
      OpenedUrls << url;
      return CanOpenUrls;
    };
    d.FirstNotice = [this](QWidget*) { ++FirstNotices; };
    return d;
  }
};

// A menu text as read, without its keyboard letter's marker ("&Datei" reads "Datei").
inline QString Unmarked(QString text) {
  return text.remove(QLatin1Char('&'));
}

inline QString Example(const char* name) {
  return QStringLiteral(FX_SOURCE_DIR "/examples/") + QLatin1String(name);
}
