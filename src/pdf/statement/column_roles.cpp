#include "pdf/statement/column_roles.h"

#include <algorithm>
#include <iterator>

#include "model/match_helper.h"
#include "pdf/page/complete_table.h"
#include "pdf/page/line.h"
#include "pdf/page/text_element.h"
#include "pdf/page/word_lists.h"

namespace {

const TKeywordList& PostDateWords() {
  static const TKeywordList list(QStringLiteral("\"POST\",\"EFF DATE\""));
  return list;
}

const TKeywordList& RowWords() {
  static const TKeywordList list(QStringLiteral("\"ROW\""));
  return list;
}

// One pass over the header titles: every lookup uses the pass's matching mode and claims the
// title it finds, so that no later lookup of the whole matching takes it again.
class TPass {
 public:
  TPass(const QStringList& titles, QStringList& claimed, bool exact, bool start)
      : FTitles(titles), FClaimed(claimed), FExact(exact), FStart(start) {}

  int Find(const TKeywordList& keywords) { return Find(keywords, FExact, FStart); }
  int Find(const TKeywordList& keywords, bool exact, bool start) {
    return TMatchHelper::MatchList(FTitles, keywords, exact, start, QString(), &FClaimed);
  }
  // Only roles not found by an earlier pass are looked up.
  void Fill(int& role, const TKeywordList& keywords) {
    if (role < 0) role = Find(keywords);
  }

 private:
  const QStringList& FTitles;
  QStringList& FClaimed;
  bool FExact;
  bool FStart;
};

void MatchPass(TColumnRoles& r, const QStringList& titles, QStringList& claimed, int pass,
               bool checksTable) {
  TPass m(titles, claimed, pass == 1, pass == 2);
  const TKeywordList& dateWords = pass == 1   ? DateHeaderWords().Keywords()
                                  : pass == 2 ? LooseDateHeaderWords().Keywords()
                                              : StrictDateHeaderWords().Keywords();

  // Labels that read like titles ("Payment due date") are claimed so that no role takes them.
  m.Find(NotHeaderWords());

  m.Fill(r.Date, dateWords);
  if (r.Date >= 0 && r.PostDate < 0) {
    if (TMatchHelper::Match(titles[r.Date], PostDateWords(), false, true)) {
      // A posting date found first: look for the transaction date beside it, else keep it.
      r.PostDate = r.Date;
      r.Date = m.Find(dateWords);
      if (r.Date < 0) {
        r.Date = r.PostDate;
        r.PostDate = -1;
      }
    } else {
      r.PostDate = m.Find(PostDateWords(), false, true);
      if (r.PostDate > r.Date + 1) r.PostDate = -1;
    }
  }

  m.Fill(r.Credit, CreditHeaderWords());
  m.Fill(r.Debit, DebitHeaderWords());
  if (r.Credit < 0 && r.Debit < 0) m.Fill(r.Amount, AmountHeaderWords());
  m.Fill(r.Check, CheckHeaderWords());
  if (r.Check < 0 && checksTable) r.Check = m.Find(RowWords());
  m.Fill(r.Description, MemoHeaderWordsA());
  m.Fill(r.Description, MemoHeaderWordsB());
  m.Fill(r.Type, TypeHeaderWords());
  m.Fill(r.Balance, BalanceHeaderWords());
  m.Fill(r.Reference, ReferenceHeaderWords());
  m.Fill(r.Currency, CurrencyHeaderWords());

  const bool hasTextOrAmount =
      r.Description >= 0 || r.Type >= 0 || r.Check >= 0 || r.Amount >= 0 || r.Reference >= 0;
  if (r.Date < 0 || !hasTextOrAmount) return;

  TColumnRoles::TSecondGroup& s = r.Second;
  m.Fill(s.Date, dateWords);
  m.Fill(s.Check, CheckHeaderWords());
  m.Fill(s.Reference, ReferenceHeaderWords());
  m.Fill(s.Description, MemoHeaderWordsA());
  m.Fill(s.Description, MemoHeaderWordsB());
  m.Fill(s.Type, TypeHeaderWords());
  m.Fill(s.Amount, AmountHeaderWords());
  m.Fill(s.Balance, BalanceHeaderWords());

  TColumnRoles::TThirdGroup& t = r.Third;
  m.Fill(t.Date, dateWords);
  m.Fill(t.Check, CheckHeaderWords());
  m.Fill(t.Description, MemoHeaderWordsA());
  m.Fill(t.Description, MemoHeaderWordsB());
  m.Fill(t.Type, TypeHeaderWords());
  m.Fill(t.Amount, AmountHeaderWords());
  m.Fill(t.Reference, ReferenceHeaderWords());
}

}  // namespace

TColumnRoles TColumnRoles::Match(const QStringList& headerTitles, bool checksTable) {
  // Claims go by title text, so a title repeated in a second or third column group ("Date",
  // "Amount" twice) would be claimed with its first occurrence. Repeats get a "#n" ending, which
  // the matcher ignores, to keep them apart.
  QStringList titles;
  for (const QString& title : headerTitles) {
    QString unique = title;
    for (int n = 2; !title.contains(u'#') && titles.contains(unique, Qt::CaseInsensitive); ++n)
      unique = title + QStringLiteral(" #") + QString::number(n);
    titles.append(unique);
  }
  TColumnRoles roles;
  QStringList claimed;
  for (int pass = 1; pass <= 3; ++pass) MatchPass(roles, titles, claimed, pass, checksTable);
  return roles;
}

TColumnRoles TColumnRoles::Match(const TCompleteTable& table) {
  QStringList titles;
  for (const TTextElement* e : table.Header.Texts) titles.append(e->Value());
  return Match(titles, table.checks);
}

void TColumnRoles::PreferAmountWithDecimals(const TCompleteTable& table) {
  if (Amount < 0) return;
  const QList<TTextElement*>& titles = table.Header.Texts;
  const int claimed[] = {Date, PostDate, Credit, Debit, Check, Description, Type, Balance,
                         Reference, Currency};
  auto decimalRows = [&table](int column) {
    int rows = 0;
    for (const TLine* line : table.Lines)
      if (column < line->Texts.size()) {
        const TTextElement* e = line->Texts[column];
        if (e->isAmount() && !e->isWholeNumber()) ++rows;
      }
    return rows;
  };
  int best = Amount;
  int bestRows = decimalRows(Amount);
  for (int j = 0; j < titles.size(); ++j) {
    if (j == Amount || (SecondGroupActive() && j == Second.Amount) ||
        (ThirdGroupActive() && j == Third.Amount) ||
        std::find(std::begin(claimed), std::end(claimed), j) != std::end(claimed) ||
        !TMatchHelper::Match(titles[j]->Value(), AmountHeaderWords(), false, false))
      continue;
    const int rows = decimalRows(j);
    if (rows > bestRows) {
      best = j;
      bestRows = rows;
    }
  }
  Amount = best;
}

bool TColumnRoles::SecondGroupActive() const {
  return Second.Date > 2 && Second.Amount > 2 &&
         (Second.Check > 2 || Second.Description > 2 || Second.Type > 2 || Second.Reference > 2);
}

bool TColumnRoles::ThirdGroupActive() const {
  return Third.Date > 5 && Third.Amount > 5 &&
         (Third.Check > 5 || Third.Description > 5 || Third.Type > 5 || Third.Reference > 5);
}
