#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The recogniser's words, kept as data: one file per language in src/model/vocabulary/ (words
// that belong to no one language, such as currency codes, in shared.txt), carried in the
// program as the resource folder ":/vocabulary". A file holds sections, each a "[name]" line
// followed by one word or phrase a line; blank lines and lines starting with '#' are skipped, and
// a word that begins or ends with a blank is written in double quotes. Words stand exactly as
// collected from statements, spelling variants included ("DÉBITO" also as "DŽBITO", "D_BITO",
// "DBITO"). A section of the same name in several files is one list: the files' words in the
// order of the files' names, each file's in its own order.
class TVocabulary {
 public:
  // The carried files, read once. A file that does not read is a fault of the build, not of any
  // statement: it is logged as critical, and a debug build stops there.
  static const TVocabulary& Carried();
  // The files at paths, read in this order; Errors() says what did not read.
  static TVocabulary Read(const QStringList& paths);

  // The words of section in every file that has it. Asking for a section that no file has is a
  // programming error (logged; a debug build stops).
  QStringList Words(const QString& section) const;
  // The words of section in one language's file (named as its file, without ".txt").
  QStringList Words(const QString& language, const QString& section) const;
  // The files' languages, in the order their words are combined.
  QStringList Languages() const;
  // What did not read: a missing file, a word before any section, a malformed section line.
  const QStringList& Errors() const { return FErrors; }

 private:
  struct TSection {
    QString name;
    QStringList words;
  };
  struct TFile {
    QString language;
    QList<TSection> sections;
  };
  void ReadFile(const QString& path);

  QList<TFile> FFiles;
  QStringList FErrors;
};

// A word written "word = meaning" (a month name and the English name it stands for), split.
struct TVocabularyPair {
  QString word;
  QString meaning;
};
QList<TVocabularyPair> VocabularyPairs(const QStringList& lines);
