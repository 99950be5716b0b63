#pragma once

#include <QString>

struct TReadContext;

// A word read by text recognition where a date or an amount may stand, with the usual confusions
// mended (O and o for 0, l, I and | for 1, S and s for 5, B for 8, a "/" read as "1" or "7"
// between two-digit groups) when the mended text then reads as a date or an amount. Any other word,
// and a word that reads as one already, comes back as it was. Dates are read in context.
QString MendOcrNumber(const QString& word, TReadContext& context);
