#include "support/statement_variations.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>

#include "pdf/statement/bank_recognition.h"

namespace {

using TFixturePage = TPdfFixture::TFixturePage;
using TPiece = TPdfFixture::TPiece;

// A date at the start of a cell: 03/04, 03.04.2024, 2024-03-04, 04 Mar, 07 Jan, 2025, Mar 04,
// 4-Mar-24.
bool StartsWithDate(const QString& text) {
  static const QRegularExpression date(QStringLiteral(
      "^(\\d{1,2}[./-]\\d{1,2}([./-]\\d{2,4})?|\\d{4}-\\d{2}-\\d{2}"
      "|\\d{1,2}[ -]?(jan|feb|m[aä]r|apr|ma[iy]|jun|jul|aug|sep|o[ck]t|nov|de[cz])[a-zé]*\\.?"
      "((, ?|[ -])\\d{2,4})?|(jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-z]*\\.? \\d{1,2}"
      "(, ?\\d{4})?)(\\s|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
  return date.match(text).hasMatch();
}

// A money cell: 1,234.56, -45.20, 1.234,56, (12.00), 46.00 CR, $5.00, 12,50 €.
bool IsAmount(const QString& text) {
  static const QRegularExpression amount(QStringLiteral(
      "^[-+(]?\\s?[$€£]?\\s?\\d+([,. '’]\\d{3})*[.,]\\d{2}\\)?\\s?(€|cr|dr|c|d|-|\\+)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
  return amount.match(text.trimmed()).hasMatch();
}

// An amount, also with the currency's code or abbreviation before or after it: CHF 120.00,
// Rs. 1,500.00, 45.00 USD.
bool IsMoney(const QString& text) {
  static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2,3}\\.? |\\s[A-Z]{3}$"));
  return IsAmount(text) || IsAmount(QString(text).remove(code));
}

bool HasDigit(const QString& text) {
  return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

double Width(const TPiece& p) { return TPdfFixture::TextWidth(p.text, p.fontSize); }

// The page's printed lines: piece indexes by baseline, top to bottom.
std::map<double, QList<int>> Lines(const TFixturePage& page) {
  std::map<double, QList<int>> lines;
  for (int i = 0; i < page.pieces.size(); ++i)
    if (page.pieces[i].rotation == 0) lines[page.pieces[i].baseline].append(i);
  return lines;
}

// Baselines of the lines that hold a date followed by an amount: a table's rows. named: also
// an amount named with its currency ("CHF 120.00"), which a line of a box may hold as well.
QList<double> DatedLines(const TFixturePage& page, bool named = false) {
  QList<double> dated;
  for (const auto& [baseline, pieces] : Lines(page)) {
    std::optional<double> dateX;
    bool amount = false;
    for (int i : pieces)
      if (StartsWithDate(page.pieces[i].text))
        dateX = std::min(dateX.value_or(page.pieces[i].x), page.pieces[i].x);
    for (int i : pieces) {
      const QString& text = page.pieces[i].text;
      amount = amount || (dateX && page.pieces[i].x > *dateX && (named ? IsMoney(text) : IsAmount(text)));
    }
    if (amount) dated.append(baseline);
  }
  return dated;
}

// The line of column titles just above the first row: two or more cells without a digit.
std::optional<double> TitleLine(const TFixturePage& page, double firstRow) {
  const auto lines = Lines(page);
  auto it = lines.find(firstRow);
  if (it == lines.begin()) return std::nullopt;
  --it;
  if (it->second.size() < 2) return std::nullopt;
  for (int i : it->second)
    if (HasDigit(page.pieces[i].text)) return std::nullopt;
  return it->first;
}

// Lines closer than this stand in one block: rows of a table, its titles, its section title.
constexpr double kStackedGap = 16;
// A section title in larger type stands this many of its font sizes above the line under it.
constexpr double kTitleLineHeights = 1.75;

// The top of what belongs to the first table: its title line, found over the lines between it
// and the first dated row within two line gaps (a balance row without a date, a title's wrapped last letter), and the
// lines stacked closely above it that hold no amount: further title lines, a section title
// alone on its line even when it names the period.
double TableTop(const TFixturePage& page) {
  const QList<double> dated = DatedLines(page);
  const double first = dated.first();
  const auto lines = Lines(page);
  double top = first;
  auto it = lines.find(first);
  for (int up = 0; up < 3 && it != lines.begin(); ++up) {
    const double below = it->first;
    --it;
    if (TitleLine(page, below)) {
      top = it->first;
      break;
    }
    if (below - it->first > 2 * kStackedGap) break;
  }
  for (it = lines.find(top); it != lines.begin();) {
    const double below = it->first;
    --it;
    bool figures = false;
    double size = 0;
    for (int i : it->second) {
      const QString& text = page.pieces[i].text;
      figures = figures || (it->second.size() > 1 ? HasDigit(text) : IsAmount(text));
      size = std::max(size, page.pieces[i].fontSize);
    }
    // A section title in larger type stands further off by its own line height.
    if (figures || below - it->first > std::max(kStackedGap, kTitleLineHeights * size)) break;
    top = it->first;
  }
  return top;
}

// Moves everything from baseline y down by dy; the page grows when its last line would leave it.
void OpenGap(TFixturePage& page, double y, double dy) {
  double last = 0;
  for (TPiece& p : page.pieces) {
    if (p.baseline >= y) p.baseline += dy;
    last = std::max(last, p.baseline);
  }
  for (TPdfFixture::TImage& image : page.images)
    if (image.top >= y) image.top += dy;
  page.height = std::max(page.height, last + 36);
}

int FirstTablePage(const TPdfFixture& pdf) {
  for (int i = 0; i < pdf.Pages().size(); ++i)
    if (!DatedLines(pdf.Pages()[i]).isEmpty()) return i;
  return -1;
}

void Add(TFixturePage& page, const QString& text, double x, double baseline, double size) {
  page.pieces.append(TPiece{text, x, baseline, size, 0});
}

// Sentences under the last table that use the words of titles and totals inside them.
bool Disclaimer(TPdfFixture& pdf) {
  int last = -1;
  for (int i = 0; i < pdf.Pages().size(); ++i)
    if (!DatedLines(pdf.Pages()[i]).isEmpty()) last = i;
  if (last < 0) return false;
  TFixturePage& page = pdf.Pages()[last];
  // Below the page's text, above a footer in the bottom margin.
  double end = 0;
  for (const TPiece& p : page.pieces)
    if (p.baseline < page.height - 60) end = std::max(end, p.baseline);
  const double y = end + 26;
  OpenGap(page, y - 8, 48);
  Add(page,
      QStringLiteral("If you find an error in your balance, tell us within 60 days; pending "
                     "debits and the summary of fees are"),
      72, y, 7);
  Add(page,
      QStringLiteral("not part of this total. Interest on a debit balance is charged as the "
                     "terms of your account say, and your"),
      72, y + 9, 7);
  Add(page,
      QStringLiteral("available balance may differ from the closing balance shown, as it "
                     "includes pending transactions."),
      72, y + 18, 7);
  return true;
}

// A box of figures above the first table, under a title of its own, as many statements open.
bool SummaryBox(TPdfFixture& pdf) {
  const int first = FirstTablePage(pdf);
  if (first < 0) return false;
  TFixturePage& page = pdf.Pages()[first];
  const double top = TableTop(page);
  OpenGap(page, top - 10, 92);
  const double y = top;
  Add(page, QStringLiteral("Account Summary"), 72, y, 11);
  const QList<std::pair<const char*, const char*>> figures{{"Previous balance", "1,234.56"},
                                                           {"Payments and credits", "200.00"},
                                                           {"Purchases and debits", "150.00"},
                                                           {"New balance", "1,184.56"}};
  double line = y + 14;
  for (const auto& [label, amount] : figures) {
    Add(page, QString::fromUtf8(label), 84, line, 9);
    const QString figure = QString::fromUtf8(amount);
    Add(page, figure, 300 - TPdfFixture::TextWidth(figure, 9), line, 9);
    line += 12;
  }
  Add(page,
      QStringLiteral("This summary is not a list of your transactions; the new balance "
                     "includes every debit below."),
      84, line, 7);
  return true;
}

// A column with a title no vocabulary knows, put in front of the first money column of each
// table, and titled over every table it runs through (a column left untitled under a table
// would read as part of the text beside it).
bool UnknownColumn(TPdfFixture& pdf) {
  constexpr double kRoom = 64;
  std::optional<double> carried;  // for a page that continues the table without titles
  bool changed = false;
  for (TFixturePage& page : pdf.Pages()) {
    // Rows of amounts named with their currency are cut like the others: the money column left
    // behind would stand under the new title.
    const QList<double> dated = DatedLines(page, true);
    if (dated.isEmpty()) continue;
    const auto lines = Lines(page);
    // Each table runs from its title line to the next table's; rows above the first titles
    // continue the table of the page before.
    QList<double> starts;
    for (double row : dated)
      if (const std::optional<double> line = TitleLine(page, row)) starts.append(*line);
    if (starts.isEmpty() && !carried) continue;
    if (starts.isEmpty() || dated.first() < starts.first()) starts.prepend(-1);
    const double size = page.pieces[lines.at(dated.first()).first()].fontSize;
    // The words of titles printed over two lines stand right above a title line: they move
    // with their table.
    QList<double> froms;
    for (const double top : starts) {
      double from = top;
      for (auto it = lines.find(top); top >= 0 && it != lines.begin();) {
        const double below = it->first;
        --it;
        bool figures = false;
        for (int i : it->second) figures = figures || HasDigit(page.pieces[i].text);
        if (figures || below - it->first > size * 1.5) break;
        from = it->first;
      }
      froms.append(from);
    }
    QList<TPiece> added;
    int n = 0;
    for (qsizetype t = 0; t < starts.size(); ++t) {
      const double top = starts[t];
      const double from = froms[t];
      const double end = t + 1 < starts.size() ? froms[t + 1] : page.height + 1;
      QList<double> rows;
      for (double row : dated)
        if (row > top && row < end) rows.append(row);
      if (rows.isEmpty()) continue;
      // The first money cell of any line of the table, with or without a date of its own (a
      // second row of the same day, an amount named with its currency).
      double dateX = page.width;
      for (double row : rows)
        for (int i : lines.at(row))
          if (StartsWithDate(page.pieces[i].text)) dateX = std::min(dateX, page.pieces[i].x);
      double x = page.width;
      for (auto it = lines.upper_bound(top - 1); it != lines.end() && it->first <= rows.last(); ++it)
        for (int i : it->second)
          if (page.pieces[i].x > dateX && IsMoney(page.pieces[i].text))
            x = std::min(x, page.pieces[i].x);
      // No cell of the title lines or of the rows may be cut through (a title of the upper
      // lines left over its cells' column would head the new one); a total line may reach over
      // the new column.
      QList<double> cells = rows;
      for (auto it = lines.lower_bound(from); top >= 0 && it != lines.end() && it->first <= top; ++it)
        cells.append(it->first);
      for (bool moved = true; moved;) {
        moved = false;
        for (const TPiece& p : page.pieces)
          if (p.rotation == 0 && cells.contains(p.baseline) && p.x < x && p.x + Width(p) + 3 > x) {
            x = p.x;
            moved = true;
          }
      }
      const std::optional<double> cut = x - 3;
      if (top >= 0) added.append(TPiece{QStringLiteral("Channel"), *cut + 6, top, size, 0});
      for (TPiece& p : page.pieces)
        if (p.baseline >= from && p.baseline < end && p.x >= *cut) p.x += kRoom;
      for (double row : rows)
        added.append(TPiece{QStringLiteral("K%1").arg(++n), *cut + 6, row, size, 0});
      carried = cut;
    }
    if (added.isEmpty()) continue;
    page.pieces.append(added);
    page.width += kRoom;
    changed = true;
  }
  return changed;
}

// A line of body text whose words hold names a bank might carry, inside longer words.
bool NameInsideWord(TPdfFixture& pdf) {
  const int first = FirstTablePage(pdf);
  if (first < 0) return false;
  TFixturePage& page = pdf.Pages()[first];
  const double top = TableTop(page);
  OpenGap(page, top - 10, 26);
  Add(page,
      QStringLiteral("Absatzplanung rediscovered: undiscovered savings ideas for fellow "
                     "citizens, at no charge."),
      72, top, 8);
  return true;
}

// Column titles wrapped as narrow columns print them: a title of several words over two lines,
// and the last letter of a long one-word title on the line below.
bool TitlesWrapped(TPdfFixture& pdf) {
  bool changed = false;
  for (TFixturePage& page : pdf.Pages()) {
    const QList<double> dated = DatedLines(page);
    if (dated.isEmpty()) continue;
    const std::optional<double> titles = TitleLine(page, dated.first());
    if (!titles) continue;
    const QList<int> cells = Lines(page).at(*titles);
    const double size = page.pieces[cells.first()].fontSize;
    // Room for the letter's line under the titles.
    OpenGap(page, *titles + 1, size);
    int longest = -1;
    QList<TPiece> upper;  // appended after the loop: the cells are referred to by index
    for (int i : cells) {
      TPiece& p = page.pieces[i];
      const qsizetype space = p.text.lastIndexOf(u' ');
      if (space > 0) {
        upper.append(TPiece{p.text.left(space), p.x, p.baseline - size * 1.15, p.fontSize, 0});
        p.text = p.text.mid(space + 1);
      } else if (p.text.size() >= 6 && (longest < 0 || p.x > page.pieces[longest].x)) {
        longest = i;
      }
    }
    if (longest >= 0) {
      TPiece& p = page.pieces[longest];
      upper.append(TPiece{p.text.right(1), p.x, p.baseline + size, p.fontSize, 0});
      p.text.chop(1);
    }
    page.pieces.append(upper);
    changed = true;
  }
  return changed;
}

// The table broken off halfway and continued on a new page that repeats no titles.
bool ContinuedWithoutTitles(TPdfFixture& pdf) {
  int best = -1;
  for (int i = 0; i < pdf.Pages().size(); ++i)
    if (DatedLines(pdf.Pages()[i]).size() >= 3 &&
        (best < 0 || DatedLines(pdf.Pages()[i]).size() > DatedLines(pdf.Pages()[best]).size()))
      best = i;
  if (best < 0) return false;
  TFixturePage& page = pdf.Pages()[best];
  const QList<double> dated = DatedLines(page);
  const double cut = dated[dated.size() / 2];
  TFixturePage next;
  next.width = page.width;
  next.height = page.height;
  const double up = cut - 72;
  for (qsizetype i = page.pieces.size() - 1; i >= 0; --i)
    if (page.pieces[i].baseline >= cut) {
      TPiece p = page.pieces.takeAt(i);
      p.baseline -= up;
      next.pieces.prepend(p);
    }
  pdf.Pages().insert(best + 1, next);
  return true;
}

// A bank's name alone on the first line of the first page, in large type, as a letterhead
// prints it: each sample in turn takes the next bank the recognition knows.
bool LetterheadNamesABank(TPdfFixture& pdf, qsizetype sample) {
  static const QList<std::pair<int, QString>> names = TBankRecognition::LetterheadNames();
  if (pdf.Pages().isEmpty() || FirstTablePage(pdf) < 0) return false;
  TFixturePage& page = pdf.Pages().first();
  double top = page.height;
  for (const TPiece& p : page.pieces) top = std::min(top, p.baseline - p.fontSize);
  constexpr double kSize = 16;
  const double y = std::max(kSize + 12, top - 12);
  OpenGap(page, 0, y + 12 - top);
  Add(page, names[sample % names.size()].second, 72, y, kSize);
  return true;
}

// The variations that need no turn of their own.
std::function<bool(TPdfFixture&, qsizetype)> Each(bool (*change)(TPdfFixture&)) {
  return [change](TPdfFixture& pdf, qsizetype) { return change(pdf); };
}

}  // namespace

const QList<TStatementVariation>& StatementVariations() {
  static const QList<TStatementVariation> variations{
      {QStringLiteral("disclaimer"),
       QStringLiteral("sentences under the table holding balance, summary, pending, debit, total"),
       Each(Disclaimer)},
      {QStringLiteral("summary_box"),
       QStringLiteral("an \"Account Summary\" box of figures above the first table"),
       Each(SummaryBox)},
      {QStringLiteral("unknown_column"),
       QStringLiteral("a column titled \"Channel\" before the first money column"),
       Each(UnknownColumn)},
      {QStringLiteral("name_inside_word"),
       QStringLiteral("body text above the table with bank-like names inside longer words"),
       Each(NameInsideWord)},
      {QStringLiteral("titles_wrapped"),
       QStringLiteral("titles of several words over two lines, a long title's last letter below"),
       Each(TitlesWrapped)},
      {QStringLiteral("continued_without_titles"),
       QStringLiteral("the busiest table broken off halfway, continued on a page without titles"),
       Each(ContinuedWithoutTitles)},
      {QStringLiteral("letterhead_names_a_bank"),
       QStringLiteral("the letterhead names a bank the recognition knows, each sample the next"),
       LetterheadNamesABank},
  };
  return variations;
}
