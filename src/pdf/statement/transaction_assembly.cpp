#include "pdf/statement/transaction_assembly.h"

#include <QDate>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "model/amount_text.h"
#include "model/date_helper.h"
#include "model/log_line.h"
#include "model/match_helper.h"
#include "model/parsed_account.h"
#include "model/payee_text.h"
#include "model/read_context.h"
#include "pdf/page/complete_table.h"
#include "pdf/page/line.h"
#include "pdf/page/text_element.h"
#include "pdf/page/word_lists.h"
#include "pdf/statement/run_state.h"
#include "pdf/statement/statement_words.h"

namespace {

const TKeywordList& DebitCodes() {
  static const TKeywordList list(QStringLiteral(
      "\"DIRECT DEBIT\",\"DEBIT\",\"DR\",\"DB\",\"D\",\"0\",\"AF\",\"DŽBITO\",\"D_BITO\","
      "\"DBITO\",\"DÉBITO\""));
  return list;
}

const TKeywordList& CreditCodes() {
  static const TKeywordList list(QStringLiteral(
      "\"CREDIT\",\"CR\",\"KREDIT\",\"C\",\"1\",\"BIJ\",\"CRŽDITO\",\"CR_DITO\",\"CRDITO\","
      "\"CRÉDITO\""));
  return list;
}

const TKeywordList& EmptyRowWords() {
  static const TKeywordList list(QStringLiteral("\"NIL\",\"TOTAL\",\"LESSTHAN\""));
  return list;
}

const TKeywordList& ListingSectionWords() {
  static const TKeywordList list(QStringLiteral("\"RATES\",\"TRANSIT\""));
  return list;
}

const QDate& DateBase() {
  static const QDate base(1899, 12, 30);
  return base;
}

QDate ToQDate(TDateTime d) {
  return DateBase().addDays(static_cast<qint64>(std::floor(d)));
}

QString DateLogText(TDateTime d) {
  return d > 0 ? ToQDate(d).toString(QStringLiteral("yyyy/MMM/dd")) : QString();
}

QString MoneyLogText(double v) {
  return QString::number(v, 'f', 2);
}

QString ElementLogText(const TTextElement& e) {
  return QString::number(e.Left) + u':' + e.Value();
}

void AppendToMemo(TParsedTransaction& t, const QString& text) {
  if (text.isEmpty()) return;  // an empty cell adds no blank
  t.SetRawMemo(t.RawMemo().isEmpty() ? text : t.RawMemo() + u' ' + text);
}

std::unique_ptr<TParsedTransaction> NewTransaction() {
  // Every transaction of a PDF statement goes to the one default account.
  return std::make_unique<TParsedTransaction>(
      TParsedAccount::GetAccountLabel(QString(), QString(), QString()), QString());
}

// A transaction type printed in its own column is kept with the memo.
void MoveTypeToMemo(TParsedTransaction& t) {
  if (t.TransType().isEmpty()) return;
  t.SetRawMemo((t.RawMemo() + u' ' + t.TransType()).trimmed());
  t.SetTransType(QString());
}

// A reference as statements print them: a word of at least four digits, digits at least half of
// it ("74678448287000001407916", "Hyp000000873869"), unlike words of a description
// ("IGST-CI@18%").
bool IsReferenceWord(QStringView word) {
  qsizetype digits = 0;
  for (QChar c : word)
    if (c.isDigit()) ++digits;
  return digits >= 4 && 2 * digits >= word.size();
}

// A reference cell's own words and the words after them: a description that starts left of
// its title is read into the reference column before it ("74678448287000001407916 REVV" over
// "Ref. Number" and "Transaction Details", or "Autodebit" where no reference is printed).
void SplitReferenceCell(const QString& value, QString& reference, QString& description) {
  const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
  qsizetype n = 0;
  while (n < words.size() && IsReferenceWord(words[n])) ++n;
  reference = words.first(n).join(u' ');
  description = words.sliced(n).join(u' ');
}

// A printed row of dates and numbers only, without a word to say what was booked: the figures of
// a box (statement date, amount due, total due) read under titles of their own.
bool HoldsNoWords(const TLine& line) {
  for (const TTextElement* e : line.Texts)
    if (!e->IsArtificial && !e->Value().trimmed().isEmpty() && !e->isDate() && !e->isAmount())
      return false;
  return true;
}

// A line standing more than twice its text height below the row before it (a page footer, a
// note under the table) does not continue that row's description.
// Type smaller than this share of its row's is a sub-line's.
constexpr double kSubLineTypeShare = 0.75;

bool FarBelow(const TLine& previous, const TLine& line) {
  if (previous.Texts.isEmpty()) return false;
  return 2 * previous.Texts.last()->Height < line.Top - previous.Bottom;
}

void CheckMemoWhenEmpty(TParsedTransaction& t) {
  if (t.RawMemo().isEmpty() && !t.CheckNum().isEmpty())
    t.SetRawMemo(QStringLiteral("Check #") + t.CheckNum());
}

// A 29 February printed without a year is no date in a year without one. When the statement
// period runs over a year end, the day belongs to the period's later year: read it there, and
// the period's years are given later.
TDateTime LeapDayInPeriod(const QString& value, const TCompleteTable& table) {
  if (table.fromdate <= 0 || table.todate <= 0) return 0;
  TDateTime d = 0;
  if (!TDateHelper::ConvertDate(value, d, ToQDate(table.todate).year(), table.Context())) return 0;
  return d;
}

// The columns of a second or third column group.
struct TGroupColumns {
  int Date;
  int Check;
  int Reference;
  int Description;
  int Type;
  int Amount;
  const char* ReferenceLog;

