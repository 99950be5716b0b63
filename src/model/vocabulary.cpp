#include "model/vocabulary.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

// The carried files live in a static library: their resource must be registered by hand, outside
// any namespace.
static void InitVocabularyResource() {
  Q_INIT_RESOURCE(vocabulary);
}

namespace {

QString LanguageOf(const QString& path) {
  QString name = path.section(u'/', -1);
  if (name.endsWith(QStringLiteral(".txt"))) name.chop(4);
  return name;
}

}  // namespace

const TVocabulary& TVocabulary::Carried() {
  static const TVocabulary vocabulary = [] {
    InitVocabularyResource();
    const QString folder = QStringLiteral(":/vocabulary");
    QStringList paths;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files,
                                                      QDir::Name))
      paths.append(folder + u'/' + name);
    TVocabulary v = Read(paths);
    if (paths.isEmpty()) v.FErrors.append(QStringLiteral("no vocabulary file in ") + folder);
    for (const QString& e : v.FErrors) qCritical("%s", qUtf8Printable(e));
    Q_ASSERT_X(v.FErrors.isEmpty(), "TVocabulary::Carried", "the carried vocabulary does not read");
    return v;
  }();
  return vocabulary;
}

TVocabulary TVocabulary::Read(const QStringList& paths) {
  TVocabulary v;
  for (const QString& path : paths) v.ReadFile(path);
  return v;
}

void TVocabulary::ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    FErrors.append(path + QStringLiteral(": cannot be read"));
    return;
  }
  TFile f{LanguageOf(path), {}};
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  for (qsizetype n = 0; n < lines.size(); ++n) {
    QString line = lines[n];
    if (line.endsWith(u'\r')) line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
    const QString where = path + u':' + QString::number(n + 1) + QStringLiteral(": ");
    if (trimmed.startsWith(u'[')) {
      if (!trimmed.endsWith(u']') || trimmed.size() < 3) {
        FErrors.append(where + QStringLiteral("a section line is \"[name]\""));
        return;
      }
      f.sections.append({trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
      continue;
    }
    if (f.sections.isEmpty()) {
      FErrors.append(where + QStringLiteral("a word before the first section"));
      return;
    }
    QString word = trimmed;
    if (word.size() >= 2 && word.startsWith(u'"') && word.endsWith(u'"'))
      word = word.mid(1, word.size() - 2);
    f.sections.last().words.append(word);
  }
  FFiles.append(f);
}

QStringList TVocabulary::Words(const QString& section) const {
  QStringList words;
  bool found = false;
  for (const TFile& f : FFiles)
    for (const TSection& s : f.sections)
      if (s.name == section) {
        words += s.words;
        found = true;
      }
  if (!found) {
    qCritical("no vocabulary file has the section [%s]", qUtf8Printable(section));
    Q_ASSERT_X(found, "TVocabulary::Words", "a section no vocabulary file has");
  }
  return words;
}

QStringList TVocabulary::Words(const QString& language, const QString& section) const {
  QStringList words;
  for (const TFile& f : FFiles)
    if (f.language == language)
      for (const TSection& s : f.sections)
        if (s.name == section) words += s.words;
  return words;
}

QStringList TVocabulary::Languages() const {
  QStringList languages;
  for (const TFile& f : FFiles) languages.append(f.language);
  return languages;
}

QList<TVocabularyPair> VocabularyPairs(const QStringList& lines) {
  QList<TVocabularyPair> pairs;
  pairs.reserve(lines.size());
  for (const QString& line : lines) {
    const qsizetype at = line.lastIndexOf(QStringLiteral(" = "));
    if (at < 0)
      pairs.append({line, QString()});
    else
      pairs.append({line.left(at).trimmed(), line.mid(at + 3).trimmed()});
  }
  return pairs;
}
