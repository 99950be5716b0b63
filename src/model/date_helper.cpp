#include "model/date_helper.h"

#include <QHashFunctions>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/locale_info.h"
#include "model/match_helper.h"
#include "model/read_context.h"
#include "model/text_search.h"
#include "model/vocabulary.h"

namespace {

// Today's year, read from the clock at most once a minute: QDate::currentDate() consults the time
// zone data on every call, and the confirmation test asks for it once per date recognised.
int TodayYear() {
  thread_local std::time_t checkedAt = 0;
  thread_local int year = 0;
  const std::time_t now = std::time(nullptr);
  if (year == 0 || now < checkedAt || now - checkedAt >= 60) {
    year = QDate::currentDate().year();
    checkedAt = now;
  }
  return year;
}

// The locale's date separator and the usual ones; the dot only when it separates dates.
const QStringList& DateSeparators(bool dotIsSeparator) {
  // One list with the dot and one without, per locale install.
  struct TKept {
    QStringList lists[2];
    int generation = -1;
  };
  thread_local TKept kept;
  const int generation = LocaleInfoGeneration();
  if (kept.generation != generation) {
    for (int dot = 0; dot < 2; ++dot) {
      QStringList& list = kept.lists[dot];
      list.clear();
      auto add = [&list](const QString& sep) {
        if (!sep.isEmpty() && !list.contains(sep)) list.append(sep);
      };
      add(QString(CurrentLocaleInfo().DateSeparator()));
      add(QStringLiteral("/"));
      add(QStringLiteral("-"));
      if (dot) add(QStringLiteral("."));
      add(QStringLiteral("'"));
    }
    kept.generation = generation;
  }
  return kept.lists[dotIsSeparator ? 1 : 0];
}

const QStringList& DefaultFormats() {
  static const QStringList formats = QStringLiteral("m/d/y,d/m/y,y/m/d").split(u',');
  return formats;
}

// The English names, January to December, from the carried vocabulary.
std::array<QString, 12> EnglishMonths(const QString& section) {
  const QStringList words = TVocabulary::Carried().Words(QStringLiteral("english"), section);
  Q_ASSERT_X(words.size() == 12, "EnglishMonths", "a month section holds twelve names");
  std::array<QString, 12> names;
  for (int m = 0; m < 12 && m < words.size(); ++m) names[m] = words[m];
  return names;
}

const std::array<QString, 12>& EnglishShortMonths() {
  static const std::array<QString, 12> names = EnglishMonths(QStringLiteral("month abbreviations"));
  return names;
}

const std::array<QString, 12>& EnglishLongMonths() {
  static const std::array<QString, 12> names = EnglishMonths(QStringLiteral("month names"));
  return names;
}

const TKeywordList& MonthAbbreviations() {
  static const TKeywordList list = TKeywordList::OfWords(
      QStringList(EnglishShortMonths().begin(), EnglishShortMonths().end()));
  return list;
}

const TKeywordList& FindDateStarts() {
  static const TKeywordList list = TKeywordList::OfWords(
      QStringList(EnglishShortMonths().begin(), EnglishShortMonths().end()) +
      TVocabulary::Carried().Words(QStringLiteral("date starts")));
  return list;
}

struct TLocaleMonths {
  int generation = -1;
  std::array<QString, 12> shortNames;
  std::array<QString, 12> longNames;
};

const TLocaleMonths& LocaleMonths() {
  static TLocaleMonths months;
  const int generation = LocaleInfoGeneration();
  if (months.generation != generation) {
    const ILocaleInfo& info = CurrentLocaleInfo();
    for (int m = 1; m <= 12; ++m) {
      months.shortNames[m - 1] = info.ShortMonthName(m);
      months.longNames[m - 1] = info.LongMonthName(m);
    }
    months.generation = generation;
  }
  return months;
}

struct TReplacement {
  QString from;
  QString to;
  QString unlessContains = QString();  // skip when the upper-cased text holds this
};

// The English month name that name begins, where it is longer ("Januar" begins "JANUARY"): a
// text holding it is left alone.
QString EnglishNameBegunBy(const QString& name) {
  for (const QString& english : EnglishLongMonths())
    if (english.size() > name.size() && english.startsWith(name, Qt::CaseInsensitive))
      return english;
  return QString();
}

// Foreign month names, first occurrence each: every language's names, then their abbreviations,
// each group longest first, so that a name is replaced before the shorter ones inside it
// ("junio" before "Juni", "maio" before "mai", "juillet" before "juil").
const std::vector<TReplacement>& ForeignMonths() {
  static const std::vector<TReplacement> list = [] {
    const TVocabulary& vocabulary = TVocabulary::Carried();
    std::vector<TReplacement> all;
    for (const QString& section :
         {QStringLiteral("month names"), QStringLiteral("month abbreviations")}) {
      std::vector<TReplacement> group;
      for (const QString& language : vocabulary.Languages()) {
        if (language == u"english") continue;
        for (const TVocabularyPair& p : VocabularyPairs(vocabulary.Words(language, section)))
          group.push_back({p.word, p.meaning, EnglishNameBegunBy(p.word)});
      }
      std::stable_sort(group.begin(), group.end(), [](const TReplacement& a, const TReplacement& b) {
        return a.from.size() > b.from.size();
      });
      all.insert(all.end(), group.begin(), group.end());
    }
    return all;
  }();
  return list;
}

// The text case-folded character by character, as the case-insensitive search compares it;
// surrogates, which no month name holds, become 0.
std::u16string Folded(QStringView text) {
  std::u16string folded;
  folded.reserve(text.size());
  for (QChar c : text) folded.push_back(c.isSurrogate() ? u'\0' : FoldCase(c.unicode()));
  return folded;
}

bool IsAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// Whole number as the platform's integer conversion reads it: leading blanks, an optional sign,
// digits and nothing else. Values beyond 18 digits are not numbers.
bool ReadInt(QStringView v, long long& out) {
  qsizetype i = 0;
  const qsizetype n = v.size();
  while (i < n && v[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (v[i] == u'-' || v[i] == u'+')) negative = v[i++] == u'-';
  if (i >= n || n - i > 18) return false;
  long long value = 0;
  for (; i < n; ++i) {
    if (!IsAsciiDigit(v[i])) return false;
    value = value * 10 + (v[i].unicode() - '0');
  }
  out = negative ? -value : value;
  return true;
}

long long NumOr(QStringView v, long long fallback) {
  long long n = 0;
  return ReadInt(v, n) ? n : fallback;
}

bool IsMonthAbbreviation(const QString& text) {
  return TMatchHelper::Match(TDateHelper::MonthToEnglish(text), MonthAbbreviations(), true, false);
}

// First occurrence of what in s, or -1. A plain search: the library's costs more set-up than
// the short date texts take to scan, and the clean-up looks for some forty words in each.
qsizetype FindText(QStringView s, QStringView what) {
  const auto at = std::search(s.begin(), s.end(), what.begin(), what.end());
  return at == s.end() ? -1 : at - s.begin();
}

void RemoveFirst(QString& s, QStringView what) {
  const qsizetype i = FindText(s, what);
  if (i >= 0) s.remove(i, what.size());
}

void ReplaceFirst(QString& s, QStringView what, QStringView with) {
  const qsizetype i = FindText(s, what);
  if (i >= 0) s.replace(i, what.size(), with.data(), with.size());
}

template <std::size_t N>
std::array<TCharSet, N> CharSetsOf(const std::array<QString, N>& words) {
  std::array<TCharSet, N> sets;
  for (std::size_t i = 0; i < N; ++i) sets[i] = TCharSet::Of(words[i]);
  return sets;
}

bool HasSignificantDigit(const QString& s) {
  for (QChar c : s)
    if (c >= u'1' && c <= u'9') return true;
  return false;
}

// The letters that a format's three parts stand for, e.g. "d/m/y" gives day 0, month 1, year 2.
struct TPartOrder {
  int day = -1;
  int month = -1;
  int year = -1;
};

TPartOrder PartOrder(const QString& format) {
  TPartOrder order;
  int part = 0;
  for (QChar c : format) {
    const QChar l = c.toLower();
    if (l == u'd')
      order.day = part++;
    else if (l == u'm')
      order.month = part++;
    else if (l == u'y')
      order.year = part++;
  }
  return order;
}

bool PlausibleYear(long long year, long long currentYear) {
  if (year < 0 || year >= 9999) return false;
  if (year > 1901) return true;
  if (year < 70) return year + 2000 < currentYear + 30;
  return year + 1900 < currentYear + 30;
}

double DayCount(const QDate& d) {
  static const QDate kEpoch(1899, 12, 30);
  return static_cast<double>(kEpoch.daysTo(d));
}

constexpr double kThirteenHours = 780.0 / 1440.0;

// Three groups of digits separated by two dots, one of them a four-digit year ("31.12.2020",
// "2020.12.31"): two dots are no decimal mark, so the text is a date even where amounts print
// the dot as theirs.
bool IsFullDottedDate(QStringView s) {
  const QList<QStringView> groups = s.split(u'.');
  if (groups.size() != 3) return false;
  for (QStringView group : groups)
    if (group.isEmpty() || group.size() > 4 ||
        !std::all_of(group.begin(), group.end(), [](QChar c) { return IsAsciiDigit(c); }))
      return false;
  const auto dayOrMonth = [](QStringView group) { return group.size() <= 2; };
  return (dayOrMonth(groups[0]) && dayOrMonth(groups[1]) && groups[2].size() == 4) ||
         (groups[0].size() == 4 && dayOrMonth(groups[1]) && dayOrMonth(groups[2]));
}

// Brings a date text (upper-cased) to parts separated by "/": drops times, week-day and zone
// names, ordinals and other noise, turns the other separators into "/" and parts letters from
// digits. False when the text is plainly no date.
bool CleanDateText(QString& s, bool dotIsSeparator) {
  if (FindText(s, u"BALANCE") >= 0) return false;

  // A time after a blank or "T" ("2020-01-05T10:20:30", "01/05/2020 10:20").
  if (const qsizetype colon = s.indexOf(u':'); colon >= 0) {
    qsizetype p = colon - 1;
    while (p >= 0 && s[p] != u' ' && s[p] != u'T') --p;
    if (colon - p <= 3) s.truncate(p < 0 ? 0 : p);
  }

  // "Tue Jan 05 2021 (UTC ...)" style: the zone text follows the first word.
  {
    const qsizetype blank = s.indexOf(u' ');
    const qsizetype paren = s.indexOf(u'(');
    const qsizetype utc = FindText(s, u"UTC");
    if (blank >= 0 && paren >= 0 && utc >= 0 && blank < paren && paren < utc) s.truncate(blank);
  }

  static const QStringList kWeekdays =
      TVocabulary::Carried().Words(QStringLiteral("english"), QStringLiteral("weekday names"));
  // From here to the quotes, characters are only taken out and blanks or "/" put in: a word with
  // another character the text lacks now is not found in any of those steps.
  TCharSet present = TCharSet::Of(s);
  present.Add(u' ');
  present.Add(u'/');
  static const auto kWeekdayChars = [] {
    std::vector<TCharSet> sets;
    for (const QString& w : kWeekdays) sets.push_back(TCharSet::Of(w));
    return sets;
  }();
  for (qsizetype i = 0; i < kWeekdays.size(); ++i)
    if (present.Covers(kWeekdayChars[i])) RemoveFirst(s, kWeekdays[i]);
  s = s.trimmed();

  // A clock time hh:mm:ss glued to the date.
  if (const qsizetype g = s.indexOf(u':'); g >= 2 && g + 5 < s.size() && s[g + 3] == u':') {
    long long a = 0, b = 0, c = 0;
    if (ReadInt(QStringView(s).mid(g - 2, 2), a) && a >= 0 &&
        ReadInt(QStringView(s).mid(g + 1, 2), b) && b >= 0 &&
        ReadInt(QStringView(s).mid(g + 4, 2), c) && c >= 0)
      s.replace(g - 2, 8, QStringLiteral(" "));
  }

  static const std::array<QString, 17> kZones = {"AST",  "EST",  "EDT", "CST",  "CDT",  "MST",
                                                 "MDT",  "PST",  "PDT", "AKST", "AKDT", "HST",
                                                 "HAST", "HADT", "SST", "SDT",  "CHST"};
  static const auto kZoneChars = CharSetsOf(kZones);
  for (std::size_t i = 0; i < kZones.size(); ++i)
    if (present.Covers(kZoneChars[i])) ReplaceFirst(s, kZones[i], u" ");

  s.remove(u'#');
  if (present.Covers(TCharSet::Of(u"-"))) {
    ReplaceFirst(s, u" - ", u"/");
    ReplaceFirst(s, u"-", u"/");
  }
  ReplaceFirst(s, u"/ ", u"/");

  // Ordinal suffixes and the Spanish/Portuguese "de".
  static const TCharSet kOrdinalChars = TCharSet::Of(u"ST");
  if (present.Covers(kOrdinalChars)) RemoveFirst(s, u"ST");
  if (FindText(s, u"DE C") >= 0) s.replace(QStringLiteral("DE C"), QStringLiteral("DEC"));
  static const std::array<QString, 7> kNoise = {"DE ", "ND", "RD", "THURSDAY", "THUR", "THU", "TH"};
  static const auto kNoiseChars = CharSetsOf(kNoise);
  for (std::size_t i = 0; i < kNoise.size(); ++i)
    if (present.Covers(kNoiseChars[i])) RemoveFirst(s, kNoise[i]);

  if (present.Covers(TCharSet::Of(u"'"))) {
    ReplaceFirst(s, u"' ", u"/");
    ReplaceFirst(s, u"'", u"/");
    ReplaceFirst(s, u"'", u"/");
  }

  s.remove(QChar(0x00C2));
  s.remove(QChar(0x00A0));
  s.remove(u'*');
  if (FindText(s, u", ") >= 0) s.replace(QStringLiteral(", "), QStringLiteral(","));

  // "12.05", "JAN. 5": a dot that separates day and month.
  if (const qsizetype h = s.indexOf(u'.'); h > 0 && !s.contains(u'/') && !s.contains(u',')) {
    const QString left = s.left(h);
    if ((NumOr(left, 99) < 13 && dotIsSeparator) || IsMonthAbbreviation(left)) {
      const QString rest = s.mid(h + 2).trimmed();
      if (NumOr(rest, 0) < 32) s.replace(u'.', u'/');
    }
  }

  // Blanks between day, month and year.
  if (const qsizetype l = s.indexOf(u' '); l > 0 && !s.contains(u'/') && !s.contains(u',')) {
    const QString right = s.mid(l + 1);
    if ((right.indexOf(u' ', 1) >= 0 || NumOr(QStringView(s).left(l), 99) <= 31) &&
        (NumOr(right, 99) < 13 || IsMonthAbbreviation(right)))
      s.replace(u' ', u'/');
  }
  if (const qsizetype m = s.indexOf(u' '); m > 0) {
    const QString left = s.left(m);
    const QStringView right = QStringView(s).mid(m + 1);
    const qsizetype rb = right.indexOf(u' ');
    if (rb >= 0 && NumOr(right.mid(rb + 1), 0) > 0 &&
        (NumOr(left, 99) < 13 || IsMonthAbbreviation(left)))
      s.replace(u' ', u'/');
  }
  if (const qsizetype o = s.indexOf(u' '); o > 0) {
    const QString left = s.left(o);
    const QString right = s.mid(o + 1);
    const long long l = NumOr(left, 99);
    const long long r = NumOr(right, 99);
    if ((r < 32 && (l < 13 || IsMonthAbbreviation(left))) ||
        (l < 32 && (r < 13 || IsMonthAbbreviation(right))))
      s.replace(u' ', u'/');
  }
  s.remove(u' ');

  // "JAN05/JAN": the month printed twice.
  if (const qsizetype t = s.indexOf(u'/'); t >= 4 && t <= 6 && t + 3 < s.size()) {
    const QString first = s.left(3);
    if (QStringView(s).mid(t + 1, 3) == first && IsMonthAbbreviation(first)) s.truncate(t);
  }

  // Amounts are no dates: a currency sign or plus before the first significant digit.
  {
    bool digit = false;
    for (QChar c : s) {
      if (c >= u'1' && c <= u'9') {
        digit = true;
        break;
      }
      switch (c.unicode()) {
        case '$':
        case '+':
        case 0x0080:
        case 0x00A3:
        case 0x00A4:
        case 0x00A5:
          return false;
        default:
          break;
      }
    }
    if (!digit) return false;
  }

  s = TDateHelper::MonthToEnglish(s);

  // Letters and digits run together ("05JAN2020"): part them with "/".
  {
    auto kind = [](QChar c) {
      if (IsAsciiDigit(c)) return 1;
      if (c == u' ' || c == u',' || c == u'-' || c == u'.' || c == u'/') return 0;
      return 2;
    };
    QString split(2 * s.size(), Qt::Uninitialized);
    QChar* out = split.data();
    qsizetype n = 0;
    int previous = 0;
    for (QChar c : s) {
      const int k = kind(c);
      if (k != 0 && previous != 0 && k != previous) out[n++] = u'/';
      out[n++] = c;
      previous = k;
    }
    split.truncate(n);
    s = std::move(split);
  }

  if (const qsizetype dot = s.indexOf(u'.'); dot >= 0) {
    if (!dotIsSeparator) {
      if (!IsFullDottedDate(s)) return false;
      s.replace(u'.', u'/');
    }
    if (TDateHelper::LocateMonth(s.left(dot)) > 0) s[dot] = u'/';
    if (s.indexOf(u'.') == 2) s.replace(u'.', u'/');
  }

  if (FindText(s, u", ") >= 0) s.replace(QStringLiteral(", "), QStringLiteral("/"));
  s.replace(u',', u'/');
  for (const QString& sep : DateSeparators(dotIsSeparator))
    if (sep != u'/' && FindText(s, sep) >= 0) s.replace(sep, QStringLiteral("/"));

  // "20201231"
  if (!s.contains(u'/') && s.size() == 8 && NumOr(QStringView(s).left(4), 0) > 1900)
    s = s.left(4) + u'/' + s.mid(4, 2) + u'/' + s.mid(6, 2);
  return true;
}

// Digits in three parts separated by "/", as most interchange files write dates: CleanDateText
// would change nothing in such a text.
bool IsPlainSlashDate(const QString& text, bool dotIsSeparator) {
  int slashes = 0;
  for (QChar c : text) {
    if (c == u'/')
      ++slashes;
    else if (!IsAsciiDigit(c))
      return false;
  }
  if (slashes != 2) return false;
  // A separator made of these characters alone would still be replaced.
  for (const QString& sep : DateSeparators(dotIsSeparator)) {
    bool other = false;
    for (QChar c : sep) other = other || (c != u'/' && !IsAsciiDigit(c));
    if (!other && sep != u'/') return false;
  }
  return true;
}

// What decides a conversion besides the text. Everything ConvertDate reads of the state is here,
// so that equal inputs give equal results and the results can be kept.
struct TConvertInputs {
  int start = 0;      // index of the format tried first
  int yearToUse = 0;  // DefaultYear already put in for 0
  int currentYear = 0;
  int todayYear = 0;
  bool dotIsSeparator = true;
  int localeGeneration = 0;  // the locale's month names and date separator, read per install
};

struct TConvertResult {
  bool ok = false;
  TDateTime date = 0;
  int confirmed = -1;  // index of the format the text proved, -1 none
};

TConvertResult ConvertUncached(const QString& text, const TConvertInputs& in) {
  TConvertResult r;
  const int yearToUse = in.yearToUse;
  QString s;
  if (IsPlainSlashDate(text, in.dotIsSeparator)) {
    s = text;  // the clean-up would leave it as it is
  } else {
    s = text.toUpper();
    if (!CleanDateText(s, in.dotIsSeparator)) return r;
  }

  QStringList parts = s.split(u'/');
  // "19.01.": day and month closed by a dot, as German and Nordic statements print them; that
  // form is day-first everywhere.
  const bool dottedDayMonth =
      parts.size() == 3 && parts[2].isEmpty() && QStringView(text).trimmed().endsWith(u'.');
  if (dottedDayMonth) parts.removeLast();
  if (parts.size() == 2) {
    if (yearToUse < 1) return r;
    parts.append(QString::number(yearToUse));
  }
  if (parts.size() != 3) {
    if (s.size() == 6)
      parts = {s.mid(0, 2), s.mid(2, 2), s.mid(4, 2)};
    else if (s.size() == 8)
      parts = {s.mid(0, 2), s.mid(2, 2), s.mid(4, 4)};
    else
      return r;
  }

  const QStringList& formats = DefaultFormats();
  const int start = dottedDayMonth ? 1 : in.start;

  bool monthByName = false;
  bool result = false;
  for (int k = 0; k < formats.size() && !result; ++k) {
    const int index = (start + k) % formats.size();
    const TPartOrder order = PartOrder(formats[index]);

    const QString dayText = parts[order.day].trimmed();
    const long long day = dayText.size() <= 2 ? NumOr(dayText, 0) : -1;
    if (day < 1) continue;

    const QString yearText = parts[order.year].trimmed();
    const long long writtenYear =
        !yearText.isEmpty() && parts[order.year].size() <= 4 ? NumOr(yearText, -1) : -1;
    if (!PlausibleYear(writtenYear, in.currentYear)) continue;
    long long year = writtenYear;
    if (year < 50)
      year += 2000;
    else if (year < 100)
      year += 1900;

    const QString monthText = parts[order.month].trimmed();
    if (monthText.isEmpty()) continue;
    long long month = 0;
    if (!ReadInt(monthText, month)) {
      month = TDateHelper::LocateMonth(monthText);
      if (month > 0) monthByName = true;
    }
    if (month < 1) continue;

    if (month <= 12 && day <= 31 && QDate::isValid(int(year), int(month), int(day))) {
      r.date = DayCount(QDate(int(year), int(month), int(day)));
      result = true;
    } else if (day == 29 && month == 2) {
      result = true;  // recognised, but the day does not exist in that year
    } else {
      continue;
    }

    // Only a day above 12 proves the order, and only with a year that cannot be a day itself.
    const int todayYear = in.todayYear;
    const bool noSeparators = !text.contains(u'/') && !text.contains(u'.') && !text.contains(u'-');
    long long whole = 0;
    const bool sIsNumber = ReadInt(s, whole) && whole != 0;
    if (day >= 13 && day <= 31 && !sIsNumber &&
        (!noSeparators || (writtenYear > 2000 && writtenYear < todayYear + 100)) &&
        (writtenYear > 2000 ||
         (todayYear % 100 - 5 < writtenYear && writtenYear <= todayYear % 100)) &&
        !monthByName)
      r.confirmed = index;
  }

  if (r.date > 0) r.date = std::floor(r.date) + kThirteenHours;
  r.ok = result;
  return r;
}

struct TConvertKey {
  QString text;
  TConvertInputs in;

  bool operator==(const TConvertKey& o) const {
    return in.start == o.in.start && in.yearToUse == o.in.yearToUse &&
           in.currentYear == o.in.currentYear && in.todayYear == o.in.todayYear &&
           in.dotIsSeparator == o.in.dotIsSeparator &&
           in.localeGeneration == o.in.localeGeneration && text == o.text;
  }
};

struct TConvertKeyHash {
  std::size_t operator()(const TConvertKey& k) const {
    std::size_t h = qHash(k.text);
    for (std::size_t v : {std::size_t(k.in.start), std::size_t(k.in.yearToUse),
                          std::size_t(k.in.currentYear), std::size_t(k.in.todayYear),
                          std::size_t(k.in.dotIsSeparator), std::size_t(k.in.localeGeneration)})
      h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
  }
};

// A page's element texts are classified several times over as the statement run goes on, so
// conversions are kept. Cleared when full: a long statement should not keep all its texts.
constexpr std::size_t kMaxKeptConversions = 8192;

std::unordered_map<TConvertKey, TConvertResult, TConvertKeyHash>& KeptConversions() {
  thread_local std::unordered_map<TConvertKey, TConvertResult, TConvertKeyHash> kept;
  return kept;
}
}  // namespace

const QStringList& TDateHelper::GetDefaultDateFormats() {
  return DefaultFormats();
}

const QStringList& TDateHelper::GetDateSeparators(const TReadContext& context) {
  return DateSeparators(context.DotIsSeparator);
}

int TDateHelper::GetDateFormatIndex(const QString& format) {
  if (format.isEmpty()) return -1;
  const QChar first = format[0].toLower();
  const QStringList& formats = DefaultFormats();
  for (int i = 0; i < formats.size(); ++i)
    if (formats[i][0] == first) return i;
  return -1;
}

QString TDateHelper::GetDateFormatByIndex(int index, const QStringList* list) {
  const QStringList& formats = list ? *list : DefaultFormats();
  if (index < 0) index = 0;
  return index < formats.size() ? formats[index] : QString();
}

QString TDateHelper::GetCurrentDateFormat(const TReadContext& context) {
  return GetDateFormatByIndex(GetDateFormatIndex(context.PreferredDateFormat.trimmed()));
}

QString TDateHelper::NormalizeDateFormat(const QString& format) {
  QString result;
  result.reserve(format.size() * 3);
  for (QChar c : format) {
    if (c == u'"') continue;
    const QChar u = (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 'a' + 'A') : c;
    if (u == u'D' || u == u'M' || u == u'Y') {
      result += c;
    } else {
      result += u'"';
      result += c;
      result += u'"';
    }
  }
  return result;
}

QString TDateHelper::MonthToEnglish(const QString& text) {
  // Every name holds a letter: texts without one (most statement words) need no search.
  bool hasLetter = false;
  for (QChar c : text)
    if (c.isLetter()) {
      hasLetter = true;
      break;
    }
  if (!hasLetter) return text;

  // A name can only occur where every one of its case-folded letters does: the set of the folded
  // letters of the text rules out most names before the case-insensitive search.
  const std::vector<TReplacement>& months = ForeignMonths();
  static const std::vector<TCharSet> nameChars = [&months] {
    std::vector<TCharSet> sets;
    sets.reserve(months.size());
    for (const TReplacement& r : months) sets.push_back(FoldedChars(r.from));
    return sets;
  }();
  static const std::vector<std::u16string> foldedNames = [&months] {
    std::vector<std::u16string> names;
    names.reserve(months.size());
    for (const TReplacement& r : months) names.push_back(Folded(r.from));
    return names;
  }();

  QString s = text;
  TCharSet textChars = FoldedChars(s);
  std::u16string folded = Folded(s);
  for (std::size_t i = 0; i < months.size(); ++i) {
    if (!textChars.Covers(nameChars[i]) || folded.find(foldedNames[i]) == std::u16string::npos)
      continue;
    const TReplacement& r = months[i];
    if (!r.unlessContains.isEmpty() && s.contains(r.unlessContains, Qt::CaseInsensitive)) continue;
    const qsizetype at = s.indexOf(r.from, 0, Qt::CaseInsensitive);
    if (at >= 0) {
      s.replace(at, r.from.size(), r.to);
      textChars = FoldedChars(s);
      folded = Folded(s);
    }
  }
  return s;
}

int TDateHelper::LocateMonth(const QString& text) {
  QString s = MonthToEnglish(text);
  for (QChar& c : s)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 'a' + 'A');
  s = s.trimmed();
  if (s.size() < 3) return 0;
  const TLocaleMonths& locale = LocaleMonths();
  const auto& englishShort = EnglishShortMonths();
  const auto& englishLong = EnglishLongMonths();
  for (int m = 0; m < 12; ++m) {
    if (englishShort[m].startsWith(s) || englishLong[m].startsWith(s) ||
        locale.shortNames[m].startsWith(s, Qt::CaseInsensitive) ||
        locale.longNames[m].startsWith(s, Qt::CaseInsensitive))
      return m + 1;
  }
  return 0;
}

