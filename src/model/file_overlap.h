#pragma once

#include <QList>

class TParsedTransaction;

// Statements loaded together often overlap (last month's and this month's, or a download beside
// the printed statement), and the shared transactions would be booked twice. A transaction of a
// later file is a copy of one of an earlier file when
// - both carry the reader's unique id (an OFX FITID): the ids are equal;
// - otherwise: the same day, the same amount to the cent and the same description, compared on
//   letters and digits only, ignoring case; a description that the other begins with counts as
//   the same, as downloads cut long descriptions short;
// and, in both cases, neither names an account number that differs from the other's (a masked
// number matches on its last four digits; a statement that names none matches any).
// Each earlier transaction takes at most one copy from each later file, so a later file that
// holds a transaction more often than the earlier ones keeps the surplus; repeats inside one file
// are never copies (two equal coffees on one day are two coffees).
//
// transactions: every loaded transaction in load order; fileOf: the number of the file each
// came from, the same size and ascending. Returns, for each transaction, the position of the
// earlier transaction it repeats (never itself a copy), or -1.
QList<qsizetype> FindEarlierCopies(const QList<TParsedTransaction*>& transactions,
                                   const QList<int>& fileOf);
