#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

#include "i18n/translatable.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TOrbelinTranslator;

// Where and as whom finished translations are sent; the window knows the addresses.
struct TTranslationContact {
  QUrl UploadUrl;
  QString SupportAddress;  // e-mail address named when sending fails
  QString ProductName;
  QString Version;
};

// The questions the dialog asks; tests answer them without message boxes.
struct TSelfTranslatePrompts {
  std::function<void(QWidget* parent, const QString& text)> Inform;
  std::function<bool(QWidget* parent, const QString& question)> Ask;
  // A file name to save to; empty when the user cancelled.
  std::function<QString(QWidget* parent, const QString& title, const QString& proposed,
                        const QString& filter)>
      SaveFileName;

  static TSelfTranslatePrompts Standard();
};

// Lets users write their own translation: start a new one from the English texts or edit an
// existing one, save it to the first search folder and offer to send it to the maker.
class TfmSelfTranslate : public QDialog, public ITranslatable {
  Q_OBJECT

 public:
  // The code every table shows in its first column.
  static inline const QString BaseLanguage = QStringLiteral("en");

  TfmSelfTranslate(TOrbelinTranslator& translator, const TTranslationContact& contact,
                   const TSelfTranslatePrompts& prompts = TSelfTranslatePrompts::Standard(),
                   QWidget* parent = nullptr);
  ~TfmSelfTranslate() override;

  // Runs the dialog; the chosen language's code when it was closed with OK, else empty.
  static QString ShowSelfTranslate(TOrbelinTranslator& translator, const TTranslationContact& contact,
                                   QWidget* parent = nullptr);
  // Sends the current language's file (the Language menu's "Submit selected translation").
  static void SubmitTranslation(TOrbelinTranslator& translator, const TTranslationContact& contact,
                                QWidget* parent = nullptr,
                                const TSelfTranslatePrompts& prompts = TSelfTranslatePrompts::Standard());

  bool EditMode() const;
  void SetEditMode(bool edit);
  // The code being written: from the new-translation list or the existing-translation list.
  QString ChosenLanguage() const;
  bool SelectLanguage(const QString& code);  // in the list of the current mode

  // Fills the table from the chosen language's file, or from the English one when it has none.
  void Load();
  // The table as language file lines.
  QStringList TableLines() const;
  QTableWidget* Table() const { return FTable; }
  // Writes the table to the first search folder, asking for another place when that fails,
  // then offers to send it. False when nothing was saved.
  bool Save();
  // Sends a saved file and tells the user how it went.
  void Send(const QString& code, const QString& fileName);
  // The message shown after sending.
  QString SendResultMessage(bool ok, const QString& response, const QString& fileName) const;

  // ITranslatable
  void Translate(quint16 iKey, const QString& value) override;
  QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfTranslate"); }
  void PostTranslate() override;

 private:
  void BuildLayout();
  void FillLists();
  bool WriteLines(const QString& fileName) const;

  TOrbelinTranslator& FTranslator;
  TTranslationContact FContact;
  TSelfTranslatePrompts FPrompts;

  QRadioButton* rbCreate;
  QRadioButton* rbEdit;
  QButtonGroup* FModes;
  QLabel* laBasedOn;
  QComboBox* cbNewLanguage;
  QComboBox* cbExistingLanguage;
  QPushButton* btLoad;
  QTableWidget* FTable;
  QPushButton* btSave;
  QPushButton* btOk;
  QPushButton* btCancel;

  QString FCaption = QStringLiteral("Translate yourself! (Thank you in advance!)");
  QString FOriginal = QStringLiteral("Original");
  QString FTranslation = QStringLiteral("Translation");
  QString FFilter = QStringLiteral("Language files");
  QString FCannotSave = QStringLiteral("Could not save the language file. Please select another location");
  QString FSaveTitle = QStringLiteral("Save the language file");
  QString FAskSend = QStringLiteral(
      "Would you like to send the language file to us to be included on the official release?");
  QString FReceived = QStringLiteral("Received response:");
  QString FSendFailed = QStringLiteral("The language file could not be sent. Please send it by e-mail to:");
};
