/*
 * Checks how TReadOutcome sorts a file's read into a kind from the rows taken, whether text and
 * figures were found and the rows skipped, and the messages it builds from that kind. Row builds
 * one skipped row for these cases.
 */
#include <gtest/gtest.h>

#include "model/read_outcome.h"

namespace {

TSkippedRow Row(TSkipReason reason, bool looks, const char* trigger = "", int page = 1) {
  TSkippedRow row;
  row.Origin.Page = page;
  row.Reason = reason;
  row.LooksLikeTransaction = looks;
  row.Trigger = QString::fromUtf8(trigger);
  // An empty trigger leaves TriggerPage at 0, so only rows opened by some text carry a page.
  row.TriggerPage = *trigger ? page : 0;
  return row;
}

using K = TReadOutcome::TKind;

// Missing text comes first, then missing figures; with nothing taken, NoTable means no skipped row
// counts as left out and AllLeftOut means some does. In section only the row that looks like a
// transaction counts.
TEST(ReadOutcome, TellsWhyAFileGaveNoRows) {
  const QList<TSkippedRow> none;
  const QList<TSkippedRow> totals{Row(TSkipReason::TotalLine, true),
                                  Row(TSkipReason::NoAmount, false)};
  const QList<TSkippedRow> section{Row(TSkipReason::SkippedSection, true, "Account Summary", 1),
                                   Row(TSkipReason::SkippedSection, false, "Account Summary", 1)};
  struct TCase {
    int taken;
    bool text, figures;
    QList<TSkippedRow> skipped;
    K kind;
    int leftOut;
  } cases[] = {
      {0, false, false, none, K::NoText, 0},
      {0, true, false, none, K::NoFigures, 0},
      // Totals and lines without an amount are no transactions left out.
      {0, true, true, totals, K::NoTable, 0},
      {0, true, true, section, K::AllLeftOut, 1},
      {4, true, true, section, K::Rows, 1},
  };
  for (const TCase& c : cases) {
    const TReadOutcome outcome = TReadOutcome::Of(c.taken, c.text, c.figures, c.skipped);
    EXPECT_EQ(outcome.Kind, c.kind) << c.taken << c.text << c.figures;
    EXPECT_EQ(outcome.LeftOut, c.leftOut) << c.taken << c.text << c.figures;
  }
  const TReadOutcome left = TReadOutcome::Of(0, true, true, section);
  EXPECT_EQ(left.NothingTakenText("a.pdf", false),
            "No transactions were taken from a.pdf: 1 row that looks like a transaction was "
            "read; 1 row left out as a section that lists no transactions of its own, opened by "
            "\"Account Summary\" on page 1. The lines left out and why are listed by --explain "
            "and shown on the Source page's Page View.");
  // The bool chooses the ending of the no-text message.
  EXPECT_TRUE(TReadOutcome::Of(0, false, false, none)
                  .NothingTakenText("s.pdf", true)
                  .endsWith("text recognition is off."));
  EXPECT_TRUE(TReadOutcome::Of(0, false, false, none)
                  .NothingTakenText("s.pdf", false)
                  .endsWith("text recognition read none from the pictures of its pages."));
}

// The cause named is the one that left out the most rows; every row left out is counted.
TEST(ReadOutcome, NamesTheMainCauseOfRowsLeftOutBesideRowsTaken) {
  QList<TSkippedRow> skipped;
  skipped << Row(TSkipReason::RepeatedSummary, true, "Fee recap", 3);
  for (int i = 0; i < 3; ++i) skipped << Row(TSkipReason::SkippedSection, true, "Pending", 2);
  skipped << Row(TSkipReason::BalanceLine, true) << Row(TSkipReason::OutsideBalances, true);
  // MainCount is the 3 rows of the "Pending" section, the largest group; rows taken make
  // NothingTakenText empty.
  const TReadOutcome outcome = TReadOutcome::Of(12, true, true, skipped);
  EXPECT_EQ(outcome.Kind, K::Rows);
  EXPECT_EQ(outcome.LeftOut, 5);
  EXPECT_EQ(outcome.MainCount, 3);
  EXPECT_TRUE(outcome.NothingTakenText("a.pdf", false).isEmpty());
  EXPECT_TRUE(outcome.LeftOutText().startsWith(
      "5 rows that look like transactions were not taken: 3 rows left out as a section that "
      "lists no transactions of its own, opened by \"Pending\" on page 2."))
      << outcome.LeftOutText().toStdString();
  // No skipped rows give no left-out message.
  EXPECT_TRUE(TReadOutcome::Of(12, true, true, {}).LeftOutText().isEmpty());
}

}  // namespace
