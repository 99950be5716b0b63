#include "pdf/statement/header_detection.h"

#include "model/match_helper.h"
#include "pdf/statement/statement_words.h"

namespace {

bool Equals(const QString& s, const TWordList& words) {
  return TMatchHelper::Match(s, words, true, false);
}
bool BeginsWith(const QString& s, const TWordList& words) {
  return TMatchHelper::Match(s, words, false, true);
}
bool Contains(const QString& s, const TWordList& words) {
  return TMatchHelper::Match(s, words, false, false);
}

// Bank option whose statements may open a header with the balance title.
constexpr int kBalanceFirstOption = 11;

}  // namespace

bool THeaderDetection::HeaderMatch(const QString& s) {
  if (s.size() > 45) return false;
  return Contains(s, AllHeaderWords()) && !Equals(s, HeaderExclusionWords());
}

bool THeaderDetection::HeaderMatchSure(const TTextElement& t, const TTextElement* tnext,
                                       int statement, const QString& lastheader) {
  const QString& v = t.Value();
  if (v.size() > 30 || BeginsWith(v, HeaderExclusionWords())) return false;

  // A check column opens the header of a checks or deposits section, or of an activity list.
  const bool checkTitle =
      Equals(v, CheckHeaderWords()) && (BeginsWith(lastheader, CheckSectionWords()) ||
                                        BeginsWith(lastheader, DepositSectionWords()) ||
                                        BeginsWith(lastheader, ActivitySectionWords()));
  const bool candidate = BeginsWith(v, HeaderStartWords()) || checkTitle ||
                         (Equals(v, BalanceHeaderWords()) && statement == kBalanceFirstOption);

  if (!candidate || BeginsWith(v, SectionStopWords())) {
    if (!tnext) return false;
    const QString& n = tnext->Value();
    const bool pair = (Equals(v, OtherHeaderWords()) && BeginsWith(n, HeaderStartWords())) ||
                      (Equals(v, DebitHeaderWords()) && Equals(n, CreditHeaderWords())) ||
                      (Equals(v, CreditHeaderWords()) && Equals(n, DebitHeaderWords()));
    if (!pair) return false;
  }
  return !tnext || !tnext->isDate();
}
