#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The characters a prepared text holds, as far as ruling out a keyword needs: a bit per ASCII
// character and one for all others.
struct TCharSet {
  quint64 Low = 0;
  quint64 High = 0;
  bool Other = false;

  void Add(char16_t c) {
    if (c < 64)
      Low |= quint64(1) << c;
    else if (c < 128)
      High |= quint64(1) << (c - 64);
    else
      Other = true;
  }
  // False when part holds a character this set lacks, so part cannot occur in the text.
  bool Covers(const TCharSet& part) const {
    return (part.Low & ~Low) == 0 && (part.High & ~High) == 0 && (!part.Other || Other);
  }
  static TCharSet Of(QStringView text);
};

// A keyword list ("A","B C",...) prepared once for matching: upper-cased, without blanks and dots,
// split into its items. Keyword texts are fixed vocabulary, so preparing them per call would be
// the matcher's main cost on a statement page.
class TKeywordList {
 public:
  TKeywordList() = default;
  explicit TKeywordList(const QString& matchesAsString);
  // The list of the words, each double-quoted: the same items, prepared word by word without
  // reading the joined text back.
  static TKeywordList OfWords(const QStringList& words);
  // This list's items, then other's, as they stand: for lists of words, the list OfWords gives
  // for both lists' words together unless a word holds a double quote.
  TKeywordList operator+(const TKeywordList& other) const;

  const QVector<QString>& Items() const { return FItems; }
  bool IsEmpty() const { return FItems.isEmpty(); }
  // Per item, its characters: an item with a character the value lacks is skipped unread.
  const QVector<TCharSet>& ItemChars() const { return FItemChars; }

 private:
  QVector<QString> FItems;
  QVector<TCharSet> FItemChars;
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
                       QStringList* excludeList = nullptr, const QString& negativeMatch = QString(),
                       bool negativeMatchStart = false, bool dry = false);
  static int MatchList(const QStringList& list, const TKeywordList& keywords, bool hasToBeExact,
                       bool hastoStartWith, const QString& extraValue = QString(),
                       QStringList* excludeList = nullptr, const QString& negativeMatch = QString(),
                       bool negativeMatchStart = false, bool dry = false);

  // The value as the matcher compares it (punctuation and blanks gone, upper case).
  static QString PrepareValue(const QString& sValue);
  // Match for a value already passed through PrepareValue, for callers testing one value against
  // several lists (no extra value).
  static bool MatchPrepared(const QString& preparedValue, const TKeywordList& keywords,
                            bool hasToBeExact, bool hastoStartWith);

 private:
  static bool MatchPrepared(QStringView preparedValue, const TCharSet& valueChars,
                            const TKeywordList& keywords, bool hasToBeExact, bool hastoStartWith);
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
