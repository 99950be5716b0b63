#include "model/payee_text.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <tuple>
#include <vector>

#include "model/date_helper.h"
#include "model/match_helper.h"
#include "model/parsed_transaction.h"
#include "model/read_context.h"
#include "model/text_search.h"
#include "model/vocabulary.h"

namespace {

bool IsAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}
bool IsAsciiLetter(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The words, with the English month abbreviations inserted after the word after.
std::vector<QString> WithMonthsAfter(const QString& after, std::initializer_list<QString> words) {
  std::vector<QString> list(words);
  const QStringList months =
      TVocabulary::Carried().Words(QStringLiteral("english"), QStringLiteral("month abbreviations"));
  list.insert(std::find(list.begin(), list.end(), after) + 1, months.begin(), months.end());
  return list;
}

// Bank boilerplate in front of the payee, searched in this order, each once. Longer phrases come
// before the words they start with; the month abbreviations ("JAN 15 ACME") follow "AT ".
const std::vector<QString>& Prefixes() {
  static const std::vector<QString> list = WithMonthsAfter(QStringLiteral("AT "), {
      "REF NO",
      "PURCHASE-VISA",
      "VISA DDA PUR AUT",
      "VISA DDA REF AUT",
      "VISA DDA PUR",
      "VISA DDA REF",
      "ACH DEPOSIT",
      "ACH DEBITT",
      "TELLER DEPOSIT",
      "MOBILE DEPOSIT",
      "CASH WITHDRAWAL",
      "DDA WITHDRAW AUT",
      "DDA PURCHASE AUT",
      "VISA DEBIT AUTHORIZATION EXPIRED",
      "VISA DEBIT AUTHORIZATION",
      "VISA DEBIT PURCHASE",
      "VISA DEBIT AUTH REVERSAL EXPIRED",
      "ONLINE BANKING PAYMENT",
      "ONLINE BANKING INTERAC PURCHASE",
      "ONLINE BANKING PURCHASE",
      "ONLINE BANKING 3RD PARTY DEPOSIT",
      "ONLINE BANKING THIRD PARTY DEPOSIT",
      "CONTACTLESS INTERAC PURCHASE",
      "INTERAC PURCHASE",
      "DEBIT CARD PURCHASE, AUT",
      "DEBIT CARD PAYMENT, AUT",
      "DEBIT CARD PURCHASE",
      "PENDING DEBIT PIN PURCHASE",
      "PENDING MOBILE WALLET AUTHORIZATION",
      "PENDING MOBILE WALLET PURCHASE",
      "MOBILE PURCHASE SIGN BASED",
      "MOBILE PURCHASE",
      "DEBIT POS, AUT",
      "DIRECT DEPOSIT",
      "RETURNED MERCHANDISE",
      "POS PURCHASE RECORD NO",
      "POS PURCHASE W/PIN RECORD NO",
      "POS PURCHASE",
      "CHECK CRD PURCHASE",
      "RECURRING CARD PURCHASE",
      "CARD PURCHASE RETURN",
      "CARD PURCHASE",
      "PAYPAL TRANSFER",
      "ONLINE TRANSFER FROM",
      "ONLINE TRANSFER TO",
      "ONLINE TRANSFER",
      "ONLINE PURCHASE",
      "RECURRING TRANSFER FROM",
      "RECURRING TRANSFER TO",
      "ONLINE WIRE TRANSFER VIA",
      "KARTU DEBIT",
      "TRSF E-BANKING DB",
      "REF. NO.",
      "ABM DEPOSIT",
      "ABM WITHDRAWAL",
      "XXXXXX",
      "DBT CRD",
      "CARD NO",
      "DEPOSIT",
      "MACH ID",
      "CHECKCARD",
      "NO.",
      "AUT",
      "AT ",
      "EUR",
      "MYR",
      "GBP",
      "KRW",
      "USD",
      "AUD",
      "?MCC=",
      "REF",
  });
  return list;
}

// Transaction-type words removed anywhere (also inside words), in this order.
const auto& TypeWords() {
  static const auto list = std::to_array<QString>({
      "VISA DDA REF AUT",
      "VISA DDA PUR AUT",
      "VISA DDA PUR",
      "DDA PURCHASE AUT",
      "DDA WITHDRAW AUT",
      "DDA WITHDRAW",
      "DDA PURCHASE",
      "CCD DEBIT",
      "WITHDRAWAL DEBIT CARD VISA CHECK",
      "RECURRING WITHDRAWAL",
      "CCD DEPOSIT",
      "CCD DEBIT",
      "ACH DEBIT",
      "ACH CREDIT",
      "POS DEBIT",
      "ACH ELECTRONIC DEBIT",
      "ACH ELECTRONIC CREDIT",
      "Bill Payment",
      "Incoming wire Transfer",
      "Incoming Wire Transactions",
      "Wire From",
      "ELECTRONIC PMT-WEB",
      "eTransfer Debit",
      "Store Purchase",
      "DEBIT CARD PURCHASE",
      "CARD PURCHASE RETURN",
      "CARD PURCHASE",
      "DEBIT PIN PURCHASE",
      "ACH PMT",
      "Pending DEBIT PURCHASE",
      "DIRECT DEBIT",
      "PENDING AUTHORIZATION",
      "PENDING DEBIT PIN PURCHASE",
      "PENDING PIN PURCHASE",
      "PENDING MOBILE WALLET AUTHORIZATION",
      "ACB CREDIT",
      "IBANK PAYMENT TO ABSA BANK",
      "LOAN PAYMENT",
      "CREDIT TRANSFER",
      "PAYMENT RECEIVED",
      "PAYMENT FROM",
      "PAYMENT TO",
      "CHECKCARD",
      "CKCD",
      "XXXX",
      "DEBIT",
      "CARD",
  });
  return list;
}

const auto& DirectionWords() {
  static const auto list = std::to_array<QString>({"OUTWARD", "INWARD", "RECEIVED", ")))"});
  return list;
}

const auto& DescriptionBoilerplate() {
  static const auto list = std::to_array<QString>({
      "On-line Banking bill payment to",
      "DIRECT DEBIT PAYMENT TO",
      "BILL PAYMENT TO",
      "TRANSFER REFERENCE",
      "CARD PAYMENT TO",
      "BILL PAYMENT VIA FASTER PAYMENT TO",
      "Direct Debit to",
      "Credit Payment to",
      "Debit Card Purchase at",
      "Debit Card Purchase,",
      "Online Bill Payment,",
      "^",
  });
  return list;
}

const auto& CheckWords() {
  static const auto list = std::to_array<QString>({"CHECK", "CHEQUE", "CHQ", "CHK"});
  return list;
}
const auto& CheckNumberNoise() {
  static const auto list =
      std::to_array<QString>({"NUMBER", "NBR", "NUM", "NO", ".", ",", "#", ":", "-", "/"});
  return list;
}

template <size_t N>
std::array<TCharSet, N> FoldedCharsOf(const std::array<QString, N>& words) {
  std::array<TCharSet, N> sets;
  for (size_t k = 0; k < N; ++k) sets[k] = FoldedChars(words[k]);
  return sets;
}

std::vector<TCharSet> FoldedCharsOf(const std::vector<QString>& words) {
  std::vector<TCharSet> sets;
  for (const QString& w : words) sets.push_back(FoldedChars(w));
  return sets;
}

// As a 64-bit integer conversion reads it: an optional sign and at most 18 digits.
bool IsNonZeroWholeNumber(QStringView v) {
  qsizetype i = 0;
  if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) ++i;
  if (i >= v.size() || v.size() - i > 18) return false;
  bool nonZero = false;
  for (; i < v.size(); ++i) {
    if (!IsAsciiDigit(v[i])) return false;
    if (v[i] != u'0') nonZero = true;
  }
  return nonZero;
}