bool TDateHelper::HasMonth(const QString& text) {
  const int m = LocateMonth(text);
  return m >= 1 && m <= 12;
}

bool TDateHelper::ConvertDate(const QString& text, TDateTime& date, int yearToUse,
                              TReadContext& context) {
  return ConvertDate(text, date, GetCurrentDateFormat(context), yearToUse, context);
}

bool TDateHelper::IsDate(const QString& text, TReadContext& context) {
  TDateTime date = 0;
  return ConvertDate(text, date, GetCurrentDateFormat(context), 0, context);
}

TDateConversion TDateHelper::Convert(const QString& text, const QString& format, int yearToUse,
                                     const TReadContext& context) {
  // Nothing below adds a digit, and a date needs one of 1-9: most words stop here, before any
  // copy is made.
  if (!HasSignificantDigit(text)) return {};
  const QString& f = format.isEmpty() ? context.PreferredDateFormat : format;
  const QStringList& formats = DefaultFormats();
  TConvertKey key{text, {}};
  for (int i = 0; i < formats.size(); ++i)
    if (formats[i].compare(f, Qt::CaseInsensitive) == 0) {
      key.in.start = i;
      break;
    }
  key.in.yearToUse = yearToUse == 0 ? context.DefaultYear : yearToUse;
  key.in.currentYear = context.CurrentYear;
  key.in.todayYear = TodayYear();
  key.in.dotIsSeparator = context.DotIsSeparator;
  key.in.localeGeneration = LocaleInfoGeneration();

  auto& kept = KeptConversions();
  auto it = kept.find(key);
  if (it == kept.end()) {
    if (kept.size() >= kMaxKeptConversions) kept.clear();
    const TConvertResult r = ConvertUncached(text, key.in);
    it = kept.emplace(std::move(key), r).first;
  }
  const TConvertResult& r = it->second;
  return {r.ok, r.date, r.confirmed};
}

