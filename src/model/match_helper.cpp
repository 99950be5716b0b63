#include "model/match_helper.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_map>

namespace {

constexpr bool IsIgnoredPunctuation(QChar c) {
  switch (c.unicode()) {
    case '(':
    case ')':
    case ':':
    case '/':
    case '$':
    case '*':
    case '&':
    case '\\':
    case '|':
    case '.':
    case '=':
    case '-':
    case '#':
    case '\'':
    case '`':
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

// The ASCII part of the above as a table, for the one-pass preparation.
constexpr auto kIgnoredAscii = [] {
  std::array<bool, 128> table{};
  for (char16_t c = 0; c < 128; ++c) table[c] = IsIgnoredPunctuation(QChar(c));
  return table;
}();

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

bool ItemMatches(QStringView item, QStringView v, bool hasToBeExact, bool hastoStartWith) {
  if (hasToBeExact) return item == v;
  if (item.isEmpty()) return false;  // an empty item occurs nowhere
  if (hastoStartWith) return v.startsWith(item);
  // A plain search: keyword lists are matched against every element text, and the library's
  // search costs more set-up than these short texts take to scan.
  return std::search(v.begin(), v.end(), item.begin(), item.end()) != v.end();
}

// The preparation for any text; PrepareAscii below gives the same for plain ASCII in one pass.
QString PrepareGeneral(const QString& sValue) {
  QString v;
  v.reserve(sValue.size());
  for (QChar c : sValue)
    if (!IsIgnoredPunctuation(c)) v += c;
  // "PAYMENT SHELL" must not read as the keyword PAYMENTS once blanks are gone.
  if (v.size() > 5 && v.contains(u' '))
    v.replace(QStringLiteral("payment s"), QStringLiteral("payment_s"), Qt::CaseInsensitive);
  v.remove(u' ');
  return v.toUpper();
}

// Writes the prepared form of an ASCII value to out (room for value.size() characters), adds its
// characters to chars and gives its length, or -1 at the first character beyond ASCII. For ASCII,
// case-insensitive comparison and upper-casing are the plain ASCII ones, so the marking of
// "payment s" can work on the upper-cased text.
qsizetype PrepareAscii(QStringView value, char16_t* out, TCharSet& chars) {
  qsizetype n = 0;
  bool blank = false;
  for (QChar qc : value) {
    char16_t c = qc.unicode();
    if (c >= 0x80) return -1;
    if (kIgnoredAscii[c]) continue;
    if (c >= u'a' && c <= u'z')
      c -= 32;
    else if (c == u' ')
      blank = true;
    if (c != u' ') chars.Add(c);
    out[n++] = c;
  }
  if (!blank) return n;
  static constexpr char16_t kPaymentS[] = u"PAYMENT S";
  constexpr qsizetype kLen = std::size(kPaymentS) - 1;
  for (qsizetype i = 0; i + kLen <= n;) {
    if (std::equal(kPaymentS, kPaymentS + kLen, out + i)) {
      out[i + 7] = u'_';
      chars.Add(u'_');
      i += kLen;
    } else {
      ++i;
    }
  }
  return std::remove(out, out + n, u' ') - out;
}

}  // namespace

TCharSet TCharSet::Of(QStringView text) {
  TCharSet set;
  for (QChar c : text) set.Add(c.unicode());
  return set;
}

TKeywordList::TKeywordList(const QString& matchesAsString) {
  QString k = matchesAsString.toUpper();
  k.remove(u' ');
  k.remove(u'.');
  FItems = SplitCommaText(k);
  FItemChars.reserve(FItems.size());
  for (const QString& item : FItems) FItemChars.append(TCharSet::Of(item));
}

TKeywordList TKeywordList::OfWords(const QStringList& words) {
  // A double quote inside a word changes how the quoted text splits: read such a list as text.
  bool quotes = false;
  for (const QString& w : words) quotes = quotes || w.contains(u'"');
  if (quotes) {
    QStringList quoted;
    for (const QString& w : words) quoted.append(u'"' + w + u'"');
    return TKeywordList(quoted.join(u','));
  }
  // Otherwise each quoted word is one item, and upper-casing and dropping blanks and dots work
  // character by character, so the word alone gives its item.
  TKeywordList list;
  list.FItems.reserve(words.size());
  list.FItemChars.reserve(words.size());
  for (const QString& w : words) {
    QString item(w.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(item.data());
    qsizetype n = 0;
    bool ascii = true;
    for (QChar qc : w) {
      char16_t c = qc.unicode();
      if (c >= 0x80) {
        ascii = false;
        break;
      }
      if (c == u' ' || c == u'.') continue;
      if (c >= u'a' && c <= u'z') c -= 32;
      out[n++] = c;
    }
    if (ascii) {
      item.truncate(n);
    } else {
      item = w.toUpper();
      item.remove(u' ');
      item.remove(u'.');
    }
    list.FItemChars.append(TCharSet::Of(item));
    list.FItems.append(std::move(item));
  }
  return list;
}

TKeywordList TKeywordList::operator+(const TKeywordList& other) const {
  TKeywordList sum(*this);
  sum.FItems += other.FItems;
  sum.FItemChars += other.FItemChars;
  return sum;
}

QString TMatchHelper::PrepareValue(const QString& sValue) {
  QString v(sValue.size(), Qt::Uninitialized);
  TCharSet chars;
  const qsizetype n = PrepareAscii(sValue, reinterpret_cast<char16_t*>(v.data()), chars);
  if (n < 0) return PrepareGeneral(sValue);
  v.truncate(n);
  return v;
}

bool TMatchHelper::MatchPrepared(QStringView preparedValue, const TCharSet& valueChars,
                                 const TKeywordList& keywords, bool hasToBeExact,
                                 bool hastoStartWith) {
  const QVector<QString>& items = keywords.Items();
  const QVector<TCharSet>& itemChars = keywords.ItemChars();
  const qsizetype size = preparedValue.size();
  for (qsizetype i = 0; i < items.size(); ++i) {
    const qsizetype itemSize = items[i].size();
    if (hasToBeExact ? itemSize != size : itemSize > size) continue;
    if (!valueChars.Covers(itemChars[i])) continue;
    if (ItemMatches(items[i], preparedValue, hasToBeExact, hastoStartWith)) return true;
  }
  return false;
}

bool TMatchHelper::MatchPrepared(const QString& preparedValue, const TKeywordList& keywords,
                                 bool hasToBeExact, bool hastoStartWith) {
  return MatchPrepared(preparedValue, TCharSet::Of(preparedValue), keywords, hasToBeExact,
                       hastoStartWith);
}

bool TMatchHelper::Match(const QString& sValue, const TKeywordList& keywords, bool hasToBeExact,
                         bool hastoStartWith, const QString& extraValue) {
  // Callers often test one text against several lists in a row, so the last text prepared is
  // kept with its preparation (compared by content, as the text may be another with equal
  // characters).
  struct TLastValue {
    bool valid = false;
    QString value;
    QVarLengthArray<char16_t, 128> buffer;
    QString general;
    QStringView prepared;
    TCharSet chars;
  };
  thread_local TLastValue last;
  if (!last.valid || last.value != sValue) {
    last.valid = false;
    last.buffer.resize(sValue.size());
    last.chars = TCharSet();
    const qsizetype n = PrepareAscii(sValue, last.buffer.data(), last.chars);
    if (n >= 0) {
      last.general.clear();
      last.prepared = QStringView(last.buffer.data(), n);
    } else {
      last.general = PrepareGeneral(sValue);
      last.prepared = last.general;
      last.chars = TCharSet::Of(last.prepared);
    }
    last.value = sValue;
    last.valid = true;
  }
  const QStringView v = last.prepared;
  const TCharSet& chars = last.chars;
  if (MatchPrepared(v, chars, keywords, hasToBeExact, hastoStartWith)) return true;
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