// The keyword and the reference, time or card number that follows it ("POS PURCHASE 12/05").
bool RemovePrefix(QString& s, const QString& keyword) {
  const qsizetype idx = IndexOfNoCase(s, keyword);
  if (idx < 0) return false;
  const qsizetype first = idx + keyword.size();
  const qsizetype n = s.size();
  qsizetype p = first;
  while (p < n) {
    const QChar c = s[p];
    const bool hasBefore = p > 0;
    const bool hasAfter = p + 1 < n;
    const QChar before = hasBefore ? s[p - 1] : QChar();
    const QChar after = hasAfter ? s[p + 1] : QChar();
    const bool separatorOrDigit = c == u' ' || c == u'#' || c == u',' || c == u'-' || c == u'.' ||
                                  c == u'/' || c == u':' || IsAsciiDigit(c);
    // The A or P of a clock time ("10:30P").
    const bool clockSuffix = p != first && (c == u'A' || c == u'P' || c == u'a' || c == u'p') &&
                             before != u' ' && hasAfter && after == u' ';
    // A letter in front of a number ("X1234").
    const bool letterBeforeNumber =
        p != first && IsAsciiLetter(c) && before == u' ' && hasAfter && IsAsciiDigit(after);
    if (!separatorOrDigit && !clockSuffix && !letterBeforeNumber) break;
    ++p;
  }
  if (p == first) return false;
  if (QStringView(s).mid(p, 3).compare(u"AT ", Qt::CaseInsensitive) == 0) p += 3;
  s.replace(idx, p - idx, QStringLiteral(" "));
  return true;
}