bool TDateHelper::ConvertDate(const QString& text, TDateTime& date, const QString& format,
                              int yearToUse, TReadContext& context) {
  const TDateConversion c = Convert(text, format, yearToUse, context);
  context.NoteProvedOrder(c.provedOrder);
  date = c.date;
  return c.ok;
}

void TDateHelper::ClearKeptConversions() {
  KeptConversions().clear();
}

bool TDateHelper::FindDate(const QString& text, TDateTime& date, TReadContext& context) {
  // A number before the date ("Statement No. 2 as of 29/02/2016") starts no date: the search
  // goes on at the next word.
  QStringView s(text);
  for (;;) {
    const qsizetype blank = s.indexOf(u' ');
    const QStringView word = blank < 0 ? s : s.left(blank);
    const bool start = (!word.isEmpty() && IsAsciiDigit(word[0])) ||
                       TMatchHelper::Match(word.toString(), FindDateStarts(), false, true);
    if (start && ConvertDate(s.toString(), date, GetCurrentDateFormat(context), -1, context))
      return true;
    if (blank < 0) break;
    s = s.mid(blank + 1);
  }
  date = 0;
  return false;
}

namespace {

// A period whose ends are joined by a word of the statement languages ("October 1, 2020 to
// October 31, 2020", "du 01/02/2016 au 29/02/2016", "vom ... bis", "dal ... al", "de ... a",
// "van ... tot"): the word stands alone and both ends read as dates. s is upper case.
bool FindWordJoinedRange(const QString& s, TDateTime& first, TDateTime& second,
                         TReadContext& context) {
  static const QSet<QString> joins{"TO", "THROUGH", "THRU", "AU", "BIS", "AL", "A", "À", "ATÉ",
                                   "ATE", "HASTA", "TOT", "T/M"};
  int digits = 0;
  for (QChar c : s) digits += IsAsciiDigit(c) ? 1 : 0;
  if (digits < 4) return false;  // two dates with years need more
  const QStringList words = s.split(u' ', Qt::SkipEmptyParts);
  for (qsizetype k = 1; k + 1 < words.size(); ++k) {
    if (!joins.contains(words[k].toUpper())) continue;
    TDateTime a = 0;
    TDateTime b = 0;
    if (TDateHelper::FindDate(words.mid(0, k).join(u' '), a, context) &&
        TDateHelper::FindDate(words.mid(k + 1).join(u' '), b, context)) {
      first = a;
      second = b;
      return true;
    }
  }
  return false;
}

}  // namespace

