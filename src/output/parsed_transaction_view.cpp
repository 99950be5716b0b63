/*
 * Turns a parsed transaction into rows of text for the column view, for file output and for
 * several fixed import layouts. A title table lists the column titles by index, with the split
 * columns after the 34 fixed ones. TranslateTitle may change titles only until the first call to
 * Header, RightColumns or DateAmountColumns, which build their lists once from the titles. Three
 * format sets are kept: one for the view, one for output, and a current copy that SetFormats and
 * the Row overload with an output flag replace. ColumnValue without formats reads that current
 * copy. The fixed layouts mostly use their own date patterns instead of these settings.
 */
#include "output/parsed_transaction_view.h"

#include <cmath>

#include "model/date_helper.h"
#include "output/pattern_formatter.h"

namespace {

// Titles stand in column order: the title at index n belongs to the column that ColumnValue gives
// for n. The switch in ColumnValue and the indexes in HeaderLists must change together with this
// list. Key 0 marks a title that TranslateTitle cannot change.
QList<TColumnTitle> MakeTitles() {
  QList<TColumnTitle> titles = {
      {10017, "Row #"},
      {10019, "Date"},
      {10022, "Amount"},
      {10424, "Deposit"},
      {10425, "Withdrawal"},
      {10426, "Name (Payee/r)"},
      {10073, "Memo"},
      {10076, "Category"},
      {0, "Class"},
      {10062, "Doc/Check #"},
      {10069, "Currency"},
      {0, "Rate"},
      {10427, "Reference"},
      {10068, "Balance"},
      {10075, "Address"},
      {0, "Address2"},
      {10074, "Cleared"},
      {10077, "Reimburse"},
      {10078, "Investment Action"},
      {0, "Security ID"},
      {10079, "Security Name"},
      {0, "Ticker"},
      {10080, "Price"},
      {10081, "Quantity of Shares"},
      {10082, "Commission"},
      {10064, "DEBIT/CREDIT"},
      {10018, "Account Name"},
      {10070, "Account Type"},
      {10053, "Unique Trans. ID"},
      {10071, "Bank ID"},
      {10067, "Account #"},
      {0, "Initiated"},
      {0, "Settle Date"},
      {0, "Trade Date"},
  };
  // Each split k (counted from 0) adds an amount column at 34 + 2k and a category column right
  // after it. Only the first four split amounts get translation keys (10428 to 10431); the rest
  // get 0.
  for (int n = 1; n <= TParsedTransactionView::SplitColumnCount; ++n) {
    titles.append({n <= 4 ? 10427 + n : 0, QStringLiteral("Split %1").arg(n)});
    titles.append({0, QStringLiteral("Split Category %1").arg(n)});
  }
  return titles;
}

QList<TColumnTitle>& TitleTable() {
  // Built on first use, then edited in place by TranslateTitle.
  static QList<TColumnTitle> titles = MakeTitles();
  return titles;
}

struct THeaderLists {
  QStringList header, right, dateAmount;
};

// Set once the header lists exist. From then on TranslateTitle refuses, since those lists hold
// their own copies of the titles.
bool gHeaderBuilt = false;

const THeaderLists& HeaderLists() {
  static const THeaderLists lists = [] {
    THeaderLists l;
    const QList<TColumnTitle>& titles = TitleTable();
    for (const TColumnTitle& t : titles) l.header.append(t.Text);
    // Indexes of the right-aligned columns, then the date columns; the lists hold the titles.
    for (int i : {0, 2, 22, 11, 23, 24, 4, 3, 13}) l.right.append(titles[i].Text);
    for (int n = 0; n < TParsedTransactionView::SplitColumnCount; ++n)
      l.right.append(titles[34 + 2 * n].Text);
    l.dateAmount = l.right;
    // Date, Settle Date, Trade Date and Initiated are added after all the right-aligned titles.
    for (int i : {1, 32, 33, 31}) l.dateAmount.append(titles[i].Text);
    gHeaderBuilt = true;
    return l;
  }();
  return lists;
}

// Fixed date forms; the "/" stays whatever the regional date separator.
const QString kNormalizedMDY = TDateHelper::NormalizeDateFormat(QStringLiteral("MM/DD/YYYY"));
const QString kMintDate = TDateHelper::NormalizeDateFormat(QStringLiteral("M/DD/YYYY"));
const QString kPOSHDate = TDateHelper::NormalizeDateFormat(QStringLiteral("DD/MM/YYYY"));

// The one text column of the three-column layouts: the payee as the mapping gave it, as the other
// layouts write it; the memo and reference where a row has no payee.
QString PayeeDescription(const TParsedTransaction& t) {
  const QString payee = t.MappedPayee().trimmed();
  return payee.isEmpty() ? t.Notes() : payee;
}

// The view patterns differ from the output ones only by their leading ','.
TColumnFormats gView{kNormalizedMDY, ",0.00;-,0.00", ",0.000000;-,0.000000",
                    ",0.000000;-,0.000000"};
TColumnFormats gOutput{kNormalizedMDY, "0.00;-0.00", "0.000000;-0.000000", "0.000000;-0.000000"};
// A copy made at start-up, so SetView calls reach it only when SetFormats runs again.
TColumnFormats gCurrent = gView;

}  // namespace