  bool Holds(int j) const {
    return j == Date || j == Check || j == Reference || j == Description || j == Type ||
           j == Amount;
  }
};

void ReadGroupElement(const TGroupColumns& g, int j, const TTextElement& e,
                      const TCompleteTable& table, std::unique_ptr<TParsedTransaction>& t) {
  if (!g.Holds(j)) return;
  if (!t) t = NewTransaction();
  const QString& v = e.Value();
  if (j == g.Date) {
    TDateTime d = 0;
    if (TDateHelper::ConvertDate(v, d, 0, table.Context()))
      t->SetDate(d > 0 ? d : LeapDayInPeriod(v, table));
  } else if (j == g.Amount) {
    const double a = e.AmountValue();
    t->SetAmount(table.debits ? -std::fabs(a) : a);
  } else if (j == g.Check) {
    t->SetCheckNum(CleanCheckNumber(v));
  } else if (j == g.Description) {
    t->SetRawMemo(v);
    t->SetPayeeSourceText(PayeeSourceText(e.PrintedLines()));
    if (t->CheckNum().isEmpty()) t->SetCheckNum(FindCheckNumber(t->RawMemo()));
  } else if (j == g.Reference) {
    t->SetReference2(v);
    FX_LOG(QLatin1String(g.ReferenceLog) + v + QStringLiteral("::") + t->Reference2());
  } else if (j == g.Type) {
    t->SetTransType(v);
  }
}

// The titles of a header the page prints; empty for a header made up for rows without one.
QStringList PrintedHeaderTitles(const TCompleteTable& table) {
  QStringList titles;
  if (table.IsHeaderArtificial) return titles;
  for (const TTextElement* e : table.Header.Texts) titles.append(e->Value().toUpper());
  return titles;
}

qint64 AbsCents(double amount) {
  return std::llround(std::fabs(amount) * 100);
}

// The text begins with the word "Total" ("Total Eating Out", not "Totally").
bool StartsWithTotal(const QString& s) {
  static const QString kTotal = QStringLiteral("TOTAL");
  return s.startsWith(kTotal, Qt::CaseInsensitive) &&
         (s.size() == kTotal.size() || !s.at(kTotal.size()).isLetterOrNumber());
}

}  // namespace

// The balance-line list holds totals as well ("SUBTOTAL", "TOTAL OF"): a matched text naming a
// total is a total line, any other a balance line.
TTotalKind TotalKindOf(const QString& s) {
  if (IsBalanceRow(s)) return TTotalKind::Balance;
  const bool otherLanguage = IsTotalOfOtherLanguage(s);
  if (!otherLanguage && !IsBalanceLineText(s) &&
      !TMatchHelper::Match(s, TotalWords(), false, false))
    return TTotalKind::None;
  if (TMatchHelper::Match(s, BalanceTransactionWords(), false, false)) return TTotalKind::None;
  return otherLanguage || s.contains(u"TOTAL", Qt::CaseInsensitive) ? TTotalKind::Total
                                                                     : TTotalKind::Balance;
}

void TTransactionAssembly::TRowSum::Add(double amount) {
  Cents += AbsCents(amount);
  NetCents += std::llround(amount * 100);
  ++Rows;
}

// One row with a date of its own may be a purchase of the same amount; one that carries the
// date of the row above, or a sum of several rows, is no coincidence.
bool TTransactionAssembly::TRowSum::IsSum(qint64 cents, bool carried) const {
  return cents != 0 && (Rows >= 2 || (carried && Rows == 1)) &&
         (cents == Cents || cents == std::llabs(NetCents));
}

TTransactionAssembly::TTransactionAssembly(const TStatementRunState& state)
    : TTransactionAssembly(state.Layout, state.StatementType, state.Context) {}

void TTransactionAssembly::Run(const QList<TCompleteTable*>& tables,
                               QList<TParsedTransaction*>& transactions,
                               QList<TSkippedRow>* skipped) {
  FSkipped = skipped;
  if (FContext.RescanNeeded()) FContext.ConfirmedAsPreferred();
  FLastDate = 0;
  FLineAbove = nullptr;
  FSinceTotal = TRowSum();
  FEarlier = TEarlierRows();
  FTitlesRead.clear();
  FTableNumber = 0;
  FSignGroupOf.clear();
  FSignGroups.clear();
  const TCompleteTable* titled = nullptr;  // the last table read under titles
  int number = 0;
  for (TCompleteTable* table : tables) {
    FTableNumber = number++;
    // A table that goes on under the same titles, in the same section and read the same way (on
    // the next page, past a page footer) keeps the sign groups of the one it continues: a row or
    // two on the page before are no group of their own that the balances cannot reach.
    if (titled && !table->Header.Texts.isEmpty() && table->Header.Texts == titled->Header.Texts &&
        table->HeaderText == titled->HeaderText && table->debits == titled->debits &&
        table->credits == titled->credits && table->reversed == titled->reversed &&
        table->skip == titled->skip)
      FTableNumber = FTitledNumber;
    else if (!table->Header.Texts.isEmpty()) {
      titled = table;
      FTitledNumber = FTableNumber;
    }
    AssembleTable(*table, transactions);
  }
}

