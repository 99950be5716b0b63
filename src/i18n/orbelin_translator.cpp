/*
 * Finds, reads and applies language files for the program's windows. A language's file is looked
 * up first in the search folders on disk, then in the carried resources. Its text is split into
 * bracketed sections of "key = text" lines, and Translate hands a registered window the entries of
 * its section, then calls PostTranslate. SetLanguage stores the code and applies it again to each
 * registered window, and every GetTranslateStrings call rereads the file.
 */
#include "i18n/orbelin_translator.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

// Carried files sit under this prefix as "LNG_" and the upper-case code, without the extension:
// "de-at" is looked up as ":/i18n/LNG_DE_AT".
const QString kResourceFolder = QStringLiteral(":/i18n/");
const QString kExtension = QStringLiteral(".lng");

// Adds '/' only when it is missing, so "/opt/app" and "/opt/app/" give the same entry and the
// duplicate check of AddPathInFront treats them as one.
QString WithDelimiter(const QString& folder) {
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool ReadFile(const QString& fileName, QStringList& lines) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  lines = TOrbelinTranslator::SplitFileText(f.readAll());
  return true;
}

// The language's own name, as the system names it for all its countries: the name most of its
// locales' names contain ("English" rather than "American English", "Deutsch" rather than
// "Österreichisches Deutsch"), the shorter on a tie.
QString BaseNativeLanguageName(QLocale::Language language) {
  // Answers are kept per language for the whole process, an empty one too, since
  // LanguageMenuEntries asks once for each system locale.
  static QHash<int, QString> names;
  auto it = names.constFind(language);
  if (it != names.constEnd()) return *it;
  QStringList all;
  for (const QLocale& l : QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory))
    if (!l.nativeLanguageName().isEmpty()) all.append(l.nativeLanguageName());
  QString best;
  qsizetype bestScore = 0;
  // Each candidate contains itself, so its score is at least 1 and the first is always taken.
  // Example: "English" lies inside "English", "American English" and "British English" and scores
  // 3, while each longer name scores 1.
  for (const QString& candidate : all) {
    const qsizetype score = std::count_if(all.cbegin(), all.cend(), [&](const QString& name) {
      return name.contains(candidate, Qt::CaseInsensitive);
    });
    if (score > bestScore || (score == bestScore && candidate.size() < best.size())) {
      best = candidate;
      bestScore = score;
    }
  }
  names.insert(language, best);
  return best;
}

}  // namespace

// The carried files live in a static library: their resource must be registered by hand.
static void InitLanguageResources() {
  Q_INIT_RESOURCE(languages);
}

TOrbelinTranslator::TOrbelinTranslator(const QString& appName, const QLocale& userLocale)
    : FAppName(appName), FUserLocale(userLocale) {
  InitLanguageResources();
}

// Translates again even when the code equals the current one.
void TOrbelinTranslator::SetLanguage(const QString& code) {
  FLanguage = code;
  // A window may unregister itself while it is translated; work on a copy.
  const QList<ITranslatable*> forms = FTranslatedForms;
  // The contains check skips windows that an earlier window's translation unregistered.
  for (ITranslatable* form : forms)
    if (FTranslatedForms.contains(form)) Translate(form);
}

void TOrbelinTranslator::Translate(ITranslatable* O) {
  if (!O) return;
  for (const TTranslateEntry& e : GetTranslateStrings(O->GetTranslateSectionName()))
    O->Translate(e.Key, e.Text);
  O->PostTranslate();
  // Registers a window only once, so one translated again is neither duplicated nor moved in the
  // order.
  if (!FTranslatedForms.contains(O)) FTranslatedForms.append(O);
}

void TOrbelinTranslator::RemoveForm(ITranslatable* O) {
  FTranslatedForms.removeAll(O);
}

void TOrbelinTranslator::AddPath(const QString& folder) {
  FPathList.append(WithDelimiter(folder));
}

void TOrbelinTranslator::AddPathInFront(const QString& folder) {
  const QString f = WithDelimiter(folder);
  if (!FPathList.contains(f)) FPathList.prepend(f);
}

