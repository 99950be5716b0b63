#pragma once

#include <QString>
#include <QStringList>

struct TReadContext;

// Clean-ups that turn a bank's transaction description into the names a user wants to see.

// A payee name from a description: card and point-of-sale boilerplate, reference and card
// numbers, dates and currency codes removed. Never empty for a non-empty description.
QString ExtractPayee(const QString& description);

// Bill-payment boilerplate, "^" and "#" removed, and a date in front or at the end dropped. The
// dates are read in context, which notes the order they prove.
QString CleanDescription(const QString& text, TReadContext& context);

// A row's description as a memo keeps it: the marks "^" and "#" removed and a date in front or
// at the end dropped, while the words that say what kind of booking it is ("Card Payment to",
// "Direct Debit to") stay; the payee drops them later.
QString CleanMemoText(const QString& text, TReadContext& context);

// The lines of a row's description that may name its payee, joined by blanks. Lines of another
// field are left out: a reference ("Ref:", "Referenz", "Réf.", "Rif."), a mandate, an account
// number, a line of only a long number, the rest of a line from such a label inside it
// ("Pure Gym Ltd Ref: 448120"); and so are a foreign amount or an exchange rate with the
// lines after it, as the conversion details close a row's text (words in front of the foreign
// amount on its line stay). Empty when no line is left out, or every line is: the whole memo
// then names the payee.
QString PayeeSourceText(const QStringList& lines);

// A check number without the marks statements print around it ("*", " T", "^", "<", ">", "|").
QString CleanCheckNumber(const QString& text);

// The check number named in a memo ("CHECK NO. 1234"), empty when none.
QString FindCheckNumber(const QString& text);

// The text without digits, "-", "/", ",", "." and blanks.
QString StripNumbers(const QString& text);