double TTransactionAssembly::SignedAmount(double x, const QString& value,
                                          const TCompleteTable& table, int statementType) {
  if (statementType == TReadContext::kCreditCardStatement) {
    if (table.debits)
      return value.contains(QStringLiteral("CR"), Qt::CaseInsensitive) ? std::fabs(x)
                                                                       : -std::fabs(x);
    if (table.credits) return std::fabs(x);
  }
  if (table.reversed) return -x;
  if (table.debits) {
    if (!value.contains(QStringLiteral("CR"), Qt::CaseInsensitive)) return -std::fabs(x);
    return table.credits && x < 0 ? -x : x;
  }
  if (table.credits) return x < 0 ? -x : x;
  return x;
}

void TTransactionAssembly::SplitCheckValue(const QString& value, QString& checkNum,
                                           QString& memoText) {
  qsizetype p = value.indexOf(u'^');
  if (p >= 0) {
    const qsizetype star = value.indexOf(u'*', p + 1);
    if (star >= 0) p = star;
  }
  if (p < 0) {
    checkNum = CleanCheckNumber(value);
    memoText.clear();
    return;
  }
  memoText = value.mid(p + 1).trimmed();
  checkNum = CleanCheckNumber(value.left(p));
}

TDateTime TTransactionAssembly::MoveToYear(TDateTime date, int year) {
  if (date <= 0) return date;
  const QDate d = ToQDate(date);
  if (d.year() == year) return date;
  // 29 February has no place in most years; the last day of February is the nearest.
  const int day = std::min(d.day(), QDate(year, d.month(), 1).daysInMonth());
  const double timeOfDay = date - std::floor(date);
  return static_cast<double>(DateBase().daysTo(QDate(year, d.month(), day))) + timeOfDay;
}

TDateTime TTransactionAssembly::YearFromPeriod(TDateTime date, TDateTime fromdate,
                                               TDateTime todate) {
  if (fromdate <= 0 || todate <= 0 || date <= 0) return date;
  const QDate from = ToQDate(fromdate);
  const QDate to = ToQDate(todate);
  if (from.month() <= ToQDate(date).month()) date = MoveToYear(date, from.year());
  if (to.month() >= ToQDate(date).month()) date = MoveToYear(date, to.year());
  return date;
}

void TTransactionAssembly::SurveySigns(TCompleteTable& table, int amountColumn) const {
  table.HasNegatives = false;
  table.HasPositives = false;
  if (amountColumn >= 0) {
    for (const TLine* line : table.Lines) {
      if (amountColumn >= line->Texts.size()) continue;
      const TTextElement* e = line->Texts[amountColumn];
      if (!e->isAmount()) continue;
      const double v = e->AmountValue();
      if (v < 0) table.HasNegatives = true;
      if (v > 0) table.HasPositives = true;
    }
  }
  // Both signs printed: the amounts carry their own signs whatever the section says.
  if (table.HasNegatives && table.HasPositives) {
    table.credits = false;
    table.debits = false;
  }
}

void TTransactionAssembly::PrepareTable(TCompleteTable& table, TColumnRoles& roles) {
  if (FLayout.creditSectionsHoldCharges && FStatementType == TReadContext::kCreditCardStatement)
    table.credits = false;

  FX_LOG(table.HeaderText);
  FX_LOG(QStringLiteral("=Header="));
  for (const TTextElement* e : table.Header.Texts) FX_LOG(ElementLogText(*e));
  FX_LOG(table.Header.Texts.isEmpty() ? QStringLiteral("=Empty Header=")
                                      : QStringLiteral("=Header End="));

  roles = TColumnRoles::Match(table);
  roles.PreferAmountWithDecimals(table);
  SurveySigns(table, roles.Amount);
  if (FLayout.reversedSigns && FStatementType == TReadContext::kBankStatement) {
    // The layout prints money out as bare positive numbers in one amount column: money-out and
    // money-in columns, or amounts printed with a minus, show the common layout instead.
    if (roles.Amount >= 0 && roles.Debit < 0 && roles.Credit < 0 && !table.HasNegatives) {
      table.reversed = true;
    } else {
      const QString note = TStatementRunState::OverruleNote(
          QStringLiteral("reversedSigns"),
          roles.Amount >= 0 && !(roles.Debit >= 0 || roles.Credit >= 0)
              ? QStringLiteral("the amounts print minus signs of their own")
              : QStringLiteral("money out and money in stand in columns of their own"));
      if (!FOverruled.contains(note)) FOverruled.append(note);
    }
  }
  // A card statement prints charges as positive numbers: they are money out.
  if (FStatementType == TReadContext::kCreditCardStatement) table.reversed = true;
  if (roles.Check >= 0) {
    if (!table.credits) {
      table.debits = true;
      table.checks = true;
    } else {
      roles.Check = -1;  // deposits do not come with check numbers
    }
  }
}

