#include "model/file_overlap.h"

#include <QHash>

#include <cmath>

#include "model/parsed_transaction.h"

namespace {

// Letters and digits in upper case, each run of anything else one blank: "Corner Coffee #12"
// and "CORNER COFFEE 12" read the same.
QString Folded(const QString& text) {
  QString out;
  out.reserve(text.size());
  bool gap = false;
  for (const QChar c : text) {
    if (c.isLetterOrNumber()) {
      if (gap && !out.isEmpty()) out += u' ';
      out += c.toUpper();
      gap = false;
    } else {
      gap = true;
    }
  }
  return out;
}

// Statements disagree about which field holds the description (a PDF prints one text, an OFX
// file splits it into name and memo), so both are read as one.
QString DescriptionKey(const TParsedTransaction& t) {
  return Folded(t.RawName() + u' ' + t.RawMemo());
}

bool SameDescription(const QString& a, const QString& b) {
  if (a.size() == b.size()) return a == b;
  const QString& shorter = a.size() < b.size() ? a : b;
  const QString& longer = a.size() < b.size() ? b : a;
  return !shorter.isEmpty() && longer.startsWith(shorter);
}

QString AccountKey(const TParsedTransaction& t) {
  QString key;
  for (const QChar c : t.AccountID())
    if (c.isLetterOrNumber()) key += c.toUpper();
  return key;
}

QString LastDigits(const QString& key, qsizetype count) {
  qsizetype start = key.size();
  while (start > 0 && key[start - 1].isDigit()) --start;
  return key.size() - start >= count ? key.right(count) : QString();
}

bool SameAccount(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty() || a == b) return true;
  // "XXXX1234" in one download, the full number in another.
  const QString tail = LastDigits(a, 4);
  return !tail.isEmpty() && tail == LastDigits(b, 4);
}

struct TKey {
  qint64 Day;
  qint64 Cents;
  bool operator==(const TKey&) const = default;
};

size_t qHash(const TKey& k, size_t seed = 0) { return qHashMulti(seed, k.Day, k.Cents); }

struct TOriginal {
  qsizetype Position;
  QString Id;
  QString Account;
  QString Description;
  int UsedBy = -1;  // the later file that took it as the original of a copy
};

}  // namespace

QList<qsizetype> FindEarlierCopies(const QList<TParsedTransaction*>& transactions,
                                   const QList<int>& fileOf) {
  QList<qsizetype> copyOf(transactions.size(), -1);
  QList<TOriginal> originals;
  QHash<QString, QList<qsizetype>> byId;     // into originals
  QHash<TKey, QList<qsizetype>> byContent;  // into originals
  // The originals of the file being read join the pool only when the file ends: repeats inside
  // one file are not copies.
  QList<TOriginal> pending;
  int file = fileOf.value(0);

  const auto flush = [&] {
    for (TOriginal& o : pending) {
      const qsizetype index = originals.size();
      const TParsedTransaction& t = *transactions[o.Position];
      if (!o.Id.isEmpty()) byId[o.Id].append(index);
      if (t.Date() != 0)
        byContent[{qint64(std::floor(t.Date())), std::llround(t.Amount() * 100)}].append(index);
      originals.append(std::move(o));
    }
    pending.clear();
  };

  for (qsizetype i = 0; i < transactions.size(); ++i) {
    if (fileOf.value(i) != file) {
      flush();
      file = fileOf.value(i);
    }
    const TParsedTransaction& t = *transactions[i];
    TOriginal self{i, t.Reference(), AccountKey(t), DescriptionKey(t)};

    const auto take = [&](const QList<qsizetype>& candidates, auto&& matches) {
      for (qsizetype c : candidates) {
        TOriginal& o = originals[c];
        if (o.UsedBy == file || !SameAccount(o.Account, self.Account) || !matches(o)) continue;
        o.UsedBy = file;
        copyOf[i] = o.Position;
        return true;
      }
      return false;
    };

    bool found = false;
    if (!self.Id.isEmpty())
      found = take(byId.value(self.Id), [](const TOriginal&) { return true; });
    if (!found && t.Date() != 0) {
      const TKey key{qint64(std::floor(t.Date())), std::llround(t.Amount() * 100)};
      // Two transactions that both carry ids and differ in them are two transactions, however
      // alike they look.
      found = take(byContent.value(key), [&self](const TOriginal& o) {
        return (o.Id.isEmpty() || self.Id.isEmpty()) &&
               SameDescription(o.Description, self.Description);
      });
    }
    if (!found) pending.append(std::move(self));
  }
  return copyOf;
}
