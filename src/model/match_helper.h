#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A keyword list ("A","B C",...) prepared once for matching: upper-cased, without blanks and dots,
// split into its items. Keyword texts are fixed vocabulary, so preparing them per call would be
// the matcher's main cost on a statement page.
class TKeywordList {
 public:
  TKeywordList() = default;
  explicit TKeywordList(const QString& matchesAsString);

  const QVector<QString>& Items() const { return FItems; }
  bool IsEmpty() const { return FItems.isEmpty(); }

 private:
  QVector<QString> FItems;
};

// Keyword matcher through which every keyword test goes. Case, blanks and most punctuation of
// the value are ignored. Three modes: whole value (hasToBeExact), begins with (hastoStartWith),
// contains (neither).
class TMatchHelper {
 public:
  static bool Match(const QString& sValue, const QString& matchesAsString, bool hasToBeExact,
                    bool hastoStartWith, const QString& extraValue = QString());
  static bool Match(const QString& sValue, const TKeywordList& keywords, bool hasToBeExact,
                    bool hastoStartWith, const QString& extraValue = QString());

  // Index of the first entry of list that matches, or -1. Entries found in excludeList are
  // skipped; unless dry, the found entry is added to excludeList.
  static int MatchList(const QStringList& list, const QString& matchesAsString, bool hasToBeExact,
                       bool hastoStartWith, const QString& extraValue = QString(),
                       QStringList* excludeList = nullptr,
                       const QString& negativeMatch = QString(), bool negativeMatchStart = false,
                       bool dry = false);
  static int MatchList(const QStringList& list, const TKeywordList& keywords, bool hasToBeExact,
                       bool hastoStartWith, const QString& extraValue = QString(),
                       QStringList* excludeList = nullptr,
                       const QString& negativeMatch = QString(), bool negativeMatchStart = false,
                       bool dry = false);

  // The value as the matcher compares it (punctuation and blanks gone, upper case).
  static QString PrepareValue(const QString& sValue);
  // Match for a value already passed through PrepareValue, for callers testing one value against
  // several lists (no extra value).
  static bool MatchPrepared(const QString& preparedValue, const TKeywordList& keywords,
                            bool hasToBeExact, bool hastoStartWith);
};

// The three modes by name, for code that tests many words against fixed lists.
inline bool MatchesWhole(const QString& s, const TKeywordList& keywords) {
  return TMatchHelper::Match(s, keywords, true, false);
}
inline bool MatchesStart(const QString& s, const TKeywordList& keywords) {
  return TMatchHelper::Match(s, keywords, false, true);
}
inline bool MatchesAnywhere(const QString& s, const TKeywordList& keywords) {
  return TMatchHelper::Match(s, keywords, false, false);
}