// One table's rows as they are read: the columns' roles, what the table allows, and the
// transaction the rows below may still continue.
struct TTransactionAssembly::TTableRead {
  TTableRead(TCompleteTable& table, const TColumnRoles& r)
      : Table(table),
        Roles(r),
        Second{r.Second.Date, r.Second.Check,  r.Second.Reference, r.Second.Description,
               r.Second.Type, r.Second.Amount, "Reference2:"},
        Third{r.Third.Date, r.Third.Check,  r.Third.Reference, r.Third.Description,
              r.Third.Type, r.Third.Amount, "Reference3:"},
        SecondActive(r.SecondGroupActive()),
        ThirdActive(r.ThirdGroupActive()),
        HasMoneyColumn(r.Amount >= 0 || r.Debit >= 0 || r.Credit >= 0),
        // Summary sections repeat transactions listed elsewhere in the statement. A table
        // without a section title is as likely the same listing continued on the next page,
        // where rows alike in date, amount and text are more of the same (the day's transfers
        // over a page break): only the whole of it may be a repeat (DropRepeatedTable).
        MayRepeat(TMatchHelper::Match(table.HeaderText, SummarySectionWords(), false, true) &&
                  !TMatchHelper::Match(table.HeaderText, ListingSectionWords(), false, false)) {}

  // Previous is complete: its payee comes from the printed lines that hold no other field.
  void ClosePrevious() {
    if (Previous) Previous->SetPayeeSourceText(PayeeSourceText(PreviousLines));
    PreviousLines.clear();
  }

  TCompleteTable& Table;
  const TColumnRoles Roles;
  const TGroupColumns Second;
  const TGroupColumns Third;
  const bool SecondActive;
  const bool ThirdActive;
  const bool HasMoneyColumn;
  const bool MayRepeat;
  TParsedTransaction* Previous = nullptr;
  const TTableRow* PreviousLine = nullptr;  // the row that gave Previous
  QStringList PreviousLines;            // the printed lines of Previous's memo
  // A line that begins with "Total" and sums the rows taken since the last total line or since
  // the table began totals its section, whatever the section is called ("Total Eating Out"); a
  // purchase at a shop named "Total ..." sums nothing.
  TRowSum SinceTableStart;
};

// A row as its cells give it, before it is taken or left out.
struct TTransactionAssembly::TReadRow {
  std::unique_ptr<TParsedTransaction> T;
  std::unique_ptr<TParsedTransaction> Second;  // of the second and third column groups
  std::unique_ptr<TParsedTransaction> Third;
  QStringList Lines;     // the printed lines of T's memo
  bool Carried = false;  // the row's date was missing or made up
  int SignGroup = -1;    // the sign group of T's amount
};

// What a row's own words say it is, read once for every check that may leave it out.
struct TTransactionAssembly::TRowText {
  QString Text;  // memo and check number
  TTotalKind Kind = TTotalKind::None;
  bool SectionTotal = false;  // begins with "Total" and sums the rows above it
  bool Summing = false;       // a total or balance line by its words, or a section total
  // An opening, daily or closing balance with its own date and its sum in a money column.
  bool BalanceRow = false;
  bool NothingBooked = false;  // "NIL", "less than"
  // The reason the words give when the row is left out, whichever check leaves it out (a
  // balance line without an amount is a balance line); empty when they say nothing of it.
  std::optional<TSkipReason> Reason;
};

namespace {

// The page of a section's first row, named as the place of the title that opened it.
int SectionPage(const TCompleteTable& table) {
  for (const TTableRow* line : table.Lines)
    if (line->Origin.OnPage()) return line->Origin.Page;
  return 0;
}

}  // namespace

void TTransactionAssembly::AssembleTable(TCompleteTable& table,
                                         QList<TParsedTransaction*>& transactions) {
  for (const QString& note : table.OverruledTraits)
    if (!FOverruled.contains(note)) FOverruled.append(note);
  if (table.skip) {
    LeaveOutSection(table);
    return;
  }
  if (table.startsAfterTitle) FLastDate = 0;
  TColumnRoles roles;
  PrepareTable(table, roles);
  FEarlier.NewRound();
  const qsizetype firstOfTable = transactions.size();
  const qsizetype firstSkipped = FSkipped ? FSkipped->size() : 0;
  TTableRead read(table, roles);
  for (const TTableRow* line : table.Lines) AssembleRow(read, *line, transactions);
  read.ClosePrevious();
  DropRepeatedTable(table, transactions, firstOfTable, firstSkipped);
}

// A section that lists no transactions of its own: each of its rows is left out as such.
void TTransactionAssembly::LeaveOutSection(const TCompleteTable& table) {
  FX_LOG(QStringLiteral("skip"));
  if (!FSkipped) return;
  const int page = SectionPage(table);
  for (const TTableRow* line : table.Lines)
    if (line->Origin.OnPage())
      FSkipped->append({line->Origin, TSkipReason::SkippedSection,
                        line->DateText && line->AmountText, table.HeaderText, page});
}

// One row: read, joined to the memo above when it only continues it, then taken or left out
// with its reason; the further column groups give transactions of their own.
void TTransactionAssembly::AssembleRow(TTableRead& read, const TTableRow& line,
                                       QList<TParsedTransaction*>& transactions) {
  FX_LOG(QStringLiteral("line==================================="));
  TReadRow row = ReadRow(read, line);
  const TRowText text = ReadRowText(read, *row.T, row.Carried);
  row.T->Origin() = line.Origin;
  const bool continued = ContinuePreviousMemo(read, row, line, text);
  if (const std::optional<TSkipReason> reason = DropReason(read, row, line, text))
    LeaveOutRow(read, row, line, text, *reason, continued);
  else
    TakeRow(read, row, line, transactions);
  TakeGroupTransactions(read, row, line, transactions);
  FLineAbove = &line;
}