bool TDateHelper::FindDateRange(const QString& text, TDateTime& first, TDateTime& second,
                                TReadContext& context) {
  QString s = text;
  for (QChar& c : s)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 'a' + 'A');
  first = 0;
  second = 0;
  if (FindWordJoinedRange(s, first, second, context)) return true;
  if (const qsizetype from = s.indexOf(QStringLiteral("FROM")); from >= 0)
    s = s.mid(from + 4).trimmed();

  // A range with one readable end ("Period to 03/31/2021"): "TO" is searched anywhere, also
  // inside words.
  if (const qsizetype b = s.indexOf(QStringLiteral("TO")); b > 0) {
    FindDate(s.left(b), first, context);
    FindDate(s.mid(b + 3), second, context);
    if (first > 0 || second > 0) {
      if (first <= 0) first = second;
      if (second <= 0) second = first;
      return true;
    }
  }
  static const std::array<std::pair<QString, int>, 3> kJoins = {
      {{"THROUGH", 8}, {"THRU", 5}, {"-", 1}}};
  for (const auto& [word, skip] : kJoins) {
    const qsizetype b = s.indexOf(word);
    if (b <= 0) continue;
    first = 0;
    second = 0;
    FindDate(s.left(b), first, context);
    FindDate(s.mid(b + skip), second, context);
    if (first > 0 && second > 0) return true;
  }
  first = 0;
  second = 0;
  return false;
}

bool TDateHelper::TwoDatesTogether(const QString& text, QString& first, QString& second,
                                   TReadContext& context) {
  const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
  if (words.size() != 4) return false;
  if (NumOr(words[0], 0) < 1 || NumOr(words[2], 0) < 1) return false;
  const QString a = words[0] + u' ' + words[1];
  const QString b = words[2] + u' ' + words[3];
  if (!IsDate(a, context) || !IsDate(b, context)) return false;
  first = a;
  second = b;
  return true;
}
