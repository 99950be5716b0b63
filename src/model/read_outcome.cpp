#include "model/read_outcome.h"

#include <QMap>

#include <utility>

namespace {

// Reasons that leave out a row for what stands around it, not for what it says: a section
// title, a repeat, the running balance.
bool DecidedByPlace(TSkipReason reason) {
  return reason == TSkipReason::SkippedSection || reason == TSkipReason::RepeatedSummary ||
         reason == TSkipReason::OutsideBalances;
}

QString ReasonPhrase(TSkipReason reason) {
  switch (reason) {
    case TSkipReason::RepeatedSummary:
      return QStringLiteral("as repeating rows read before");
    case TSkipReason::OutsideBalances:
      return QStringLiteral("outside the running balance");
    default:
      return QStringLiteral("as a section that lists no transactions of its own");
  }
}

QString Rows(int n) {
  return n == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(n);
}

QString RowsThatLook(int n) {
  return n == 1 ? QStringLiteral("1 row that looks like a transaction")
                : QStringLiteral("%1 rows that look like transactions").arg(n);
}

QString Were(int n) { return n == 1 ? QStringLiteral("was") : QStringLiteral("were"); }

const char kWhereToLook[] =
    " The lines left out and why are listed by --explain and shown on the Source page's Page View.";

}  // namespace

TReadOutcome TReadOutcome::Of(int taken, bool text, bool figures,
                              const QList<TSkippedRow>& skipped) {
  TReadOutcome outcome;
  outcome.Taken = taken;
  // Counted by reason and title, so the cause named is the one that left out the most.
  QMap<std::pair<int, QString>, std::pair<int, int>> causes;  // count, page of the first
  for (const TSkippedRow& row : skipped) {
    if (!row.LooksLikeTransaction || !DecidedByPlace(row.Reason)) continue;
    ++outcome.LeftOut;
    auto& cause = causes[{static_cast<int>(row.Reason), row.Trigger}];
    if (cause.first++ == 0) cause.second = row.TriggerPage ? row.TriggerPage : row.Origin.Page;
  }
  for (auto it = causes.cbegin(); it != causes.cend(); ++it)
    if (it.value().first > outcome.MainCount) {
      outcome.MainReason = static_cast<TSkipReason>(it.key().first);
      outcome.Trigger = it.key().second;
      outcome.MainCount = it.value().first;
      outcome.TriggerPage = it.value().second;
    }
  if (taken > 0)
    outcome.Kind = TKind::Rows;
  else if (!text)
    outcome.Kind = TKind::NoText;
  else if (!figures)
    outcome.Kind = TKind::NoFigures;
  else if (outcome.LeftOut > 0)
    outcome.Kind = TKind::AllLeftOut;
  else
    outcome.Kind = TKind::NoTable;
  return outcome;
}

QString TReadOutcome::LeftOutCause() const {
  QString cause = Rows(MainCount) + QStringLiteral(" left out ") + ReasonPhrase(MainReason);
  if (!Trigger.isEmpty())
    cause += QStringLiteral(", opened by \"%1\" on page %2")
                 .arg(Trigger.simplified())
                 .arg(TriggerPage);
  return cause;
}

QString TReadOutcome::NothingTakenText(const QString& fileName, bool recognitionOff) const {
  const QString head = QStringLiteral("No transactions were taken from %1: ").arg(fileName);
  switch (Kind) {
    case TKind::Rows:
      return QString();
    case TKind::NoText:
      return head + (recognitionOff ? QStringLiteral("it holds no text, only pictures of its "
                                                     "pages, and text recognition is off.")
                                    : QStringLiteral("it holds no text, and text recognition "
                                                     "read none from the pictures of its pages."));
    case TKind::NoFigures:
      return head + QStringLiteral("its text was read, but no date and no amount was recognised "
                                   "in it (are its digits of another script?).");
    case TKind::AllLeftOut:
      return head +
             QStringLiteral("%1 %2 read; %3.")
                 .arg(RowsThatLook(LeftOut), Were(LeftOut), LeftOutCause()) +
             QLatin1String(kWhereToLook);
    case TKind::NoTable:
      return head + QStringLiteral("its text holds dates and amounts, but no row of a table of "
                                   "transactions was recognised.") +
             QLatin1String(kWhereToLook);
  }
  return QString();
}

QString TReadOutcome::LeftOutText() const {
  if (Taken == 0 || LeftOut == 0) return QString();
  return QStringLiteral("%1 %2 not taken: %3.")
             .arg(RowsThatLook(LeftOut), Were(LeftOut), LeftOutCause()) +
         QLatin1String(kWhereToLook);
}