namespace {

bool HasRole(const TColumnRoles& r, int j) {
  for (int role : {r.Date, r.PostDate, r.Credit, r.Debit, r.Amount, r.Check, r.Description, r.Type,
                   r.Balance, r.Reference, r.Currency, r.Second.Date, r.Second.Check,
                   r.Second.Reference, r.Second.Description, r.Second.Type, r.Second.Amount,
                   r.Second.Balance, r.Third.Date, r.Third.Check, r.Third.Description,
                   r.Third.Type, r.Third.Amount, r.Third.Reference})
    if (role == j) return true;
  return false;
}

// 1 for a debit mark, 2 for a credit mark ("D", "Dr", "C", "Cr"), else 0.
int MarkOf(QStringView word) {
  const QString w = word.trimmed().toString().toUpper();
  if (w == u"D" || w == u"DR") return 1;
  if (w == u"C" || w == u"CR") return 2;
  return 0;
}

}  // namespace

// A C or D printed as a word of its own right after an amount, in no column of its own, says
// which way the money went ("46.00 C", "306.00 D"): 1 money out, 2 money in, 0 no mark.
int TTransactionAssembly::MarkAfterAmount(const TColumnRoles& r, const TTableRow& line) {
  for (int j : {r.Amount, r.Debit, r.Credit}) {
    if (j < 0 || j >= line.Texts.size() || !line.Texts[j]->isAmount()) continue;
    const QString& amount = line.Texts[j]->Value();
    // The mark read into the amount's own cell, apart from the number by a blank.
    const qsizetype blank = amount.trimmed().lastIndexOf(u' ');
    if (blank > 0 && amount.trimmed().at(blank - 1).isDigit())
      if (const int mark = MarkOf(QStringView(amount.trimmed()).sliced(blank + 1))) return mark;
    if (j + 1 >= line.Texts.size() || HasRole(r, j + 1)) continue;
    const TTextElement* next = line.Texts[j + 1];
    if (next->IsArtificial) continue;
    if (const int mark = MarkOf(next->Value())) return mark;
  }
  return 0;
}

// The row's cells, each read by its column's role; those of a second or third column group into
// transactions of their own.
TTransactionAssembly::TReadRow TTransactionAssembly::ReadRow(const TTableRead& read,
                                                             const TTableRow& line) {
  TReadRow row;
  row.T = NewTransaction();
  for (int j = 0; j < line.Texts.size(); ++j) {
    const TTextElement& e = *line.Texts[j];
    FX_LOG(ElementLogText(e));
    ReadCell(read, j, e, row);
    if (read.SecondActive) ReadGroupElement(read.Second, j, e, read.Table, row.Second);
    if (read.ThirdActive) ReadGroupElement(read.Third, j, e, read.Table, row.Third);
  }
  if (const int mark = MarkAfterAmount(read.Roles, line)) row.T->SetTransactionType(mark);
  row.SignGroup = SignGroupOfRow(read, line, *row.T);
  return row;
}

// The sign group of a row's amount: its money column in this table; none when the sign is
// printed with it, or when both money columns hold an amount.
int TTransactionAssembly::SignGroupOfRow(const TTableRead& read, const TTableRow& line,
                                         const TParsedTransaction& t) {
  if (t.TransactionType() != 0) return -1;
  const TColumnRoles& r = read.Roles;
  int column = -1;
  if (t.AmountIn() != 0 && t.AmountOut() != 0) return -1;
  if (r.Amount >= 0 && r.Amount < line.Texts.size() && line.Texts[r.Amount]->isAmount())
    column = r.Amount;
  else if (t.AmountIn() != 0)
    column = r.Credit;
  else if (t.AmountOut() != 0)
    column = r.Debit;
  return NoteSignGroup(read, column, 0);
}

int TTransactionAssembly::NoteSignGroup(const TTableRead& read, int column, int columnGroup) {
  if (column < 0) return -1;
  // Three column groups of at most one money column each way in a table.
  const int group = FTableNumber * 8 + columnGroup * 3 +
                    (column == read.Roles.Credit ? 1 : column == read.Roles.Debit ? 2 : 0);
  if (!FSignGroups.contains(group)) {
    const TCompleteTable& table = read.Table;
    TSignGroup g;
    if (!table.IsHeaderArtificial && column < table.Header.Texts.size())
      g.Title = table.Header.Texts[column]->Value().simplified();
    for (const TTableRow* line : table.Lines)
      if (line->Origin.OnPage()) {
        g.Page = line->Origin.Page;
        break;
      }
    FSignGroups.insert(group, g);
  }
  return group;
}

