#pragma once

#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>

#include "i18n/translatable.h"

// A locale as the Language menu and the translation dialog show it.
struct TMyLocaleInfo {
  QLocale Locale;
  QString Language;         // ISO 639 code, lower case
  QString Country;          // ISO 3166 code, lower case
  QString CountryLanguage;  // "de-at", or the language alone
  QString Caption;          // menu text
};

// One key/text entry of a language file section.
struct TTranslateEntry {
  quint16 Key;
  QString Text;
};

// An entry of the Language menu.
struct TLanguageMenuEntry {
  QString Caption;
  QString Code;
  bool Checked;
};

// Picks the language, finds its file (on disk in one of the search folders, or carried in the
// program's resources) and hands each registered window the entries of its section.
//
// Language file: UTF-8 lines. A line containing "[" starts a section named by the text between
// the first "[" and the first "]"; other non-empty lines are "key = text" with a decimal key (0
// when it is not a number). Entries before the first section belong to "---default---".
class TOrbelinTranslator {
 public:
  static constexpr int DefaultLocale = 1024;  // the user's default locale
  static inline const QString NoTranslation = QStringLiteral("default");
  static inline const QString DefaultSection = QStringLiteral("---default---");

  // userLocale stands for the user's regional settings; tests pass their own.
  explicit TOrbelinTranslator(const QString& appName, const QLocale& userLocale = QLocale::system());

  const QString& AppName() const { return FAppName; }
  void SetAppName(const QString& appName) { FAppName = appName; }
  const QLocale& UserLocale() const { return FUserLocale; }

  QString Language() const { return FLanguage; }
  // Stores the code and translates every registered window again.
  void SetLanguage(const QString& code);

  // Translates one window and registers it; nullptr is ignored.
  void Translate(ITranslatable* O);
  // Unregisters a window (at its destruction).
  void RemoveForm(ITranslatable* O);
  bool IsRegistered(const ITranslatable* O) const { return FTranslatedForms.contains(O); }

  // Search folders, each ending in '/'. A folder put in front wins over the ones after it.
  const QStringList& PathList() const { return FPathList; }
  void AddPath(const QString& folder);
  void AddPathInFront(const QString& folder);  // unless it is listed already

  // With a path: path + code + ".lng". Without: the first existing file over the search folders,
  // or the last candidate when none exists. An empty code means the current language.
  QString GetFileName(const QString& aLang = QString(), const QString& aPath = QString()) const;
  // 0: a file on disk exists; 1: only the carried one; 2: neither.
  int GetTranslationType(const QString& aLang = QString()) const;
  bool IsTranslationAvailable(const QString& aLang) const { return GetTranslationType(aLang) != 2; }
  bool IsResourceLanguageFileAvailable(const QString& aLang) const;
  QString GetResourceLanguageName(const QString& aLang) const;      // "EN_CA"
  QString GetResourceLanguageFileName(const QString& aLang) const;  // "LNG_EN_CA"
  // The raw lines of a language's file, disk first, else the carried one; false when neither.
  bool GetLanguageFile(const QString& aLanguage, QStringList& list) const;
  // Loads the current language's file and returns the entries of section name, or those of the
  // default section when it is missing.
  QList<TTranslateEntry> GetTranslateStrings(const QString& name);

  QString GetLanguageForLocale(const QLocale& locale, bool addCountry) const;
  QString GetDefaultLanguage() const;  // the user's locale, with country
  QString GetDefaultCountry() const;
  // No installer records a language on this platform, so this is always the user's default.
  int GetInstallerLocale() const;
  QString GetDefaultAvailableLanguage() const;
  TMyLocaleInfo GetMyLocaleInfo(const QLocale& locale, bool captionCountry) const;
  QString GetPathToWrite() const;  // the first search folder

  // The entries of the Language menu: every available language among the locales the system
  // knows, by caption, the current one checked.
  QList<TLanguageMenuEntry> LanguageMenuEntries() const;

  // Splits language file lines into sections of entry lines.
  static QMap<QString, QStringList> SplitSections(const QStringList& lines);
  // Reads one entry line; false for a line that is empty once trimmed.
  static bool ParseEntry(const QString& line, TTranslateEntry& entry);
  // A language file's text as lines (UTF-8, an optional byte-order mark dropped).
  static QStringList SplitFileText(const QByteArray& data);

 private:
  QLocale LocaleFor(int localeId) const;
  void LoadLanguageFile();

  QString FLanguage = NoTranslation;
  int FCurrentLocale = DefaultLocale;
  QString FAppName;
  QLocale FUserLocale;
  QList<ITranslatable*> FTranslatedForms;
  QMap<QString, QStringList> FLanguageFileContent;
  QStringList FPathList;
};

// The process-wide translator: on first use it is created with the product name and the program
// folder as its only search folder, and takes the default available language.
TOrbelinTranslator& Translator();
