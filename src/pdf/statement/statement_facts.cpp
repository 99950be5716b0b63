#include "pdf/statement/statement_facts.h"

#include <QRegularExpression>

#include <algorithm>

#include "model/vocabulary.h"

namespace {

// An account's number stands on its first page, or on the second after a cover letter.
constexpr int kPagesRead = 2;
// A label starts a line: a few words may stand before it ("Your", "Checking").
constexpr int kWordsBeforeLabel = 3;
// A label line runs to a few words; more make a sentence.
constexpr int kLabelLineWords = 6;
// Under a label: within this many of its line heights below it.
constexpr int kLinesUnder = 2;

// The labels of section as one pattern, each label whole: its words with any blanks or dots
// between them ("ACCOUNT NO", "Account No.", "ACCOUNTNO"), longest first, so that "Account
// number ending in" is taken whole rather than as "Account number".
QRegularExpression LabelPattern(const QString& section) {
  QStringList labels = TVocabulary::Carried().Words(section);
  std::stable_sort(labels.begin(), labels.end(),
                   [](const QString& a, const QString& b) { return a.size() > b.size(); });
  QStringList alternatives;
  for (const QString& label : std::as_const(labels)) {
    QStringList words = label.simplified().split(u' ', Qt::SkipEmptyParts);
    for (QString& w : words) w = QRegularExpression::escape(w);
    if (!words.isEmpty()) alternatives.append(words.join(QStringLiteral("[\\s.]*")));
  }
  return QRegularExpression(
      QStringLiteral("(?<![\\p{L}\\p{N}])(?:%1)(?!\\p{L})").arg(alternatives.join(u'|')),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

const QRegularExpression& Labels(TStatementFacts::TKind kind) {
  static const QRegularExpression account = LabelPattern(QStringLiteral("account number labels"));
  static const QRegularExpression bank = LabelPattern(QStringLiteral("bank id labels"));
  return kind == TStatementFacts::TKind::Account ? account : bank;
}

QStringList Words(const QString& text) {
  return text.simplified().split(u' ', Qt::SkipEmptyParts);
}

bool IsMask(QChar c) {
  return c == u'X' || c == u'x' || c == u'*' || c == u'\u2022';
}

// A piece of a printed number: digits, capitals (an IBAN's country, a BIC) and masks, joined by
// dashes, slashes or dots. A word of the language is none.
bool IsFigurePiece(const QString& piece) {
  static const QRegularExpression chars(QStringLiteral("^[A-Za-z0-9*\\x{2022}\\-/.]+$"));
  if (!chars.match(piece).hasMatch()) return false;
  bool digit = false, masksOnly = true, lower = false;
  for (QChar c : piece) {
    digit = digit || c.isDigit();
    masksOnly = masksOnly && (IsMask(c) || c == u'-');
    lower = lower || (c.isLower() && c != u'x');
  }
  return (digit && !lower) || masksOnly;
}

// "DEUTDEFF", "DEUTDEFF500": a bank's business identifier code.
bool IsBic(const QString& figure) {
  static const QRegularExpression bic(QStringLiteral("^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$"));
  return bic.match(figure).hasMatch();
}

// A sum of money ("1,250.00") is no id.
bool IsMoney(const QString& figure) {
  static const QRegularExpression money(QStringLiteral("^-?\\d{1,3}([.,]\\d{3})*[.,]\\d{2}-?$"));
  return money.match(figure).hasMatch();
}

// A date ("03/31/2024") beside an account's label is no number of it; a bank's sort code
// ("12-34-56") may look like one.
bool IsDate(const QString& figure) {
  static const QRegularExpression date(QStringLiteral("^\\d{1,4}[./\\-]\\d{1,2}[./\\-]\\d{1,4}$"));
  return date.match(figure).hasMatch();
}

// The figure at the start of text, blanks removed; with whole, only when it is all of text.
QString FigureAt(TStatementFacts::TKind kind, const QString& text, bool whole) {
  QString rest = text.trimmed();
  // What joins a label to its figure.
  static const QRegularExpression joint(
      QStringLiteral("^[\\s:#.\\-\\x{2013}\\x{00B0}\\x{00BA}\\x{2116}]+"),
      QRegularExpression::UseUnicodePropertiesOption);
  rest.remove(joint);
  const QStringList words = Words(rest);
  QString figure;
  qsizetype taken = 0;
  const bool bank = kind == TStatementFacts::TKind::Bank;
  while (taken < words.size() && (IsFigurePiece(words[taken]) || (bank && IsBic(words[taken]))))
    figure += words[taken++];
  if (figure.isEmpty() || (whole && taken < words.size())) return {};
  while (figure.endsWith(u'.') || figure.endsWith(u'-')) figure.chop(1);
  const auto digits =
      std::count_if(figure.cbegin(), figure.cend(), [](QChar c) { return c.isDigit(); });

  if (bank) return (digits >= 4 && !IsMoney(figure)) || IsBic(figure) ? figure : QString();
  // Four digits at least: a masked card number prints its last four.
  return digits >= 4 && figure.size() <= 34 && !IsMoney(figure) && !IsDate(figure) ? figure
                                                                                   : QString();
}

// The element nearest to the right of e on its line, and the one right under it. False when e
// is a row's text: its line starts with a date ("03/12  Transfer IBAN DE89 ..." names the other
// party's account, not this one).
bool Neighbours(const TPage& page, const TTextElement& e, const TTextElement*& beside,
                const TTextElement*& under) {
  beside = under = nullptr;
  const TTextElement* first = &e;
  for (int i = 0; i < page.Texts.Count(); ++i) {
    const TTextElement* o = page.Texts[i];
    if (o == &e) continue;
    if (o->OnLineOf(e)) {
      if (o->Left < first->Left) first = o;
      if (o->Left > e.Right() && (!beside || o->Left < beside->Left)) beside = o;
    } else if (o->Top > e.Top && o->Top - e.Bottom() <= kLinesUnder * std::max(e.Height, 1) &&
               o->Left < e.Right() && o->Right() > e.Left) {
      if (!under || o->Top < under->Top) under = o;
    }
  }
  return !first->isDate() && !first->StartsWithDate();
}

}  // namespace

QString TStatementFacts::LabelledFigure(TKind kind, const QString& text, const QString* beside,
                                        const QString* under) {
  const QRegularExpressionMatch m = Labels(kind).match(text);
  if (!m.hasMatch()) return {};
  if (Words(text.left(m.capturedStart())).size() > kWordsBeforeLabel) return {};
  const QString after = text.mid(m.capturedEnd());
  const QString own = FigureAt(kind, after, false);
  // A sentence: more words than a label line holds, its figures left out.
  qsizetype words = 0;
  for (const QString& w : Words(text))
    if (!IsFigurePiece(w)) ++words;
  if (words > kLabelLineWords) return {};
  if (!own.isEmpty()) return own;
  // The label ends its text: its figure stands beside it or under it.
  static const QRegularExpression nothingAfter(QStringLiteral("^[\\s:#.\\-]*$"));
  if (!nothingAfter.match(after).hasMatch()) return {};
  if (beside) {
    const QString figure = FigureAt(kind, *beside, true);
    if (!figure.isEmpty()) return figure;
  }
  return under ? FigureAt(kind, *under, true) : QString();
}

void TStatementFacts::ReadIds(const TPageList& pages, TStatementFacts& facts) {
  for (int p = 0; p < pages.Count() && p < kPagesRead; ++p) {
    const TPage& page = *pages[p];
    for (int i = 0; i < page.Texts.Count(); ++i) {
      if (!facts.AccountId.isEmpty() && !facts.BankId.isEmpty()) return;
      const TTextElement& e = *page.Texts[i];
      for (const TKind kind : {TKind::Account, TKind::Bank}) {
        QString& id = kind == TKind::Account ? facts.AccountId : facts.BankId;
        if (!id.isEmpty() || !Labels(kind).match(e.Value()).hasMatch()) continue;
        const TTextElement* beside = nullptr;
        const TTextElement* under = nullptr;
        if (!Neighbours(page, e, beside, under)) continue;
        const QString besideText = beside ? beside->Value() : QString();
        const QString underText = under ? under->Value() : QString();
        id = LabelledFigure(kind, e.Value(), beside ? &besideText : nullptr,
                            under ? &underText : nullptr);
      }
    }
  }
}