// The cell in column j of the first column group: a date missing is carried from the row above.
void TTransactionAssembly::ReadCell(const TTableRead& read, int j, const TTextElement& e,
                                    TReadRow& row) {
  const TCompleteTable& table = read.Table;
  const TColumnRoles& r = read.Roles;
  const std::unique_ptr<TParsedTransaction>& t = row.T;
  const QString& v = e.Value();
  if (j == r.Date) {
    TDateTime d = e.DateValue();
    if (d <= 0) d = LeapDayInPeriod(v, table);
    if (d <= 0) {
      if (t->Date() == 0) {
        t->SetDate(FLastDate);
        row.Carried = true;
      }
    } else {
      t->SetDate(d);
      FLastDate = d;
      row.Carried = e.IsArtificial;
    }
    FX_LOG(QStringLiteral("Date:") + v + QStringLiteral("::") + DateLogText(t->Date()));
  } else if (j == r.Debit && e.isAmount()) {
    t->SetAmountOut(std::fabs(e.AmountValue()));
    FX_LOG(QStringLiteral("Amount Out:") + v + QStringLiteral("::") + MoneyLogText(t->AmountOut()));
  } else if (j == r.Credit && e.isAmount()) {
    t->SetAmountIn(std::fabs(e.AmountValue()));
    FX_LOG(QStringLiteral("Amount In:") + v + QStringLiteral("::") + MoneyLogText(t->AmountIn()));
  } else if (j == r.Amount && e.isAmount()) {
    t->SetAmount(SignedAmount(e.AmountValue(), v, table, FStatementType));
    FX_LOG(QStringLiteral("Amount:") + v + QStringLiteral("::") + MoneyLogText(t->Amount()));
  } else if (j == r.Check) {
    QString checkNum, memoText;
    SplitCheckValue(v, checkNum, memoText);
    AppendToMemo(*t, memoText);
    if (!memoText.isEmpty()) row.Lines.append(memoText);
    t->SetCheckNum(checkNum);
    FX_LOG(QStringLiteral("=Check:") + v + QStringLiteral("::") + t->CheckNum());
    FX_LOG(QStringLiteral("-Memo:") + t->RawMemo());
  } else if (j == r.Description) {
    AppendToMemo(*t, CleanMemoText(v, FContext));
    if (!v.isEmpty()) row.Lines += e.PrintedLines();
    if (t->CheckNum().isEmpty()) t->SetCheckNum(FindCheckNumber(t->RawMemo()));
    FX_LOG(QStringLiteral("=Memo:") + v + QStringLiteral("::") + t->RawMemo());
    FX_LOG(QStringLiteral("-Check:") + t->CheckNum());
  } else if (j == r.Reference) {
    if (r.Description > j) {
      QString reference, words;
      SplitReferenceCell(v, reference, words);
      t->SetReference2(reference);
      AppendToMemo(*t, words);
      if (!words.isEmpty()) row.Lines.append(words);
    } else {
      t->SetReference2(v);
    }
    if (t->CheckNum().isEmpty()) t->SetCheckNum(FindCheckNumber(t->RawMemo()));
    FX_LOG(QStringLiteral("Reference/Check:") + v + QStringLiteral("::") + t->Reference2());
    FX_LOG(QStringLiteral("-Memo:") + t->RawMemo());
    FX_LOG(QStringLiteral("-Check:") + t->CheckNum());
  } else if (j == r.Type) {
    if (!v.isEmpty()) {
      if (TMatchHelper::Match(v, DebitCodes(), true, false))
        t->SetTransactionType(1);
      else if (TMatchHelper::Match(v, CreditCodes(), true, false))
        t->SetTransactionType(2);
    }
    t->SetTransType(v);
    FX_LOG(QStringLiteral("Memo1:") + v + QStringLiteral("::") + t->TransType());
  } else if (j == r.Balance) {
    t->SetBalance(BalanceFromText(v, table.reversed));
  }
}

// Read before the checks: a total is known by its words or by summing the rows above it.
TTransactionAssembly::TRowText TTransactionAssembly::ReadRowText(const TTableRead& read,
                                                                 const TParsedTransaction& t,
                                                                 bool carried) const {
  TRowText x;
  x.Text = t.RawMemo() + t.CheckNum();
  x.Kind = TotalKindOf(x.Text);
  const qint64 cents = AbsCents(t.Amount());
  x.SectionTotal = StartsWithTotal(x.Text) && (FSinceTotal.IsSum(cents, carried) ||
                                               read.SinceTableStart.IsSum(cents, carried));
  x.Summing = x.Kind != TTotalKind::None || x.SectionTotal;
  x.BalanceRow = IsBalanceRow(t.RawMemo());
  x.NothingBooked = TMatchHelper::Match(x.Text, EmptyRowWords(), true, false);
  if (x.Kind == TTotalKind::Balance || x.BalanceRow)
    x.Reason = TSkipReason::BalanceLine;
  else if (x.Summing || (x.NothingBooked && x.Text.contains(u"TOTAL", Qt::CaseInsensitive)))
    x.Reason = TSkipReason::TotalLine;
  else if (x.NothingBooked)
    x.Reason = TSkipReason::NothingBooked;
  return x;
}

// A row with a description only continues the memo of the row before it; a balance or total row
// without an amount ("Ending balance" with the balance alone) is no part of it. A description
// wrapped over several lines may come as several such rows (a line holding a number, such as an
// exchange rate, starts a row of its own): each close below the last continues the same memo.
// Such a row has no amount, so it is left out too, as part of the transaction above.
bool TTransactionAssembly::ContinuePreviousMemo(TTableRead& read, TReadRow& row,
                                                const TTableRow& line, const TRowText& text) {
  TParsedTransaction& t = *row.T;
  if (!read.Previous || t.Amount() != 0 || t.RawMemo().isEmpty() || text.Summing ||
      FarBelow(*read.PreviousLine, line))
    return false;
  read.Previous->SetRawMemo(read.Previous->RawMemo() + u' ' + t.RawMemo());
  read.PreviousLines += row.Lines;
  read.Previous->Origin().Extend(line.Origin);
  t.Origin() = TRowOrigin();  // part of the transaction above, not a row left out
  return true;
}