const QList<TColumnTitle>& TParsedTransactionView::Titles() {
  return TitleTable();
}

// Returns false once the headers are built, or for key 0. Every title carrying the key changes,
// and true means at least one did.
bool TParsedTransactionView::TranslateTitle(int key, const QString& text) {
  if (gHeaderBuilt || key == 0) return false;
  bool found = false;
  for (TColumnTitle& t : TitleTable())
    if (t.Key == key) {
      t.Text = text;
      found = true;
    }
  return found;
}

const QStringList& TParsedTransactionView::Header() {
  return HeaderLists().header;
}
const QStringList& TParsedTransactionView::RightColumns() {
  return HeaderLists().right;
}
const QStringList& TParsedTransactionView::DateAmountColumns() {
  return HeaderLists().dateAmount;
}

// Each setter changes only its own set; gCurrent keeps its copy until the next SetFormats.
void TParsedTransactionView::SetViewDateFormat(const QString& format) {
  gView.Date = format;
}
void TParsedTransactionView::SetViewAmountFormat(const QString& format) {
  gView.Amount = format;
}
void TParsedTransactionView::SetViewPriceFormat(const QString& format) {
  gView.Price = format;
}
void TParsedTransactionView::SetViewQuantityFormat(const QString& format) {
  gView.Quantity = format;
}
void TParsedTransactionView::SetOutputDateFormat(const QString& format) {
  gOutput.Date = format;
}
void TParsedTransactionView::SetOutputAmountFormat(const QString& format) {
  gOutput.Amount = format;
}
void TParsedTransactionView::SetOutputPriceFormat(const QString& format) {
  gOutput.Price = format;
}
void TParsedTransactionView::SetOutputQuantityFormat(const QString& format) {
  gOutput.Quantity = format;
}
void TParsedTransactionView::SetFormats(bool output) {
  // Copies a whole set, so the current formats always come from one set together.
  gCurrent = output ? gOutput : gView;
}
const TColumnFormats& TParsedTransactionView::ViewFormats() {
  return gView;
}
const TColumnFormats& TParsedTransactionView::OutputFormats() {
  return gOutput;
}

QString TParsedTransactionView::ViewDateFormat() {
  return gView.Date;
}
QString TParsedTransactionView::OutputDateFormat() {
  return gOutput.Date;
}
QString TParsedTransactionView::OutputAmountFormat() {
  return gOutput.Amount;
}
QString TParsedTransactionView::CurrentDateFormat() {
  return gCurrent.Date;
}
QString TParsedTransactionView::CurrentAmountFormat() {
  return gCurrent.Amount;
}

QStringList TParsedTransactionView::Row(const TParsedTransaction& t, bool output) {
  QStringList row;
  Row(t, output, row);
  return row;
}