bool IsRunChar(QChar c) {
  return IsAsciiDigit(c) || c == u'-' || c == u'/';
}
bool IsWordBreak(QChar c) {
  return c == u' ' || c == u',';
}

// Reference and card numbers after the first word: words that begin and end with a digit, "-"
// or "/", three characters or more, or of any length at the end.
void RemoveNumberRuns(QString& s) {
  qsizetype i = 0;
  while (i < s.size() && !IsWordBreak(s[i])) ++i;
  QString out;
  out.reserve(s.size());
  out.append(QStringView(s).left(i));
  const qsizetype n = s.size();
  while (i < n) {
    if (IsWordBreak(s[i])) {
      out += s[i++];
      continue;
    }
    qsizetype j = i;
    while (j < n && !IsWordBreak(s[j])) ++j;
    const bool run = IsRunChar(s[i]) && IsRunChar(s[j - 1]);
    if (!(run && (j == n || j - i >= 3))) out.append(QStringView(s).mid(i, j - i));
    i = j;
  }
  s = std::move(out);
}

// ---- Lines of other fields in a row's description ----

bool IsLabelWord(QStringView word, std::initializer_list<QStringView> labels) {
  qsizetype n = 0;
  while (n < word.size() && word[n].isLetter()) ++n;
  if (n == 0) return false;
  const QStringView letters = word.left(n);  // "Ref:" and "Ref.No" name "Ref"
  return std::any_of(labels.begin(), labels.end(), [letters](QStringView label) {
    return letters.size() == label.size() && letters.compare(label, Qt::CaseInsensitive) == 0;
  });
}

// A first word naming a field of its own: references, mandates, account numbers.
bool NamesOtherField(QStringView word) {
  return IsLabelWord(
      word, {u"ref", u"reference", u"referenz", u"kundenreferenz", u"zahlungsreferenz", u"réf",
             u"référence", u"rif", u"riferimento", u"referencia", u"referência", u"referentie",
             u"kenmerk", u"betalingskenmerk", u"eref", u"kref", u"mref", u"mandate", u"mandat",
             u"mandatsreferenz", u"mandato", u"mandaat", u"machtiging", u"machtigingskenmerk",
             u"iban", u"bic"});
}

// A label inside a line ("Pure Gym Ltd Ref: 448120", "Lastschrift IBAN DE31 ..."): the word
// names another field and reads as a label, marked by a colon or a full stop or followed by a
// figure; "Gym Ref Club" keeps its words.
qsizetype OtherFieldInside(const QList<QStringView>& words) {
  for (qsizetype i = 1; i < words.size(); ++i) {
    const QStringView w = words[i];
    if (!NamesOtherField(w)) continue;
    qsizetype n = 0;
    while (n < w.size() && w[n].isLetter()) ++n;
    const bool marked = n < w.size() && (w[n] == u':' || w[n] == u'.');
    const bool figureAfter = i + 1 < words.size() &&
                             std::any_of(words[i + 1].begin(), words[i + 1].end(),
                                         [](QChar c) { return IsAsciiDigit(c); });
    if (marked || figureAfter) return i;
  }
  return words.size();
}

bool IsRateWord(QStringView word) {
  return IsLabelWord(word, {u"rate", u"kurs", u"wechselkurs", u"umrechnungskurs", u"devisenkurs",
                            u"taux", u"cambio", u"câmbio", u"koers", u"wisselkoers"});
}

// "16.80", "1,0856", "2.853,82": digits with a decimal part, not a date such as "18.12.2023".
bool IsDecimalNumber(QStringView w) {
  while (!w.isEmpty() && (w.front() == u'(' || w.front() == u'+' || w.front() == u'-'))
    w = w.sliced(1);
  while (!w.isEmpty() && (w.back() == u')' || w.back() == u',' || w.back() == u';' ||
                          w.back() == u':' || w.back() == u'.'))
    w.chop(1);
  if (w.isEmpty() || !IsAsciiDigit(w.front()) || !IsAsciiDigit(w.back())) return false;
  qsizetype separators = 0, lastSeparator = -1;
  for (qsizetype i = 0; i < w.size(); ++i) {
    if (IsAsciiDigit(w[i])) continue;
    if (w[i] != u'.' && w[i] != u',') return false;
    ++separators;
    lastSeparator = i;
  }
  const qsizetype decimals = w.size() - lastSeparator - 1;
  if (lastSeparator < 0 || decimals > 6) return false;
  return !(separators == 2 && decimals == 4 && w.indexOf(u'.') <= 2);
}

