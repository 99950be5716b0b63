#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

#include "model/parsed_transaction.h"
#include "model/row_origin.h"
#include "pdf/page/bank_layout.h"
#include "pdf/statement/column_roles.h"

class TCompleteTable;
class TTableRow;
class TTextElement;
struct TReadContext;
struct TStatementRunState;

// What a row's text says it is: a balance line (opening, closing or running balance), a total
// line, or neither. A balance the statement books as a transaction ("Credit balance") is neither.
enum class TTotalKind { None, Balance, Total };
TTotalKind TotalKindOf(const QString& text);

// The last step of a statement run: the rows of every collected table become transactions.
//
// Per table: the header titles give the column roles (TColumnRoles); the amount column's printed
// signs, the table's kind (debit, credit, checks) and the statement's kind (bank account or
// credit card) give each amount its sign; a row with a description but no amount continues the
// memo of the transaction before it; totals, balance lines, repeats from summary sections and
// rows without a date or amount are dropped, and so is a table whose every row repeats a row of
// an earlier table, or, under titles no earlier table had, a row of an earlier table with its
// date and amount (a detail or recap section). A repeat is always of a row of an earlier table,
// each earlier row standing for one repeat in a table, and never of a row whose running balance
// differs: rows of one table alike in date, amount and text are so many transactions. Dates
// printed without a year take the year of the statement period's end they belong to when the
// period runs over a year end.
//
// Entry point for the driver, after the last page:
//   TTransactionAssembly(state).Run(CompleteTables.Items(), transactions);
// Transactions are appended to the caller's list (which owns them from then on), bound to the
// default account; nothing already in the list is removed. The tables' reversed, debits,
// credits, checks, HasNegatives and HasPositives flags are changed on the way, and the run
// context's preferred date format becomes the confirmed one when they differ.
class TTransactionAssembly {
 public:
  TTransactionAssembly(const TBankLayout& layout, int statementType, TReadContext& context)
      : FLayout(layout), FStatementType(statementType), FContext(context) {}
  explicit TTransactionAssembly(const TStatementRunState& state);

  // skipped, when given, receives the rows read and not taken, in the order read, each with its
  // origin and reason (a row that continued the memo above is part of that transaction instead).
  void Run(const QList<TCompleteTable*>& tables, QList<TParsedTransaction*>& transactions,
           QList<TSkippedRow>* skipped = nullptr);

  // Where the signs of the transactions of the last Run came from: the money column they were
  // read from in one table (a sign group; a second or third column group counts apart), or
  // none when the sign was printed with the amount (a C or D mark, a type column). Groups are
  // numbered over the run; each knows its table's first page and its column's printed title.
  struct TSignGroup {
    int Page = 0;
    QString Title;
  };
  int SignGroupOf(const TParsedTransaction* t) const { return FSignGroupOf.value(t, -1); }
  const QHash<int, TSignGroup>& SignGroups() const { return FSignGroups; }

  // The signed amount of an element in a table's single amount column: x as printed (with its
  // sign), value the element's text, which may carry a "CR" mark.
  // The layout traits the tables of the last Run showed not to hold, each noted once.
  const QStringList& OverruledTraits() const { return FOverruled; }

  static double SignedAmount(double x, const QString& value, const TCompleteTable& table,
                             int statementType);

  // A check column value "1234^Text" or "1234*^Text": the number before the mark, cleaned, and
  // the text after it for the memo.
  // 1 when a row prints a debit mark (D, Dr) as a word of its own after its amount, 2 for a
  // credit mark (C, Cr), else 0.
  static int MarkAfterAmount(const TColumnRoles& roles, const TTableRow& line);

  static void SplitCheckValue(const QString& value, QString& checkNum, QString& memoText);

  // date moved to year, same month and day; a 29 February into a year without one becomes
  // 28 February. The time of day is kept.
  static TDateTime MoveToYear(TDateTime date, int year);
  // The year of the period end a date belongs to, for a period that runs over a year end
  // (fromdate and todate both set); otherwise date unchanged.
  static TDateTime YearFromPeriod(TDateTime date, TDateTime fromdate, TDateTime todate);

 private:
  struct TTableRead;
  struct TReadRow;
  struct TRowText;

