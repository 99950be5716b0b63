#include "model/row_origin.h"

#include <algorithm>

void TRowOrigin::Extend(const TRowOrigin& more) {
  if (more.Text.isEmpty() && !more.OnPage()) return;
  Doubtful = Doubtful || more.Doubtful;
  if (more.Page == Page && OnPage()) {
    Left = std::min(Left, more.Left);
    Top = std::min(Top, more.Top);
    Right = std::max(Right, more.Right);
    Bottom = std::max(Bottom, more.Bottom);
  }
  if (!more.Text.isEmpty()) Text = Text.isEmpty() ? more.Text : Text + u'\n' + more.Text;
}

QString SkipReasonText(TSkipReason reason) {
  switch (reason) {
    case TSkipReason::TotalLine:
      return QStringLiteral("total line");
    case TSkipReason::BalanceLine:
      return QStringLiteral("balance line");
    case TSkipReason::NoAmount:
      return QStringLiteral("no amount");
    case TSkipReason::NoDate:
      return QStringLiteral("no date");
    case TSkipReason::NoDescription:
      return QStringLiteral("no description");
    case TSkipReason::NothingBooked:
      return QStringLiteral("nothing booked");
    case TSkipReason::RepeatedSummary:
      return QStringLiteral("repeated summary");
    case TSkipReason::SkippedSection:
      return QStringLiteral("skipped section");
    case TSkipReason::OutsideBalances:
      return QStringLiteral("outside the running balance");
    case TSkipReason::BoxFigures:
      return QStringLiteral("figures of a box");
  }
  return QString();
}
