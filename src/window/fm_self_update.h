#pragma once

#include <QDialog>
#include <QMap>

#include "i18n/translatable.h"
#include "update/self_updater.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The "Auto Update" dialog: the offered version and its description, the download page, and
// "Update Now", which downloads and starts the new version while showing the progress, and
// "Later", which closes the dialog or stops a running download.
class TfmSelfUpdate : public QDialog, public ITranslatable {
  Q_OBJECT

 public:
  // The dialog's texts by translation key.
  enum TTextKey : quint16 {
    tkTitle = 31001,
    tkNewVersion = 31002,  // "%s" stands for the version
    tkDetails = 31003,
    tkUpdateNow = 31004,
    tkLater = 31005,
    tkCannotReplace = 31006,
    tkProgress = 31007,  // "%p" stands for the percentage
  };
  // The English text of a key; empty for a key the dialog does not know.
  static QString DefaultText(quint16 key);

  TfmSelfUpdate(const TUpdateOffer& offer, TProceedProc proceed, QWidget* parent = nullptr);
  ~TfmSelfUpdate() override;

  // Shows the dialog modally over the active window; a TUpdateDialogResult.
  static int ShowUpdate(const TUpdateOffer& offer, const TProceedProc& proceed);

  void Translate(quint16 iKey, const QString& value) override;
  QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfUpdate"); }
  void PostTranslate() override;

  QPushButton* btUpdate = nullptr;
  QPushButton* btLater = nullptr;
  QProgressBar* pbProgress = nullptr;
  QLabel* laVersion = nullptr;
  QLabel* laDetails = nullptr;
  QLabel* laLink = nullptr;
  QLabel* laCannotReplace = nullptr;
  QPlainTextEdit* meDescription = nullptr;

 public slots:
  void reject() override;  // "Later", the window's close button and Escape

 private:
  QString Text(quint16 key) const;
  void UpdateNow();

  TUpdateOffer FOffer;
  TProceedProc FProceed;
  QMap<quint16, QString> FTexts;
  bool FDownloading = false;
  bool FStopRequested = false;
};
