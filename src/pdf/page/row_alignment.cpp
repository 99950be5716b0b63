// Alignment of an assembled row to the table header: afterwards the row's k-th element belongs
// to the header's k-th column, which is what transaction assembly reads.
#include <QVarLengthArray>

#include <algorithm>
#include <utility>

#include "model/log_line.h"
#include "pdf/page/complete_table.h"

namespace {

bool Overlaps(const TTextElement& a, const TTextElement& b) {
  return a.Right() >= b.Left && b.Right() >= a.Left;
}

// One header column h between its neighbours hp and hn (either may be missing).
struct TColumn {
  const TTextElement* h;
  const TTextElement* hp;
  const TTextElement* hn;
  bool A;   // amount column
  bool Ap;  // the previous column is one
  bool An;  // the next column is one
  bool D;   // date column
};

// Whether row element e (followed by en) belongs to column c; count is how many the column has.
bool BelongsToColumn(const TColumn& c, const TTextElement& e, const TTextElement* en, int count) {
  if (!c.hn) return true;  // the last column takes the rest
  const TTextElement& h = *c.h;
  const TTextElement& hn = *c.hn;
  const bool rightOfH = h.Right() < e.Left;
  const bool rule =
      (Overlaps(e, h) && e.HMiddle() < hn.Left) ||
      // in the gap before the next column
      (rightOfH && hn.Right() > e.Left && e.Right() < hn.Left && !c.A) ||
      (Overlaps(e, h) && c.D && e.isDate()) ||
      (rightOfH && e.HMiddle() < hn.Left && !c.A && !(e.isAmount() && c.An) && !c.D &&
       !e.isDate()) ||
      // a description between columns whose amount follows in the next column
      (rightOfH && en && !c.A && (!e.isAmount() || e.Right() < hn.Left) && en->isAmount() && c.An &&
       !c.D) ||
      (e.Left < h.Left && !c.A) ||
      (c.A && e.isAmount() && h.Left < e.HMiddle() && e.HMiddle() < h.Right() && count == 0) ||
      (rightOfH && e.Right() < hn.Left && c.A && e.isAmount() && c.An) || e.Left == h.Left;
  // A date column takes only dates (and placeholders).
  if (rule && c.D && !e.isDate() && !e.Value().isEmpty()) return false;
  return rule;
}

}  // namespace

void TCompleteTable::AdjustLineToHeader(TTableRow& line) {
  const QList<TTextElement*> H = Header.Texts;
  QList<TTextElement*>& row = line.Texts;
  int maxHeight = 0;
  qsizetype s = 0;
  bool placeholderInserted = false;
  bool severalInOneColumn = false;

  auto placeholder = [&](TTextElement* h) {
    TTextElement* e = NewElement(QString(), line.Top, h->Left, maxHeight, 1);
    e->HeaderElement = h;
    return e;
  };

  // The column tests depend on the titles alone: each title is tested once.
  QVarLengthArray<bool, 16> amountColumn(H.size());
  QVarLengthArray<bool, 16> dateColumn(H.size());
  for (qsizetype i = 0; i < H.size(); ++i) {
    amountColumn[i] = IsAmountColumn(H[i]->Value());
    dateColumn[i] = IsDateColumn(H[i]->Value());
  }

  for (qsizetype i = 0; i < H.size(); ++i) {
    TColumn c;
    c.h = H[i];
    c.hp = i > 0 ? H[i - 1] : nullptr;
    c.hn = i + 1 < H.size() ? H[i + 1] : nullptr;
    c.A = amountColumn[i];
    c.Ap = c.hp && amountColumn[i - 1];
    c.An = c.hn && amountColumn[i + 1];
    c.D = dateColumn[i];
    int count = 0;

    for (qsizetype j = s; j < row.size();) {
      TTextElement* e = row[j];
      const TTextElement* en = j + 1 < row.size() ? row[j + 1] : nullptr;
      maxHeight = std::max(maxHeight, e->Height);
      if (c.hn && e->Left >= c.hn->Left) break;
      if (c.A && e->Value() == u"-") {
        // The mark of an empty money cell: the column gets its placeholder.
        row.removeAt(j);
        continue;
      }
      if (c.A && !e->isAmount() && !c.Ap) {
        // Text under an amount column belongs to the column before, unless that holds dates.
        if (c.hp && !dateColumn[i - 1]) {
          e->HeaderElement = H[i - 1];
          ++j;
        } else {
          row.removeAt(j);
        }
        continue;
      }
      if (BelongsToColumn(c, *e, en, count)) {
        s = j + 1;
        ++count;
        FX_LOG(QStringLiteral("for ") + c.h->Value() + QStringLiteral(" found ") + e->Value());
        e->HeaderElement = H[i];
        if (count > 1) severalInOneColumn = true;
        if ((c.D || c.A) && e->Top > line.Top) e->Top = line.Top;
        // One value per date or amount column; a "0" printed before the real value is the
        // exception.
        if (c.hn && (c.A || c.D) && !(e->Value() == u"0" && c.hn->ElementType() == tenumber)) break;
      }
      ++j;
    }

    if (count == 0) {
      FX_LOG(QStringLiteral("inserting empty for ") + c.h->Value());
      row.insert(s, placeholder(H[i]));
      ++s;
      placeholderInserted = true;
    }
  }

  row.removeIf([](const TTextElement* e) { return e->HeaderElement == nullptr; });
  if (placeholderInserted || severalInOneColumn) SortTextElements(row, TextElementColumnComparer);
  if (severalInOneColumn) {
    const TTextElement* lastPart = nullptr;  // the part joined last into row[k - 1]
    for (qsizetype k = 1; k < row.size();) {
      TTextElement* prev = row[k - 1];
      TTextElement* e = row[k];
      if (e->HeaderElement != prev->HeaderElement) {
        lastPart = nullptr;
        ++k;
        continue;
      }
      if (prev->Value() != e->Value()) {
        // The cell's printed lines stay known: a reference line under a description is no part
        // of the payee.
        QList<qsizetype> starts = std::move(prev->LineStarts);
        const bool first = prev->Value().isEmpty();
        const qsizetype at = first ? 0 : prev->Value().size() + 1;
        const TTextElement& above = lastPart ? *lastPart : *prev;
        if (!first && !e->Value().isEmpty() && e->Top > above.Top && !e->OnLineOf(above))
          starts.append(at);
        for (qsizetype s : e->LineStarts) starts.append(at + s);
        prev->SetValue(prev->Value() + u' ' + e->Value());
        prev->LineStarts = std::move(starts);
      }
      lastPart = e;
      if (e->Bottom() > prev->Bottom()) {
        prev->Height = e->Bottom() - prev->Top;
        line.Bottom = std::max(line.Bottom, e->Bottom());
      }
      FX_LOG(QStringLiteral("joined: ") + prev->Value());
      // The joined part stays on its page, emptied, so that nothing reads it twice.
      e->SetValue(QString());
      row.removeAt(k);
    }
  }
  while (row.size() < H.size()) row.append(placeholder(H[row.size()]));
}