// Each check that leaves a row out names its reason where it decides; none keeps the row. The
// repeat check comes last: a repeat it finds is used up.
std::optional<TSkipReason> TTransactionAssembly::DropReason(const TTableRead& read,
                                                            const TReadRow& row,
                                                            const TTableRow& line,
                                                            const TRowText& text) {
  if (std::optional<TSkipReason> reason = SaysItIsNoTransaction(read, row, text)) return reason;
  if (std::optional<TSkipReason> reason = LacksAField(row, line, text)) return reason;
  if (SubLineOfRow(read, row, line) || CarriedAcrossAGap(row, line)) return TSkipReason::NoDate;
  return RepeatsEarlierRow(read, *row.T, text);
}

// A date printed once for the rows under it carries to the lines right below, in its table or
// the next; a line set apart on the page by blank lines from every line read above it (a box
// printed under the table) has no date of its own to be a row.
bool TTransactionAssembly::CarriedAcrossAGap(const TReadRow& row, const TTableRow& line) const {
  if (!row.Carried || !FLineAbove) return false;
  constexpr int kBlankLines = 4;
  return FLineAbove->Origin.Page == line.Origin.Page &&
         line.Top - FLineAbove->Bottom > kBlankLines * std::max(line.LastLineHeight, 1);
}

// A line without a date of its own whose figures are set in smaller type than those of the row
// right above belongs to that row: a fee with the gross sum ("Fee: 0.17" beside "10.17"), the
// foreign amount under an exchange rate. It has no date of its own to be a row.
bool TTransactionAssembly::SubLineOfRow(const TTableRead& read, const TReadRow& row,
                                        const TTableRow& line) {
  const TTableRow* above = read.PreviousLine;
  if (!row.Carried || !above || FarBelow(*above, line)) return false;
  int rowFigures = 0;
  for (const TTextElement* e : above->Texts)
    if (!e->IsArtificial && e->isAmount()) rowFigures = std::max(rowFigures, e->Height);
  bool any = false;
  for (const TTextElement* e : line.Texts) {
    if (e->IsArtificial || !e->isAmount()) continue;
    if (kSubLineTypeShare * rowFigures <= e->Height) return false;
    any = true;
  }
  return any;
}

// Balance lines, totals that sum the rows above and rows that book nothing say what they are. A
// total or balance line that carries the date above beside money columns, or fills both money
// columns, sums rows too.
std::optional<TSkipReason> TTransactionAssembly::SaysItIsNoTransaction(const TTableRead& read,
                                                                       const TReadRow& row,
                                                                       const TRowText& text) {
  const TParsedTransaction& t = *row.T;
  if (text.BalanceRow || text.SectionTotal || text.NothingBooked) return text.Reason;
  if (text.Summing &&
      ((row.Carried && read.HasMoneyColumn) || (t.AmountIn() != 0 && t.AmountOut() != 0)))
    return text.Reason;
  return std::nullopt;
}

// A transaction needs an amount, a date, and words to say what it is: a carried date with
// nothing else, or dates and numbers alone (the figures of a box), say nothing. A box's line
// under titles of its own is no row whatever words it holds.
std::optional<TSkipReason> TTransactionAssembly::LacksAField(const TReadRow& row,
                                                             const TTableRow& line,
                                                             const TRowText& text) {
  const TParsedTransaction& t = *row.T;
  if (t.Amount() == 0) return text.Reason.value_or(TSkipReason::NoAmount);
  if (t.Date() == 0) return text.Reason.value_or(TSkipReason::NoDate);
  if (text.Text.isEmpty() && (row.Carried || HoldsNoWords(line)))
    return text.Reason.value_or(TSkipReason::NoDescription);
  if (line.UnderOwnTitles) return text.Reason.value_or(TSkipReason::BoxFigures);
  return std::nullopt;
}

// A summary section repeats rows of earlier tables; a row found is taken for this repeat.
std::optional<TSkipReason> TTransactionAssembly::RepeatsEarlierRow(const TTableRead& read,
                                                                   const TParsedTransaction& t,
                                                                   const TRowText& text) {
  if (!read.MayRepeat || !FEarlier.Take(t)) return std::nullopt;
  return text.Reason.value_or(TSkipReason::RepeatedSummary);
}

// A total line starts the sums again; a row left out for its own sake ends the memo above, one
// that continued it moves the place the next row is measured from.
void TTransactionAssembly::LeaveOutRow(TTableRead& read, TReadRow& row, const TTableRow& line,
                                       const TRowText& text, TSkipReason reason, bool continued) {
  FX_LOG(QStringLiteral("pt.free") + QString(33, u'!'));
  if (text.Summing) FSinceTotal = read.SinceTableStart = TRowSum();
  if (FSkipped && row.T->Origin().OnPage())
    FSkipped->append({std::move(row.T->Origin()), reason, line.DateText && line.AmountText,
                      QString(), 0});
  row.T.reset();
  if (continued) {
    read.PreviousLine = &line;
  } else {
    read.ClosePrevious();
    read.Previous = nullptr;
  }
}