bool IsCurrencyCode(QStringView w) {
  static const QStringList codes =
      TVocabulary::Carried().Words(QStringLiteral("currency codes")) +
      TVocabulary::Carried().Words(QStringLiteral("payee currency extras"));
  return w.size() == 3 && std::find(codes.begin(), codes.end(), w) != codes.end();
}

bool IsCurrencySign(QChar c) {
  switch (c.unicode()) {
    case u'$': case u'£': case u'€': case u'¥': case u'₹': case u'₩': case u'₽': case u'₺':
    case u'₴': case u'₦': case u'₱': case u'₫': case u'₪': case u'฿':
      return true;
    default:
      return false;
  }
}

// A currency sign printed as a word of its own: "£", "R$", "US$", "Rs.".
bool IsCurrencySignWord(QStringView w) {
  if (w.endsWith(u'.')) w.chop(1);
  if (w == u"Rs") return true;
  if (w.isEmpty() || w.size() > 3 || !IsCurrencySign(w.back())) return false;
  for (QChar c : w.first(w.size() - 1))
    if (!IsAsciiLetter(c)) return false;
  return true;
}

bool IsCurrencyMark(QStringView w) {
  return IsCurrencyCode(w) || IsCurrencySignWord(w);
}

// A sum and its currency in one word: "£0.01", "€12,50", "12,50€", "USD12.00", "13.96EUR".
bool IsForeignAmountWord(QStringView w) {
  if (w.size() < 2) return false;
  if (IsCurrencySign(w.front())) return IsDecimalNumber(w.sliced(1));
  if (IsCurrencySign(w.back())) return IsDecimalNumber(w.first(w.size() - 1));
  if (w.size() < 5) return false;
  if (IsCurrencyCode(w.first(3))) return IsDecimalNumber(w.sliced(3));
  return IsCurrencyCode(w.last(3)) && IsDecimalNumber(w.first(w.size() - 3));
}

// Where the conversion details of a foreign payment begin among a line's words: a sum beside its
// currency, or a line naming a rate with a figure on it; words.size() when the line holds none.
qsizetype ForeignAmountStart(const QList<QStringView>& words) {
  bool rate = false, figure = false;
  for (qsizetype i = 0; i < words.size(); ++i) {
    const QStringView w = words[i];
    if (IsForeignAmountWord(w)) return i;
    if (IsDecimalNumber(w)) {
      figure = true;
      if (i > 0 && IsCurrencyMark(words[i - 1])) return i - 1;
      if (i + 1 < words.size() && IsCurrencyMark(words[i + 1])) return i;
    }
    if (IsRateWord(w)) rate = true;
  }
  return rate && figure ? 0 : words.size();
}

// A line of numbers only, long enough to be a reference, an account or a phone number:
// "023600160083020003", "DE31 2001 0020 9999 9999 99". Each word holds at least as many digits as
// letters.
bool IsLongNumberLine(const QList<QStringView>& words) {
  qsizetype allDigits = 0;
  for (QStringView w : words) {
    qsizetype digits = 0, letters = 0;
    for (QChar c : w) {
      if (IsAsciiDigit(c))
        ++digits;
      else if (c.isLetter())
        ++letters;
    }
    if (letters > digits) return false;
    allDigits += digits;
  }
  return allDigits >= 8;
}

}  // namespace

QString PayeeSourceText(const QStringList& lines) {
  QString kept;
  bool leftOut = false;
  for (const QString& line : lines) {
    const QList<QStringView> words = QStringView(line).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty()) continue;
    qsizetype end = words.size();  // the line's words that may name the payee
    bool details = false;
    if (NamesOtherField(words.front()) || IsLongNumberLine(words)) {
      end = 0;
    } else {
      end = ForeignAmountStart(words);
      details = end < words.size();
      if (const qsizetype field = OtherFieldInside(words); field < end) {
        end = field;
        details = false;
      }
    }
    if (end < words.size()) leftOut = true;
    if (end > 0) {
      const QStringView last = words[end - 1];
      if (!kept.isEmpty()) kept += u' ';
      kept += QStringView(line).first(last.data() + last.size() - line.data()).trimmed();
    }
    if (details) break;  // the rest of the row belongs to the conversion details
  }
  return leftOut ? kept : QString();
}