// Example: with the folders "/opt/app/" and "/home/u/" and no "de.lng" in either, the result is
// "/home/u/de.lng". With no folders it is empty, which GetTranslationType counts as no file on
// disk.
QString TOrbelinTranslator::GetFileName(const QString& aLang, const QString& aPath) const {
  const QString code = aLang.isEmpty() ? FLanguage : aLang;
  if (!aPath.isEmpty()) return WithDelimiter(aPath) + code + kExtension;
  QString candidate;
  for (const QString& folder : FPathList) {
    candidate = folder + code + kExtension;
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return candidate;
}

int TOrbelinTranslator::GetTranslationType(const QString& aLang) const {
  const QString code = aLang.isEmpty() ? FLanguage : aLang;
  // "default" means no translation, whatever lies on disk.
  if (code.isEmpty() || code == NoTranslation) return 2;
  const QString fileName = GetFileName(code);
  if (!fileName.isEmpty() && QFileInfo(fileName).isFile()) return 0;
  return IsResourceLanguageFileAvailable(code) ? 1 : 2;
}

bool TOrbelinTranslator::IsResourceLanguageFileAvailable(const QString& aLang) const {
  return QFile::exists(kResourceFolder + GetResourceLanguageFileName(aLang));
}

// "en-ca" gives "EN_CA"; an empty code uses the current language.
QString TOrbelinTranslator::GetResourceLanguageName(const QString& aLang) const {
  const QString code = aLang.isEmpty() ? FLanguage : aLang;
  return code.toUpper().replace(u'-', u'_');
}

QString TOrbelinTranslator::GetResourceLanguageFileName(const QString& aLang) const {
  return QStringLiteral("LNG_") + GetResourceLanguageName(aLang);
}

bool TOrbelinTranslator::GetLanguageFile(const QString& aLanguage, QStringList& list) const {
  list.clear();
  switch (GetTranslationType(aLanguage)) {
    case 0:
      return ReadFile(GetFileName(aLanguage), list);
    case 1:
      return ReadFile(kResourceFolder + GetResourceLanguageFileName(aLanguage), list);
    default:
      return false;
  }
}

void TOrbelinTranslator::LoadLanguageFile() {
  QStringList lines;
  // When there is no file, lines stays empty, the content becomes an empty map, and every window
  // gets no entries.
  GetLanguageFile(FLanguage, lines);
  FLanguageFileContent = SplitSections(lines);
}

QList<TTranslateEntry> TOrbelinTranslator::GetTranslateStrings(const QString& name) {
  // Read anew each time, so a file saved by the translation dialog counts at the next switch.
  LoadLanguageFile();
  auto it = FLanguageFileContent.constFind(name);
  // The default section exists only when the file has entry lines before its first header. Without
  // them, a window whose section is missing gets an empty list.
  if (it == FLanguageFileContent.constEnd()) it = FLanguageFileContent.constFind(DefaultSection);
  QList<TTranslateEntry> entries;
  if (it == FLanguageFileContent.constEnd()) return entries;
  for (const QString& line : *it) {
    TTranslateEntry e;
    if (ParseEntry(line, e)) entries.append(e);
  }
  return entries;
}

// A leading byte-order mark is dropped, and CR LF and lone CR both become LF. One empty line after
// a final line break is also dropped, so "a", CR LF, "b", CR LF gives the lines "a" and "b".
QStringList TOrbelinTranslator::SplitFileText(const QByteArray& data) {
  QString text = QString::fromUtf8(data);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Any line holding '[' is a header, wherever the bracket stands; "[Main" without ']' names Main. A
// repeated header appends to the same list, and blank lines are skipped. Entry lines are kept
// untrimmed, and ParseEntry trims them.
QMap<QString, QStringList> TOrbelinTranslator::SplitSections(const QStringList& lines) {
  QMap<QString, QStringList> sections;
  QString current = DefaultSection;
  for (const QString& line : lines) {
    const qsizetype open = line.indexOf(u'[');
    if (open >= 0) {
      const qsizetype close = line.indexOf(u']', open + 1);
      current = line.mid(open + 1, close < 0 ? -1 : close - open - 1);
      sections[current];  // a section without entries still exists
      continue;
    }
    if (line.trimmed().isEmpty()) continue;
    sections[current].append(line);
  }
  return sections;
}

// The key is the text before the first '=', trimmed and read as decimal. Text that is not a
// number, is negative or is above 65535 gives key 0. Example: " 12 = Datei = neu" gives 12 and
// "Datei = neu".
bool TOrbelinTranslator::ParseEntry(const QString& line, TTranslateEntry& entry) {
  if (line.trimmed().isEmpty()) return false;
  const qsizetype eq = line.indexOf(u'=');
  bool ok = false;
  const uint key = (eq < 0 ? line : line.left(eq)).trimmed().toUInt(&ok, 10);
  entry.Key = ok && key <= 0xFFFF ? quint16(key) : 0;
  entry.Text = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
  return true;
}

QString TOrbelinTranslator::GetLanguageForLocale(const QLocale& locale, bool addCountry) const {
  const TMyLocaleInfo info = GetMyLocaleInfo(locale, addCountry);
  return info.CountryLanguage;
}

QString TOrbelinTranslator::GetDefaultLanguage() const {
  return GetLanguageForLocale(FUserLocale, true);
}

QString TOrbelinTranslator::GetDefaultCountry() const {
  return GetMyLocaleInfo(FUserLocale, true).Country;
}

int TOrbelinTranslator::GetInstallerLocale() const {
  return FCurrentLocale;
}

QLocale TOrbelinTranslator::LocaleFor(int localeId) const {
  Q_UNUSED(localeId);  // every id this platform yields is the user's default locale
  return FUserLocale;
}

// Tries the code with its country before the language alone, for example "de-at" and then "de",
// and returns "default" when neither has a file. LocaleFor returns the user locale, so both passes
// check the same locale.
QString TOrbelinTranslator::GetDefaultAvailableLanguage() const {
  for (const QLocale& locale : {LocaleFor(GetInstallerLocale()), FUserLocale}) {
    const QString withCountry = GetLanguageForLocale(locale, true);
    if (IsTranslationAvailable(withCountry)) return withCountry;
    const QString language = GetLanguageForLocale(locale, false);
    if (IsTranslationAvailable(language)) return language;
  }
  return NoTranslation;
}

// Example for German in Austria with captionCountry: CountryLanguage "de-at" and Caption "de -
// Deutsch ( Österreich )". Without it the results are "de" and "de - Deutsch".
TMyLocaleInfo TOrbelinTranslator::GetMyLocaleInfo(const QLocale& locale, bool captionCountry) const {
  TMyLocaleInfo info;
  info.Locale = locale;
  info.Language = QLocale::languageToCode(locale.language()).toLower();
  info.Country = QLocale::territoryToCode(locale.territory()).toLower();
  QString languageName = BaseNativeLanguageName(locale.language());
  if (languageName.isEmpty()) languageName = info.Language;
  if (captionCountry) {
    QString countryName = locale.nativeTerritoryName();
    if (countryName.isEmpty()) countryName = info.Country;
    info.CountryLanguage = info.Language + u'-' + info.Country;
    info.Caption = QStringLiteral("%1 - %2 ( %3 )").arg(info.Language, languageName, countryName);
  } else {
    info.CountryLanguage = info.Language;
    info.Caption = QStringLiteral("%1 - %2").arg(info.Language, languageName);
  }
  return info;
}

QString TOrbelinTranslator::GetPathToWrite() const {
  return FPathList.value(0);
}

QList<TLanguageMenuEntry> TOrbelinTranslator::LanguageMenuEntries() const {
  QList<TLanguageMenuEntry> entries;
  QSet<QString> captions;
  const QList<QLocale> locales =
      QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
  // Each locale offers its code with the country when a file exists for it, else the language
  // alone. Equal captions collapse, so the many locales of one language without country files give
  // a single entry.
  for (const QLocale& locale : locales) {
    if (locale.language() == QLocale::C) continue;
    TMyLocaleInfo info = GetMyLocaleInfo(locale, true);
    if (!IsTranslationAvailable(info.CountryLanguage)) info = GetMyLocaleInfo(locale, false);
    if (!IsTranslationAvailable(info.CountryLanguage) || captions.contains(info.Caption)) continue;
    captions.insert(info.Caption);
    entries.append({info.Caption, info.CountryLanguage,
                    info.CountryLanguage.compare(FLanguage, Qt::CaseInsensitive) == 0});
  }
  const QCollator collator;
  std::sort(entries.begin(), entries.end(), [&](const TLanguageMenuEntry& a, const TLanguageMenuEntry& b) {
    return collator.compare(a.Caption, b.Caption) < 0;
  });
  return entries;
}

TOrbelinTranslator& Translator() {
  // Built once, on the first call. Setting the language here finds no registered windows yet, so
  // it only stores the code.
  static const std::unique_ptr<TOrbelinTranslator> translator = [] {
    auto t = std::make_unique<TOrbelinTranslator>(QStringLiteral("Fennolix"));
    t->AddPath(QCoreApplication::applicationDirPath());
    t->SetLanguage(t->GetDefaultAvailableLanguage());
    return t;
  }();
  return *translator;
}