// As a side effect, replaces the shared current formats that later ColumnValue calls without
// formats, and CurrentDateFormat, will see. The list is cleared and refilled with ColumnCount
// texts, reusing its storage.
void TParsedTransactionView::Row(const TParsedTransaction& t, bool output,
                                 QStringList& existingRow) {
  SetFormats(output);
  existingRow.clear();
  existingRow.reserve(ColumnCount);
  for (int n = 0; n < ColumnCount; ++n) existingRow.append(ColumnValue(t, n, gCurrent));
}

// Leaves the current formats alone, unlike the overload with the output flag.
QStringList TParsedTransactionView::Row(const TParsedTransaction& t,
                                        const TColumnFormats& formats) {
  QStringList row;
  row.reserve(ColumnCount);
  for (int n = 0; n < ColumnCount; ++n) row.append(ColumnValue(t, n, formats));
  return row;
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction& t, int n) {
  // Uses whichever set the last SetFormats call, or Row call with an output flag, chose.
  return ColumnValue(t, n, gCurrent);
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction& t, int n,
                                            const TColumnFormats& formats) {
  const auto Date = [&formats](TDateTime d) {
    return TPatternFormatter::FormatDate(formats.Date, d);
  };
  const auto Amount = [&formats](double v) {
    return TPatternFormatter::FormatNumber(formats.Amount, v);
  };
  // Deposit and withdrawal show nothing for 0, while Amount, Balance and Commission write 0
  // through the pattern.
  const auto AmountOrEmpty = [&Amount](double v) { return v == 0 ? QString() : Amount(v); };
  // Initiated, settle and trade dates are often not given: 0 is no date, not 30 December 1899.
  const auto DateOrEmpty = [&Date](TDateTime d) { return d == 0 ? QString() : Date(d); };
  switch (n) {
    case 0:
      return QString::number(t.Row());
    case 1:
      // The main date is formatted even when it is 0.
      return Date(t.Date());
    case 2:
      return Amount(t.Amount());
    case 3:
      return AmountOrEmpty(t.AmountIn());
    case 4:
      return AmountOrEmpty(t.AmountOut());
    case 5:
      return t.MappedPayee();
    case 6:
      return t.Memo();
    case 7:
      return t.MappedCategory();
    case 8:
      return t.RawClass();
    case 9:
      return t.CheckNum();
    case 10:
      return t.Currency();
    case 11:
      // Rate is formatted with the price pattern.
      return TPatternFormatter::FormatNumber(formats.Price, t.Rate());
    case 12:
      return t.Reference2();
    case 13:
      return Amount(t.Balance());
    case 14:
      return t.Address();
    case 15:
      return t.Address2();
    case 16:
      return t.Cleared();
    case 17:
      return t.Reimbursed();
    case 18:
      return t.InvestmentAction();
    case 19:
      return t.SecurityID();
    case 20:
      return t.SecurityName();
    case 21:
      return t.Ticker();
    case 22:
      return TPatternFormatter::FormatNumber(formats.Price, t.Price());
    case 23:
      return TPatternFormatter::FormatNumber(formats.Quantity, t.Quantity());
    case 24:
      return Amount(t.Commission());
    case 25:
      return t.TransType();
    case 26:
      return t.AccountName();
    case 27:
      return t.AccountRawType();
    case 28:
      return t.Reference();
    case 29:
      return t.BankID();
    case 30:
      return t.AccountID();
    case 31:
      return DateOrEmpty(t.InitiatedDate());
    case 32:
      return DateOrEmpty(t.SettleDate());
    case 33:
      return DateOrEmpty(t.TradeDate());
    default:
      break;
  }
  // Example: n 34 is split 0's amount, 35 its category and 37 split 1's category. Negative indexes
  // and indexes from ColumnCount up give empty text.
  if (n >= 34 && n < ColumnCount) {
    const int part = (n - 34) / 2;
    return (n - 34) % 2 == 0 ? Amount(t.GetSplitAmounts(part)) : t.GetSplitCategory(part);
  }
  return QString();
}

