#pragma once

#include <QString>

// Amount recognition for statement text: "1,234.56", "(12.00)", "100.00 CR", "5 OD", "€12,50".
// Debit markers, parentheses and trailing minus signs give negative values; a trailing "C" is a
// credit and stays positive. The locale's decimal separator decides the final conversion.

// Upper-cased text with currency marks and debit/credit markers stripped, debit markers turned
// into a minus sign.
QString NormalizeAmountText(const QString& text);

// Parses an amount. strict rejects any text with characters that are not part of a number once
// normalised; lenient skips leading and trailing junk ("Total: 12.00" gives 12). On failure value
// is 0 and the result false.
bool TryParseAmount(const QString& text, double& value, bool strict);

// Answers of the general path are kept per thread, keyed by text, strictness and the locale's
// decimal separator; this forgets them.
void ClearKeptAmounts();

// Strict test; an empty text is not an amount.
bool IsAmountText(const QString& text);

// Lenient value; 0 when the text is not an amount.
double AmountFromText(const QString& text);

// A balance as printed, in the account holder's view. "CR" marks a balance in the holder's
// favour and "DR" one overdrawn or owed, whatever the statement; an unmarked balance keeps its
// printed sign, negated where the statement prints what the holder owes (unmarkedOwed, a card).
double BalanceFromText(const QString& text, bool unmarkedOwed);