QString CleanDescription(const QString& text, TReadContext& context) {
  QString t = text;
  for (const QString& b : DescriptionBoilerplate()) RemoveNoCase(t, b);
  return CleanMemoText(t, context);
}

QString CleanMemoText(const QString& text, TReadContext& context) {
  QString t = text;
  t.remove(u'^');
  t.replace(u'#', u' ');
  t = t.trimmed();

  const qsizetype blank = t.indexOf(u' ');
  if (blank >= 8 && TDateHelper::IsDate(t.left(blank), context)) t.remove(0, blank + 1);

  if (t.size() > 11 && t[t.size() - 11] == u' ' && TDateHelper::IsDate(t.right(10), context))
    t.chop(11);
  return t.trimmed();
}

QString ExtractPayee(const QString& description) {
  // A payee is named after any read: the dates in its description are read in today's terms.
  TReadContext dates = TReadContext::FromLocale();
  QString s = CleanDescription(NormalizePunctuation(description), dates);
  if (s.isEmpty()) return description;
  QString fallback = s;
  if (description.startsWith(QStringLiteral("LOAN PAYMENT NO"), Qt::CaseInsensitive))
    fallback = description;

  // The folded characters of s rule out most keywords; they change only with a removal.
  TCharSet chars = FoldedChars(s);
  static const auto prefixChars = FoldedCharsOf(Prefixes());
  for (size_t k = 0; k < Prefixes().size(); ++k)
    if (chars.Covers(prefixChars[k]) && RemovePrefix(s, Prefixes()[k])) chars = FoldedChars(s);

  s = s.trimmed();
  if (s.isEmpty()) s = fallback;
  fallback = s;

  s.remove(u'*');
  chars = FoldedChars(s);
  static const auto typeChars = FoldedCharsOf(TypeWords());
  for (size_t k = 0; k < TypeWords().size(); ++k)
    if (chars.Covers(typeChars[k]) && RemoveNoCase(s, TypeWords()[k])) chars = FoldedChars(s);
  static const TKeywordList kPurchases(QStringLiteral("\"PURCHASES\""));
  if (!TMatchHelper::Match(s, kPurchases, false, false)) RemoveNoCase(s, u"PURCHASE");
  for (const QString& w : DirectionWords()) RemoveNoCase(s, w);

  s = s.trimmed();
  if (s.isEmpty()) s = fallback;
  fallback = s;

  if (s.startsWith(QStringLiteral("AT "))) s.remove(0, 3);
  if (s.startsWith(u',')) s.remove(0, 1);

  RemoveNumberRuns(s);

  s.replace(u',', u' ');
  s = s.trimmed();
  qsizetype dashes = 0;
  while (dashes < s.size() && s[dashes] == u'-') ++dashes;
  s.remove(0, dashes);
  while (s.contains(QStringLiteral("  "))) s.replace(QStringLiteral("  "), QStringLiteral(" "));
  s = s.trimmed();
  if (s.endsWith(u'-')) s.chop(1);
  s = s.trimmed();

  return s.isEmpty() ? fallback : s;
}

QString CleanCheckNumber(const QString& text) {
  QString s = text.trimmed();
  s.remove(u'*');
  s.remove(QStringLiteral(" T"), Qt::CaseInsensitive);
  s.remove(u'^');
  s.remove(u'<');
  s.remove(u'>');
  s.remove(u'|');
  s.remove(QChar(0x2022));
  return s.trimmed();
}

QString FindCheckNumber(const QString& text) {
  QString result;
  QString t = text.toUpper();
  if (!t.contains(QStringLiteral(" FOR CHE"))) {
    for (const QString& noise : CheckNumberNoise()) t.replace(noise, QStringLiteral(" "));
    for (const QString& keyword : CheckWords()) {
      const qsizetype at = t.indexOf(keyword);
      if (at < 0) continue;
      t = t.mid(at + keyword.size()).trimmed();
      const qsizetype blank = t.indexOf(u' ');
      const QString candidate = blank < 0 ? t : t.left(blank);
      if (IsNonZeroWholeNumber(candidate)) {
        result = candidate;
        break;
      }
    }
  }
  return CleanCheckNumber(result);
}

QString StripNumbers(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (QChar c : text)
    if (!IsAsciiDigit(c) && c != u'-' && c != u'/' && c != u',' && c != u'.' && c != u' ') s += c;
  return s;
}
