#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/parsed_transaction.h"
#include "pdf/page/bank_layout.h"
#include "pdf/page/line.h"
#include "pdf/page/object_list.h"
#include "pdf/page/text_element.h"

class TPage;
struct TReadContext;

// Column kinds of a header text, as bits so that a whole header is the OR of its texts' kinds.
using THeaderKind = std::uint8_t;
inline constexpr THeaderKind hkNone = 0;
inline constexpr THeaderKind hkBalance = 1;
inline constexpr THeaderKind hkDebit = 2;
inline constexpr THeaderKind hkCredit = 4;
inline constexpr THeaderKind hkAmount = hkDebit | hkCredit;
inline constexpr THeaderKind hkDescription = 8;  // also check-number and type columns
inline constexpr THeaderKind hkDate = 16;
inline constexpr THeaderKind hkDateAndDescription = hkDate | hkDescription;
// A header of these kinds alone has no money column: any kind more makes it complete.
inline constexpr THeaderKind kDateDescriptionAndBalance = hkDateAndDescription | hkBalance;

// One transaction table of a statement while the statement run collects it: the header line, the
// rows assembled under it and the flags that transaction assembly reads.
//
// Ownership: the table owns its header line and its rows. Header and rows refer to page elements
// (owned by their page) and to elements the table makes up itself (header titles, placeholders,
// carried-over dates); the made-up ones live as long as the table, or longer when another table
// keeps the header (KeepHeaderOf).
//
// A table belongs to one read, whose context it is given when made: its made-up elements are
// classified there, and rows without a printed year take the context's default year.
class TCompleteTable {
 public:
  explicit TCompleteTable(TReadContext& context) : FContext(&context) {}
  TCompleteTable(const TCompleteTable&) = delete;
  TCompleteTable& operator=(const TCompleteTable&) = delete;

  bool reversed = false;         // amounts' signs are reversed at transaction assembly
  bool debits = false;           // amounts are money out
  bool credits = false;          // amounts are money in
  bool skip = false;             // rows give no transactions
  bool checks = false;           // the table lists checks
  bool alltransactions = false;  // deposits and withdrawals with a running balance
  QString LastDate;              // latest date text seen; rows without a date get it
  // Opened by a title line well below the rows before it: its rows carry no date from them.
  bool startsAfterTitle = false;
  bool IsHeaderArtificial = false;
  TDateTime fromdate = 0;
  TDateTime todate = 0;
  QString HeaderText;                   // title of the statement section the table belongs to
  TTableHeader Header;                  // column titles, left to right
  TTextElement* DebitColumn = nullptr;  // set when the header has both money columns
  TTextElement* CreditColumn = nullptr;
  TObjectList<TTableRow> Lines;  // rows in the order collected; owned
  bool HasNegatives = false;
  bool HasPositives = false;
  // The traits of the statement's layout that row assembly and header completion follow.
  TBankLayout Layout;
  // What the table's page showed of the layout's traits not holding, as the explanation says it.
  QStringList OverruledTraits;

  // Header kind of a text: whole value, then prefix, then anywhere.
  static THeaderKind HeaderTextMap(const QString& s);
  // One tier: fullmatch = whole value; else start = prefix; else anywhere.
  static THeaderKind HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start);
  THeaderKind HeaderMap() const;
  // Date, description and at least one money column: more than date, description and balance.
  bool HeaderComplete() const { return HeaderMap() > kDateDescriptionAndBalance; }
  bool HeaderFound() const { return Header.Texts.size() > 2; }

  // Column tests on a header text for row alignment; a balance column counts as an amount column.
  static bool IsDateColumn(const QString& s);
  static bool IsAmountColumn(const QString& s);
  // The first header element titled as a description; nullptr when there is none.
  TTextElement* MemoColumn() const;
  // e is one of the header's or the rows' elements (the same object).
  bool InLines(const TTextElement* e) const;

  // Completion of a header from a row.
  void AddDateToHeader(const TLine& line);
  void AddAmountToHeader(const TLine& line);
  // Makes up a header from a row when the table has none.
  void ArtificialHeader(const TLine& line);

  // Row assembly over page.Texts. first must be page.Texts[ifirst]; on return ifirst is the index
  // of the last element examined (the one that ended the row, or the page's last element).
  std::unique_ptr<TTableRow> FindLine(TPage& page, TTextElement* first, int& ifirst);
  // first is the leftmost element of its visual line.
  bool FirstInLine(const TPage& page, TTextElement* first, int ifirst) const;
  // Assigns every row element to a header column, drops what fits none, fills empty columns with
  // placeholders and joins elements of one column.
  void AdjustLineToHeader(TTableRow& line);

  // Takes over old's header, as the run does when a table continues under the same titles: the
  // elements are shared, with Top 0, and old's made-up titles are kept alive for this table too.
  void KeepHeaderOf(const TCompleteTable& old);

  TReadContext& Context() const { return *FContext; }

  // An element owned by this table, not by any page.
  TTextElement* NewElement(const QString& value, int top, int left, int height, int width);

 private:
  TReadContext* FContext;
  std::vector<std::shared_ptr<TTextElement>> FMadeUp;
};
