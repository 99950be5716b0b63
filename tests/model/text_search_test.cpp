/*
 * Compares the hand-written case-insensitive helpers from text_search.h with QString's own
 * Qt::CaseInsensitive search and removal, for every pairing of kTexts and kNeedles. A third test
 * treats FoldedChars as a prefilter. Wherever the library finds a needle, the text's folded
 * characters must cover the needle's, so a failed Covers may only rule out real misses.
 */
#include <gtest/gtest.h>

#include "model/text_search.h"

namespace {

// Texts with mixed case, repeats, overlaps and characters beyond ASCII that fold to ASCII letters
// (KELVIN SIGN to "k", LONG S to "s") or from them (dotted and dotless I).
const char16_t* const kTexts[] = {
    u"",
    u"a",
    u"POS PURCHASE 12/05 SHELL OIL",
    u"pos purchase pos PURCHASE",
    u"Debit Card Purchase, AUT 0512 VISA DDA PUR AUT",
    u"aaaaa",
    u"PURCHA\u017FE at \u212AROGER",
    u"\u0130NTERAC \u0131nterac Interac",
    u"Stra\u00DFe STRASSE \u00FCberweisung",
    u"CARDCARD card c a r d",
    u"\U0001D400 ACH \U0001D401 DEBIT",
    u")))RECEIVED INWARD",
    u"kroger KROGER",
};

// The needles include an empty one, some that occur several times or overlap, some that fold
// across scripts, and one longer than any text, which can never be found.
const char16_t* const kNeedles[] = {
    u"",
    u"a",
    u"aa",
    u"\u212Aroger",
    u"PURCHASE",
    u"pos purchase",
    u"card",
    u"KROGER",
    u"interac",
    u"ACH DEBIT",
    u"DEBIT",
    u"strasse",
    u"\u00FCberweisung",
    u")))",
    u"AUT",
    u"at ",
    u"POS PURCHASE 12/05 SHELL OIL X",
};

TEST(TextSearchTest, FindsWhatTheLibrarysCaseInsensitiveSearchFinds) {
  for (const char16_t* t : kTexts) {
    const QString text = QString::fromUtf16(t);
    for (const char16_t* n : kNeedles) {
      const QString needle = QString::fromUtf16(n);
      // from runs up to one past the text's length, so searches that start at the end or beyond it
      // must give whatever the library gives there.
      for (qsizetype from = 0; from <= text.size() + 1; ++from)
        EXPECT_EQ(IndexOfNoCase(text, needle, from),
                  text.indexOf(needle, from, Qt::CaseInsensitive))
            << text.toStdString() << " / " << needle.toStdString() << " from " << from;
    }
  }
}

TEST(TextSearchTest, RemovesWhatTheLibrarysCaseInsensitiveRemovalRemoves) {
  for (const char16_t* t : kTexts) {
    for (const char16_t* n : kNeedles) {
      const QString needle = QString::fromUtf16(n);
      QString ours = QString::fromUtf16(t);
      QString library = ours;
      RemoveNoCase(ours, needle);
      // The library's removal is the reference, including what it does with an empty needle and
      // with repeated or overlapping matches.
      library.remove(needle, Qt::CaseInsensitive);
      EXPECT_EQ(ours, library) << library.toStdString() << " / " << needle.toStdString();
    }
  }
}

TEST(TextSearchTest, FoldedCharactersNeverRuleOutANeedleThatOccurs) {
  for (const char16_t* t : kTexts) {
    const QString text = QString::fromUtf16(t);
    for (const char16_t* n : kNeedles) {
      const QString needle = QString::fromUtf16(n);
      if (text.indexOf(needle, 0, Qt::CaseInsensitive) >= 0) {
        // Only the implication from "found" to "covers" is checked. Covers may still be true for a
        // needle that does not occur.
        EXPECT_TRUE(FoldedChars(text).Covers(FoldedChars(needle)))
            << text.toStdString() << " / " << needle.toStdString();
      }
    }
  }
  // And they do rule out: "KROGER" needs a "g" in any case.
  EXPECT_FALSE(FoldedChars(u"PURCHASE AT KRO").Covers(FoldedChars(u"kroger")));
}

}  // namespace