  // The stages of one table: its columns and signs are settled, then each row is read, and taken
  // or left out with its reason; last, the whole table may be a repeat of earlier ones.
  void AssembleTable(TCompleteTable& table, QList<TParsedTransaction*>& transactions);
  void PrepareTable(TCompleteTable& table, TColumnRoles& roles);
  void LeaveOutSection(const TCompleteTable& table);
  void AssembleRow(TTableRead& read, const TTableRow& line,
                   QList<TParsedTransaction*>& transactions);
  TReadRow ReadRow(const TTableRead& read, const TTableRow& line);
  void ReadCell(const TTableRead& read, int j, const TTextElement& e, TReadRow& row);
  int SignGroupOfRow(const TTableRead& read, const TTableRow& line, const TParsedTransaction& t);
  int NoteSignGroup(const TTableRead& read, int column, int columnGroup);
  TRowText ReadRowText(const TTableRead& read, const TParsedTransaction& t, bool carried) const;
  bool CarriedAcrossAGap(const TReadRow& row, const TTableRow& line) const;
  static bool ContinuePreviousMemo(TTableRead& read, TReadRow& row, const TTableRow& line,
                                   const TRowText& text);
  // Why the row is left out; empty: it is taken.
  std::optional<TSkipReason> DropReason(const TTableRead& read, const TReadRow& row,
                                        const TTableRow& line, const TRowText& text);
  static std::optional<TSkipReason> SaysItIsNoTransaction(const TTableRead& read,
                                                          const TReadRow& row,
                                                          const TRowText& text);
  static bool SubLineOfRow(const TTableRead& read, const TReadRow& row, const TTableRow& line);
  static std::optional<TSkipReason> LacksAField(const TReadRow& row, const TTableRow& line,
                                                const TRowText& text);
  std::optional<TSkipReason> RepeatsEarlierRow(const TTableRead& read, const TParsedTransaction& t,
                                               const TRowText& text);
  void LeaveOutRow(TTableRead& read, TReadRow& row, const TTableRow& line, const TRowText& text,
                   TSkipReason reason, bool continued);
  void TakeRow(TTableRead& read, TReadRow& row, const TTableRow& line,
               QList<TParsedTransaction*>& transactions);
  static void TakeGroupTransactions(const TTableRead& read, TReadRow& row, const TTableRow& line,
                                    QList<TParsedTransaction*>& transactions);
  void SurveySigns(TCompleteTable& table, int amountColumn) const;
  // Drops the transactions from first on, table's, when each repeats one of an earlier table.
  void DropRepeatedTable(const TCompleteTable& table, QList<TParsedTransaction*>& transactions,
                         qsizetype first, qsizetype firstSkipped);

  // The rows taken from the tables read before the current one, by day and amount without sign:
  // the rows a summary section may repeat. Rows of the same table are never repeats of each
  // other, and in one round of matching each earlier row stands for one repeat only.
  class TEarlierRows {
   public:
    void Add(const TParsedTransaction* t);
    bool IsEmpty() const { return FRows.isEmpty(); }
    // A further round of matching (the next table, or the same rows by another measure): every
    // earlier row is free again.
    void NewRound() { ++FRound; }
    // Takes the first earlier row still free in this round that t repeats (IsRepeatOf); false
    // when there is none. sameDayAndAmount: the date and the amount to the cent, sign aside,
    // are enough (a detail list under titles of its own prints other words and no sign).
    bool Take(const TParsedTransaction& t, bool sameDayAndAmount = false);

   private:
    struct TRow {
      const TParsedTransaction* Transaction;
      int TakenIn = -1;  // the round that took it
    };
    QList<TRow> FRows;
    QHash<QPair<qint64, qint64>, QList<qsizetype>> FByDayAndAmount;  // into FRows
    int FRound = 0;
  };

  // The amounts of rows taken: a total line sums those of its section.
  struct TRowSum {
    qint64 Cents = 0;     // of the amounts without their signs
    qint64 NetCents = 0;  // of the signed amounts
    int Rows = 0;
    void Add(double amount);
    // cents, of a row with (carried false) or without a date of its own, is this sum.
    bool IsSum(qint64 cents, bool carried) const;
  };

  TBankLayout FLayout;  // the statement's, as recognised by the end of the run
  QStringList FOverruled;
  int FStatementType;
  TReadContext& FContext;   // the run's: rows read there, and the date order proved noted there
  TDateTime FLastDate = 0;  // carried from row to row and from table to table
  const TTableRow* FLineAbove = nullptr;  // the table line read last
  // Since the last total line, over tables: a section runs on over pages.
  TRowSum FSinceTotal;
  TEarlierRows FEarlier;
  QList<QStringList> FTitlesRead;  // the printed titles of the tables read so far
  QList<TSkippedRow>* FSkipped = nullptr;
  int FTableNumber = 0;  // of the table being read, over the run
  int FTitledNumber = 0;  // of the table whose titles it reads under
  QHash<const TParsedTransaction*, int> FSignGroupOf;
  QHash<int, TSignGroup> FSignGroups;
};
