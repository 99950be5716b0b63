#include "model/match_helper.h"

#include <algorithm>
#include <unordered_map>

namespace {

bool IsIgnoredPunctuation(QChar c) {
  switch (c.unicode()) {
    case '(': case ')': case ':': case '/': case '$': case '*': case '&': case '\\': case '|':
    case '.': case '=': case '-': case '#': case '\'': case '`':
    case 0x20AC:  // €
    case 0x00A3:  // £
    case 0x00A5:  // ¥
    case 0x00C2:  // Â, left over from mis-decoded UTF-8 currency signs
    case 0x2122:  // ™
    case 0x00AE:  // ®
      return true;
    default:
      return false;
  }
}

// Splits comma-separated text in which double quotes enclose an item ("" inside quotes is a quote).
QVector<QString> SplitCommaText(const QString& text) {
  QVector<QString> items;
  const int n = text.size();
  int i = 0;
  if (n == 0) return items;
  while (true) {
    QString item;
    if (i < n && text[i] == u'"') {
      ++i;
      while (i < n) {
        if (text[i] == u'"') {
          if (i + 1 < n && text[i + 1] == u'"') {
            item += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
      // Anything between the closing quote and the next comma belongs to the item.
      while (i < n && text[i] != u',') item += text[i++];
    } else {
      while (i < n && text[i] != u',') item += text[i++];
    }
    items.append(item);
    if (i >= n) break;
    ++i;  // the comma
    if (i >= n) {
      items.append(QString());
      break;
    }
  }
  return items;
}

const TKeywordList& CachedKeywords(const QString& matchesAsString) {
  // Keyword texts are few and fixed, so the cache stays small. A node-based map keeps references
  // valid while later look-ups insert.
  thread_local std::unordered_map<QString, TKeywordList> cache;
  auto it = cache.find(matchesAsString);
  if (it == cache.end()) it = cache.emplace(matchesAsString, TKeywordList(matchesAsString)).first;
  return it->second;
}

bool ItemMatches(const QString& item, const QString& v, bool hasToBeExact, bool hastoStartWith) {
  if (hasToBeExact) return item == v;
  if (item.isEmpty()) return false;  // an empty item occurs nowhere
  if (hastoStartWith) return v.startsWith(item);
  // A plain search: keyword lists are matched against every element text, and the library's
  // search costs more set-up than these short texts take to scan.
  return std::search(v.begin(), v.end(), item.begin(), item.end()) != v.end();
}

}  // namespace

TKeywordList::TKeywordList(const QString& matchesAsString) {
  QString k = matchesAsString.toUpper();
  k.remove(u' ');
  k.remove(u'.');
  FItems = SplitCommaText(k);
}

QString TMatchHelper::PrepareValue(const QString& sValue) {
  QString v;
  v.reserve(sValue.size());
  for (QChar c : sValue)
    if (!IsIgnoredPunctuation(c)) v += c;
  // "PAYMENT SHELL" must not read as the keyword PAYMENTS once blanks are gone.
  if (v.size() > 5 && v.contains(u' '))
    v.replace(QStringLiteral("payment s"), QStringLiteral("payment_s"), Qt::CaseInsensitive);
  // Blanks out and upper case in one pass; plain ASCII needs no Unicode case mapping.
  bool ascii = true;
  qsizetype n = 0;
  QChar* out = v.data();
  for (qsizetype i = 0; i < v.size(); ++i) {
    QChar c = out[i];
    if (c == u' ') continue;
    if (c.unicode() >= 0x80)
      ascii = false;
    else if (c >= u'a' && c <= u'z')
      c = QChar(c.unicode() - 32);
    out[n++] = c;
  }
  v.truncate(n);
  return ascii ? v : v.toUpper();
}

bool TMatchHelper::MatchPrepared(const QString& preparedValue, const TKeywordList& keywords,
                                 bool hasToBeExact, bool hastoStartWith) {
  for (const QString& item : keywords.Items())
    if (ItemMatches(item, preparedValue, hasToBeExact, hastoStartWith)) return true;
  return false;
}

bool TMatchHelper::Match(const QString& sValue, const TKeywordList& keywords, bool hasToBeExact,
                         bool hastoStartWith, const QString& extraValue) {
  const QString v = PrepareValue(sValue);
  if (MatchPrepared(v, keywords, hasToBeExact, hastoStartWith)) return true;
  if (!extraValue.isEmpty()) {
    const QString extra = extraValue.toUpper();
    if (!keywords.Items().contains(extra) && ItemMatches(extra, v, hasToBeExact, hastoStartWith))
      return true;
  }
  return false;
}

bool TMatchHelper::Match(const QString& sValue, const QString& matchesAsString, bool hasToBeExact,
                         bool hastoStartWith, const QString& extraValue) {
  return Match(sValue, CachedKeywords(matchesAsString), hasToBeExact, hastoStartWith, extraValue);
}

int TMatchHelper::MatchList(const QStringList& list, const TKeywordList& keywords,
                            bool hasToBeExact, bool hastoStartWith, const QString& extraValue,
                            QStringList* excludeList, const QString& negativeMatch,
                            bool negativeMatchStart, bool dry) {
  for (int i = 0; i < list.size(); ++i) {
    const QString t = list[i].toUpper();
    if (excludeList && excludeList->contains(t, Qt::CaseInsensitive)) continue;
    if (!negativeMatch.isEmpty() && Match(t, negativeMatch, false, negativeMatchStart)) continue;
    QString s = t;
    const int hash = t.indexOf(u'#');
    if (hash >= 0) {
      bool isNumber = false;
      t.mid(hash + 1).toLongLong(&isNumber);
      if (isNumber) s = t.left(hash).trimmed();
    }
    if (Match(s, keywords, hasToBeExact, hastoStartWith, extraValue)) {
      if (excludeList && !dry) excludeList->append(t);
      return i;
    }
  }
  return -1;
}

int TMatchHelper::MatchList(const QStringList& list, const QString& matchesAsString,
                            bool hasToBeExact, bool hastoStartWith, const QString& extraValue,
                            QStringList* excludeList, const QString& negativeMatch,
                            bool negativeMatchStart, bool dry) {
  return MatchList(list, CachedKeywords(matchesAsString), hasToBeExact, hastoStartWith, extraValue,
                   excludeList, negativeMatch, negativeMatchStart, dry);
}
