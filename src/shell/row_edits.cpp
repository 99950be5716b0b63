/*
 * Hashes row keys for the edit tables and copies single fields of a row's values into an edit.
 * Each field copied is marked in a bit set, so only the fields the user touched are put back.
 * SetAmounts writes a row's amount and its split parts' amounts.
 */
#include "shell/row_edits.h"

size_t qHash(const TRowKey& key, size_t seed) {
  return qHashMulti(seed, key.File, key.Cents, key.Occurrence);
}

void TRowEdit::Set(TRowField field, const TRowValues& values) {
  // Bits accumulate: setting Amount after Date leaves both marked, and Date also brings the
  // initiated date.
  Fields |= unsigned(field);
  switch (field) {
    case TRowField::Checked:
      Values.Checked = values.Checked;
      break;
    case TRowField::Date:
      Values.Date = values.Date;
      Values.InitiatedDate = values.InitiatedDate;
      break;
    case TRowField::Amount:
      Values.Amount = values.Amount;
      Values.SplitAmounts = values.SplitAmounts;
      break;
    case TRowField::Payee:
      Values.Payee = values.Payee;
      break;
    case TRowField::Memo:
      Values.Memo = values.Memo;
      break;
    case TRowField::Category:
      Values.Category = values.Category;
      break;
    case TRowField::CheckNum:
      Values.CheckNum = values.CheckNum;
      break;
  }
}

void SetAmounts(TParsedTransaction& t, double amount, const QList<double>& splitAmounts) {
  t.SetAmount(amount);
  if (!t.SplitParent()) return;
  QList<TParsedTransaction*>& parts = t.Split();
  // Only the first pairs up to the shorter of parts and amounts are set; any extra part or amount
  // is left alone.
  for (qsizetype i = 0; i < parts.size() && i < splitAmounts.size(); ++i)
    parts[i]->SetSplitAmount(splitAmounts[i]);
}