// The row becomes a transaction: its type column gives the sign, its date the period's year,
// and the rows below may continue its memo.
void TTransactionAssembly::TakeRow(TTableRead& read, TReadRow& row, const TTableRow& line,
                                   QList<TParsedTransaction*>& transactions) {
  const TCompleteTable& table = read.Table;
  std::unique_ptr<TParsedTransaction>& t = row.T;
  if (t->TransactionType() == 1)
    t->SetAmount(-std::fabs(t->Amount()));
  else if (t->TransactionType() == 2)
    t->SetAmount(std::fabs(t->Amount()));
  MoveTypeToMemo(*t);
  if (table.fromdate > 0 && table.todate > 0)
    t->SetDate(YearFromPeriod(t->Date(), table.fromdate, table.todate));
  CheckMemoWhenEmpty(*t);
  FSinceTotal.Add(t->Amount());
  read.SinceTableStart.Add(t->Amount());
  read.ClosePrevious();
  read.Previous = t.get();
  read.PreviousLines = std::move(row.Lines);
  read.PreviousLine = &line;
  if (row.SignGroup >= 0) FSignGroupOf.insert(t.get(), row.SignGroup);
  transactions.append(t.release());
}

// A row of several column groups holds a transaction in each; those of the further groups
// without an amount or a date are nothing.
void TTransactionAssembly::TakeGroupTransactions(const TTableRead& read, TReadRow& row,
                                                 const TTableRow& line,
                                                 QList<TParsedTransaction*>& transactions) {
  const TCompleteTable& table = read.Table;
  for (std::unique_ptr<TParsedTransaction>* extra : {&row.Second, &row.Third}) {
    TParsedTransaction* x = extra->get();
    if (!x || x->Amount() == 0 || x->Date() == 0) continue;  // freed with the pointer
    x->Origin() = line.Origin;
    MoveTypeToMemo(*x);
    // Same period as the first group's transaction on this row.
    if (table.fromdate > 0 && table.todate > 0)
      x->SetDate(YearFromPeriod(x->Date(), table.fromdate, table.todate));
    CheckMemoWhenEmpty(*x);
    transactions.append(extra->release());
  }
}

void TTransactionAssembly::TEarlierRows::Add(const TParsedTransaction* t) {
  FByDayAndAmount[{qint64(std::floor(t->Date())), AbsCents(t->Amount())}].append(FRows.size());
  FRows.append({t});
}

bool TTransactionAssembly::TEarlierRows::Take(const TParsedTransaction& t, bool sameDayAndAmount) {
  const auto it = FByDayAndAmount.constFind({qint64(std::floor(t.Date())), AbsCents(t.Amount())});
  if (it == FByDayAndAmount.cend()) return false;
  for (const qsizetype index : *it) {
    TRow& row = FRows[index];
    if (row.TakenIn == FRound) continue;
    const TParsedTransaction& x = *row.Transaction;
    if (sameDayAndAmount ? x.Date() != t.Date() || RunningBalancesDiffer(x, t)
                         : !IsRepeatOf(t, x))
      continue;
    row.TakenIn = FRound;
    return true;
  }
  return false;
}

// A detail or recap section that lists again rows read further up ("Transactions in detail", a
// fee recap, the senders of transfers received) gives each of its rows twice. Its title is no
// safe clue; that every row of it, and more than one, repeats a row of an earlier table of this
// statement, each a different one, is; and so is a layout of its own whose rows each repeat the
// date and amount of a different earlier row.
void TTransactionAssembly::DropRepeatedTable(const TCompleteTable& table,
                                             QList<TParsedTransaction*>& transactions,
                                             qsizetype first, qsizetype firstSkipped) {
  const qsizetype count = transactions.size() - first;
  const QStringList titles = PrintedHeaderTitles(table);
  const bool newTitles = !titles.isEmpty() && !FTitlesRead.contains(titles);
  // The rows this table's summary rows took already stay taken: each earlier row stands for one
  // row of the table.
  const auto allRepeat = [&](bool sameDayAndAmount) {
    return std::all_of(transactions.cbegin() + first, transactions.cend(),
                       [&](const TParsedTransaction* t) {
                         return FEarlier.Take(*t, sameDayAndAmount);
                       });
  };
  bool repeated = count >= 2 && !FEarlier.IsEmpty() && allRepeat(false);
  if (!repeated && count >= 1 && newTitles) {
    FEarlier.NewRound();
    repeated = allRepeat(true);
  }
  if (!repeated) {
    if (newTitles) FTitlesRead.append(titles);
    for (qsizetype i = first; i < transactions.size(); ++i) FEarlier.Add(transactions[i]);
    return;
  }
  FX_LOG(QStringLiteral("table repeats rows read before"));
  const int page = SectionPage(table);
  for (qsizetype i = first; i < transactions.size(); ++i) {
    if (FSkipped && transactions[i]->Origin().OnPage())
      FSkipped->append({transactions[i]->Origin(), TSkipReason::RepeatedSummary, true,
                        table.HeaderText, page});
    FSignGroupOf.remove(transactions[i]);
    delete transactions[i];
  }
  transactions.remove(first, count);
  if (!FSkipped) return;
  // The table's rows left out in the order read.
  std::stable_sort(FSkipped->begin() + firstSkipped, FSkipped->end(),
                   [](const TSkippedRow& a, const TSkippedRow& b) {
                     return std::tuple(a.Origin.Page, a.Origin.Top, a.Origin.Left) <
                            std::tuple(b.Origin.Page, b.Origin.Top, b.Origin.Left);
                   });
}
