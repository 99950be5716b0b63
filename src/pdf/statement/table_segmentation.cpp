#include "pdf/statement/table_segmentation.h"

#include "model/log_line.h"
#include "pdf/statement/header_detection.h"

void TTableSegmentation::FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip) {
  const TBankLayout& layout = FRun.Layout;
  TCompleteTable* old = CurrentTable;
  // The columns of a section that gives no transactions end with it: a new section that is read
  // does not take them over, or its own header would be read as a line under them.
  if ((old && old->skip &&
       (NewHeaderText.isEmpty() || (!keepskip && NewHeaderText != old->HeaderText))) ||
      layout.neverKeepsHeader || (NewHeaderText.isEmpty() && layout.untitledTableDropsHeader))
    keepheader = false;

  if (old) {
    if (old->alltransactions && old->Lines.IsEmpty()) old->alltransactions = false;
    if (!old->Lines.IsEmpty() && !old->skip) LastGoodTable = old;
  }

  auto* table = new TCompleteTable(FRun.Context);
  CurrentTable = table;
  table->Layout = layout;
  table->LastDate = LastDate;
  if (old) {
    table->debits = old->debits;
    table->credits = old->credits;
    table->checks = old->checks;
    table->alltransactions = old->alltransactions;
    table->fromdate = old->fromdate;
    table->todate = old->todate;
    table->skip = keepskip && keepheader && old->skip;
    if (keepheader) table->KeepHeaderOf(*old);
    if (!old->Lines.IsEmpty() && keepheader && layout.continuedTableDropsDirection) {
      table->debits = false;
      table->credits = false;
    }
    if (!keepheader && NewHeaderText.isEmpty()) {
      table->debits = false;
      table->credits = false;
      table->alltransactions = false;
      table->checks = false;
      table->skip = false;
    }
    if (layout.newTableDropsDirection) {
      table->debits = false;
      table->credits = false;
      table->checks = false;
    }
    // A table without a section title continues the money direction of the last good one.
    if (LastGoodTable && LastGoodTable->HeaderText.isEmpty()) {
      table->debits = LastGoodTable->debits;
      table->credits = LastGoodTable->credits;
      table->checks = LastGoodTable->checks;
    }
  }
  table->HeaderText = NewHeaderText;
  CompleteTables.Add(table);
  FX_LOG(QStringLiteral("flush table"));
}

void TTableSegmentation::AllTransactionsCheck() {
  for (const TCompleteTable* t : CompleteTables) {
    if (!t->skip && t->alltransactions && t->Header.HasText(QStringLiteral("Balance"), -1) &&
        !t->Lines.IsEmpty()) {
      CurrentTable->skip = true;
      return;
    }
  }
}

namespace {

// Date i starts a line that holds an amount right of it: a row.
bool RowLine(const TPage& page, int i) {
  constexpr int kLookAhead = 12;
  const TTextElement* f = page.Texts[i];
  for (int j = i + 1; j < page.Texts.Count() && j <= i + kLookAhead; ++j) {
    const TTextElement* e = page.Texts[j];
    if (e->Top > f->Bottom()) break;
    if (e->OnLineOf(*f) && e->Left > f->Left && e->isAmount()) return true;
  }
  return false;
}

}  // namespace

void TTableSegmentation::PageStart(TPage& page) {
  if (!CurrentTable) {
    FlushTable(false, QString(), false);
    FX_LOG(QStringLiteral("flush for new page"));
    return;
  }
  for (int i = 0; i + 2 < page.Texts.Count(); ++i) {
    const TTextElement* f = page.Texts[i];
    // Rows before any title line continue the table of the page before under its header; a
    // header further down opens a table of its own.
    if (f->isDate() && RowLine(page, i)) return;
    if (THeaderDetection::HeaderMatchSure(*f, page.Texts[i + 1], FRun.Layout, QString()) &&
        TTextElement::TextOnlyOnLine(f, i, page)) {
      if (FRun.WebPrinted || FRun.Layout.pageTopHeaderContinuesTable)
        FlushTable(true, CurrentTable->HeaderText, false);
      else
        FlushTable(false, QString(), false);
      return;
    }
  }
}