QStringList TParsedTransactionView::QBHeader() {
  return {"Date", "Description", "Amount"};
}

QStringList TParsedTransactionView::QBRow(const TParsedTransaction& t) {
  // The date is always month/day/year, whatever the output date format. The amount uses the output
  // amount pattern on OutputAmount.
  return {TPatternFormatter::FormatDate(kNormalizedMDY, t.Date()), PayeeDescription(t),
          TPatternFormatter::FormatNumber(gOutput.Amount, t.OutputAmount())};
}

QStringList TParsedTransactionView::XeroHeader() {
  return {"Date", "Amount", "Payee", "Description", "Reference", "Check Number"};
}

QStringList TParsedTransactionView::XeroRow(const TParsedTransaction& t) {
  // Unlike the three-column layouts, this one takes the output date format.
  return {TPatternFormatter::FormatDate(gOutput.Date, t.Date()),
          TPatternFormatter::FormatNumber(gOutput.Amount, t.OutputAmount()),
          t.MappedPayee(),
          t.Memo(),
          t.Reference2(),
          t.CheckNum()};
}

QStringList TParsedTransactionView::MintHeader() {
  return {"Date",         "Description",      "Original Description",
          "Amount",       "Transaction Type", "Category",
          "Account Name", "Labels",           "Notes"};
}

QStringList TParsedTransactionView::MintRow(const TParsedTransaction& t) {
  QString memo = t.Memo().trimmed();
  QString payee = t.MappedPayee().trimmed();
  const QString category = t.MappedCategory().trimmed();
  // The payee falls back to the memo. When both are empty and there is a category, the category
  // fills the payee.
  if (payee.isEmpty()) payee = memo;
  if (payee.isEmpty() && !category.isEmpty()) payee = memo = category;
  const double amount = t.OutputAmount();
  const QString description = MintCleanup(payee);
  // The description fills both of the first two text columns. The amount is written without its
  // sign, which goes to the type column instead: under the default output pattern, -12.5 gives
  // "12.50" and "debit". 0 also counts as debit.
  return {TPatternFormatter::FormatDate(kMintDate, t.Date()),
          description,
          description,
          TPatternFormatter::FormatNumber(gOutput.Amount, std::fabs(amount)),
          amount > 0 ? QStringLiteral("credit") : QStringLiteral("debit"),
          MintCleanup(category),
          MintCleanup(t.AccountName()),
          MintCleanup(t.RawClass()),
          MintCleanup(t.Notes())};
}

QStringList TParsedTransactionView::POSHHeader() {
  return {"tran_date", "tran_amount", "description"};
}

QStringList TParsedTransactionView::POSHRow(const TParsedTransaction& t) {
  // Day first, with a fixed two-decimal pattern, whatever the output settings.
  return {TPatternFormatter::FormatDate(kPOSHDate, t.Date()),
          TPatternFormatter::FormatNumber(QStringLiteral("0.00;-0.00"), t.OutputAmount()),
          PayeeDescription(t)};
}

// Example: "Café €5" becomes "Cafe E5"; letters not in the table are kept.
QString TParsedTransactionView::MintCleanup(const QString& s) {
  static const struct {
    const char16_t* from;
    const char16_t* to;
  } kReplacements[] = {
      {u"á", u"a"}, {u"â", u"a"}, {u"é", u"e"}, {u"í", u"i"}, {u"ó", u"o"}, {u"ú", u"u"},
      {u"ü", u"u"}, {u"ñ", u"n"}, {u"Á", u"A"}, {u"Â", u"A"}, {u"É", u"E"}, {u"Í", u"I"},
      {u"Ó", u"O"}, {u"Ú", u"U"}, {u"Ý", u"Y"}, {u"Ñ", u"N"},
  };
  QString out = s;
  out.replace(QString(u'€'), QStringLiteral("E"), Qt::CaseInsensitive);
  for (const auto& r : kReplacements)
    out.replace(QString::fromUtf16(r.from), QString::fromUtf16(r.to), Qt::CaseSensitive);
  return out;
}
