/*
 * Reads QIF text in one pass. Run feeds the lines one at a time, and the text after a leading "^"
 * is fed again as a line of its own. ReadLine splits each line into tag and value. It then sends
 * the line, according to the section set by the last "!" header, to the reader of transactions,
 * account records, categories or securities. A transaction gathers fields until its "^"; Keep then
 * adds it to its account's running balance, notes the account's first statement entry and hands it
 * to the item or memorized callback. A category waits for its "^" or for the first line outside
 * the category section.
 */
#include "readers/qif_parser.h"

#include <QDate>
#include <QFileInfo>
#include <QSet>

#include <memory>

#include "model/amount_text.h"
#include "model/date_helper.h"
#include "model/log_line.h"
#include "model/parsed_account.h"
#include "model/read_context.h"
#include "model/security.h"
#include "readers/blank_trim.h"

namespace {

// Which reader the lines go to; kSkipped drops every line until the next header that changes the
// section.
enum class Section { kTransactions, kMemorized, kCategories, kSecurities, kAccount, kSkipped };

// Account type code of a QIF account type text; -1 when the text names none.
int QifAccountType(const QString& upper) {
  if (upper == u"BANK") return 1;
  if (upper == u"CCARD") return 2;
  if (upper == u"CASH") return 3;
  if (upper == u"INVST") return 4;
  if (upper == u"OTH A") return 5;
  if (upper == u"OTH L") return 6;
  return -1;
}

// Section of a "!Type:" value; any value not listed here, such as "BANK" or an unknown text, reads
// as transactions.
Section SectionOfType(const QString& upper) {
  if (upper == u"CAT") return Section::kCategories;
  if (upper == u"MEMORIZED") return Section::kMemorized;
  if (upper == u"SECURITY") return Section::kSecurities;
  for (const char* skipped : {"CLASS", "TAG", "PRICES", "BUDGET", "INVITEM", "TEMPLATE", "PAYEE"})
    if (upper == QLatin1String(skipped)) return Section::kSkipped;
  return Section::kTransactions;
}

// Today as a day count from 1899-12-30: 1900-01-01 gives 2. Used as the date of a record whose
// date text cannot be converted.
TDateTime Today() {
  return double(QDate::currentDate().toJulianDay() - QDate(1899, 12, 30).toJulianDay());
}

// A line split as TagValue, as views into the line (reading keeps no copies of its parts).
struct TLineView {
  QStringView Tag;
  QStringView SubTag;
  QStringView Value;
  QStringView FullValue;
};

// Trims the line and drops a leading quote, and a trailing one after it. "MNote: a" gives Tag "M",
// FullValue "Note: a", SubTag "Note" and Value "a". "!Type:Bank" gives Tag "!", SubTag "Type" and
// Value "Bank". On any other tag the value is never split at ":".
TLineView SplitLine(QStringView line) {
  TLineView tv;
  QStringView s = TrimBlanks(line);
  if (s.startsWith(u'"')) {
    s = s.mid(1);
    if (s.endsWith(u'"')) s.chop(1);
  }
  if (s.isEmpty()) return tv;
  const QChar first = s[0].toUpper();
  // A bare "K" or "X" keeps a one-letter tag.
  const qsizetype tagLength = (first == u'K' || first == u'X') && s.size() >= 2 ? 2 : 1;
  tv.Tag = s.left(tagLength);
  tv.FullValue = s.mid(tagLength);
  tv.Value = tv.FullValue;
  if (first == u'M' || first == u'!') {
    const qsizetype colon = tv.FullValue.indexOf(u':');
    if (colon >= 0) {
      tv.SubTag = TrimBlanks(tv.FullValue.left(colon));
      tv.Value = TrimBlanks(tv.FullValue.mid(colon + 1));
    }
  }
  return tv;
}

// Packs two UTF-16 units into one number, the first in the high 16 bits, so that switch cases can
// name two-letter tags. Code(u'K', u'C') is 0x004B0043, and a single letter keeps its own value,
// so Code(u'D') == u'D'.
constexpr char32_t Code(char16_t a, char16_t b = 0) {
  return b ? (char32_t(a) << 16) | b : a;
}

// ASCII letters are upper-cased by subtraction and other ASCII is kept as it is; only the rest
// goes through QChar::toUpper.
char16_t UpperLetter(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'a' && u <= u'z') return u - 32;
  return u < 0x80 ? u : c.toUpper().unicode();
}

// The tag upper-cased as one number: one letter, or two for "K" and "X" lines; 0 when empty.
char32_t TagCode(QStringView tag) {
  if (tag.isEmpty()) return 0;
  if (tag.size() == 1) return UpperLetter(tag[0]);
  return Code(UpperLetter(tag[0]), UpperLetter(tag[1]));
}

// Reads one QIF text; the state of one call.
class TQIFReader {
 public:
  TQIFReader(const QString& fileName, TReadContext& context, const TLoadCallback& load,
             const TImportItemCallback& item, const TImportCategoryItemCallback& category,
             const TImportMemorizedItemCallback& memorized, const QString& currency,
             QList<TStatedStatement>* statements)
      : FFileName(QFileInfo(fileName).fileName()),
        FContext(context),
        FLoad(load),
        FItem(item),
        FCategoryCallback(category),
        FMemorizedCallback(memorized),
        FCurrency(currency),
        FStatedOut(statements) {}

  int Run(const TTextLines& lines) {
    if (FLoad) FLoad(0, 0);
    const qsizetype n = lines.size();
    qsizetype next = 0;
    // The rest of a "^" line that carried more text, read as the next line. A view into the text,
    // so that a line of many "^" is not copied once per mark.
    QStringView inserted;
    bool hasInserted = false;
    static const QString kEnd = QStringLiteral("^");
    // The loop goes on while a split "^" remainder or an unread line is left, so text after the
    // last line's "^" is still read.
    while (hasInserted || next < n) {
      // A false from the load callback stops reading; Finish still runs, so the record read so far
      // is kept.
      if (FLoad && !FLoad(1, FKept)) break;
      if (!hasInserted) FLine = int(next) + 1;  // the rest of a "^" line stays on its line
      QStringView line = TrimBlanks(hasInserted ? inserted : lines[next++]);
      hasInserted = false;
      // "^D1/2/03" is read as "^" and then "D1/2/03"; "^^" gives two record ends, one after the
      // other.
      if (line.startsWith(u'^') && line.size() > 1) {
        inserted = line.mid(1);
        hasInserted = true;
        line = kEnd;
      }
      // A blank line after a record already marked touched ends that record when the next line is
      // a "C" line. That "C" line then starts the next record.
      if (line.isEmpty() && FTransaction && FTransaction->Touched()) {
        const bool more = hasInserted || next < n;
        if (more && TagCode(SplitLine(hasInserted ? inserted : lines[next]).Tag) == Code(u'C'))
          line = kEnd;
      }
      ReadLine(line);
    }
    Finish();
    if (FLoad) FLoad(2, FKept);
    return FHandedOver;
  }

 private:
  // A "!" header the reader knows switches the section and is not passed on. Any other line first
  // hands over a pending category unless the category section is current.
  void ReadLine(QStringView line) {
    const TLineView tv = SplitLine(line);
    const char32_t tag = TagCode(tv.Tag);
    if (tag == Code(u'!') && ReadHeader(tv.SubTag.toString().toUpper(), tv.Value.toString()))
      return;
    if (FSection != Section::kCategories) HandOverCategory();
    switch (FSection) {
      case Section::kTransactions:
      case Section::kMemorized:
        ReadTransactionLine(tag, tv);
        break;
      case Section::kAccount:
        ReadAccountLine(tag, tv);
        break;
      case Section::kCategories:
        ReadCategoryLine(tag, tv);
        break;
      case Section::kSecurities:
        ReadSecurityLine(tag, tv);
        break;
      case Section::kSkipped:
        break;
    }
  }

  // True when the header was interpreted; others fall through to the current section.
  bool ReadHeader(const QString& subTag, const QString& value) {
    const QString upper = value.toUpper();
    if ((subTag == u"OPTION" || subTag == u"CLEAR") && upper == u"AUTOSWITCH") {
      EnterSection(Section::kSkipped);
      return true;
    }
    if (subTag.isEmpty() && upper == u"ACCOUNT") {
      FinishAccount();
      FAccount = NewAccount(FFileName);
      EnterSection(Section::kAccount);
      return true;
    }
    if (subTag == u"TYPE") {
      const Section section = SectionOfType(upper);
      EnterSection(section);
      if (section == Section::kTransactions) {
        if (!FAccount) FAccount = NewAccount(FFileName);
        // Only an account without a type yet takes the "!Type" text, so type and name read from an
        // "!Account" record are kept. A type text outside QifAccountType leaves the type at 0, so
        // a later "!Type" still overwrites the raw type and name.
        if (FAccount->AccountType == 0) {
          FAccount->AccountRawType = value;
          const int type = QifAccountType(upper);
          if (type >= 0) FAccount->AccountType = quint8(type);
          FAccount->AccountName = value;
        }
      }
      return true;
    }
    return false;
  }

  void EnterSection(Section section) {
    FSection = section;
    if (section != Section::kCategories) HandOverCategory();
  }

  TParsedAccount* NewAccount(const QString& fileName) {
    auto* account = new TParsedAccount(fileName);
    account->Currency = FCurrency;
    return account;
  }

  // A further account record closes the previous account. Its transactions keep the running
  // balances they got when kept: recomputing them forward from the account's balance, which by
  // now is the final total, would start every account but the last at its end.
  void FinishAccount() {
    if (!FAccount) return;
    if (!FAccount->HasTransactions()) delete FAccount;
    FAccount = nullptr;
  }

  // The account is created on first use; in the memorized section its name marks it as internal.
  void ReadTransactionLine(char32_t tag, const TLineView& tv) {
    if (!FAccount)
      FAccount = NewAccount(FSection == Section::kMemorized ? QStringLiteral("Memorized(Internal)")
                                                            : FFileName);
    if (tag == Code(u'^')) {
      if (FTransaction) FTransaction->Origin().LastLine = FLine;
      EndRecord();
      return;
    }
    // The first field after a "^" opens a record and forgets the split part of the previous one.
    if (!FTransaction) {
      FTransaction = new TParsedTransaction(FAccount);
      FTransaction->Origin().FirstLine = FLine;
      FPart = nullptr;
    }
    TParsedTransaction* t = FTransaction;
    t->Origin().LastLine = FLine;
    const QString value = tv.Value.toString();
    switch (tag) {
      case Code(u'X', u'A'):
        t->SetAddress2(TrimBlanks(t->Address2() + u' ' + value).toString());
        break;
      case Code(u'K', u'C'):
        t->SetTransType(QStringLiteral("Check transaction"));
        break;
      case Code(u'K', u'D'):
        t->SetTransType(QStringLiteral("Deposit transaction"));
        break;
      case Code(u'K', u'P'):
        t->SetTransType(QStringLiteral("Payment transaction"));
        break;
      case Code(u'K', u'I'):
        t->SetTransType(QStringLiteral("Investment transaction"));
        break;
      case Code(u'K', u'E'):
        t->SetTransType(QStringLiteral("Electronic payee transaction"));
        break;
      // Spaces are removed first, so "1/ 2/03" reads as "1/2/03"; the format found is noted in the
      // context.
      case u'D': {
        t->SetRawDate(value);
        QString compact = value;
        compact.remove(u' ');
        TDateTime date = 0;
        if (TDateHelper::ConvertDate(compact, date, FContext.PreferredDateFormat, 0, FContext))
          t->SetDate(date);
        else
          t->SetDate(Today());
        break;
      }
      // The whole text after "M" is used, so a memo containing ":" is not cut.
      case u'M': {
        const QString memo = tv.FullValue.toString();
        t->SetRawMemo(memo);
        t->SetMemo(memo);
        break;
      }
      case u'P':
        t->SetRawName(value);
        t->SetPayee(value);
        break;
      case u'N':
        // In an account of type 4 (INVST) the "N" field is the investment action, not a check
        // number.
        if (t->AccountType() == 4) {
          t->SetInvestmentAction(value);
          t->SetRawInvestmentAction(value);
        } else {
          t->SetCheckNum(value);
        }
        break;
      case u'U':
        // "U" sets the amount only while none is set, so a "T" line reads its own value whether it
        // comes before or after.
        if (t->Amount() != 0) break;
        [[fallthrough]];
      case u'T': {
        const double v = AmountFromText(value);
        // "-12.50" gives 12.5 out and 0 in; "0" gives 0 out and 0 in.
        if (v <= 0) {
          t->SetAmountOut(v < 0 ? -v : 0.0);  // never a negative zero
          t->SetAmountIn(0);
        } else {
          t->SetAmountIn(v);
          t->SetAmountOut(0);
        }
        break;
      }
      case u'A':
        t->SetAddress(TrimBlanks(t->Address() + u' ' + value).toString());
        break;
      case u'L':
        t->SetRawCategory(value);
        break;
      case u'C':
        t->SetCleared(value);
        break;
      case u'F':
        t->SetReimbursed(value);
        break;
      case u'Y':
        t->SetSecurityName(value);
        break;
      case u'I':
        t->SetPrice(AmountFromText(value));
        break;
      case u'Q':
        t->SetQuantity(AmountFromText(value));
        break;
      case u'O':
        t->SetCommission(AmountFromText(value));
        break;
      case u'S':
        // A part is started when none is open or the open part has a category already. Thus "S",
        // "E" and "$" lines fill one part, and the next "S" opens another.
        if (!FPart || FPart->HasCategory()) StartSplitPart();
        FPart->SetRawCategory(value);
        t->SetTouched();
        break;
      case u'E':
        if (!FPart || FPart->HasMemo()) StartSplitPart();
        FPart->SetRawMemo(value);
        FPart->SetMemo(value);
        break;
      case u'$': {
        const double v = AmountFromText(value);
        // Without a part, the first non-zero "$" becomes the amount and each later one becomes the
        // transferred amount.
        if (FPart)
          FPart->SetSplitAmount(v);
        else if (t->Amount() != 0)
          t->SetAmountTransferred(v);
        else
          t->SetAmount(v);
        break;
      }
      default:
        break;
    }
  }

  // The part copies the date, raw date and payee read so far; fields read after the "S" line do
  // not reach it.
  void StartSplitPart() {
    TParsedTransaction* t = FTransaction;
    auto* part = new TParsedTransaction(t->Account());
    part->SetDate(t->Date());
    part->SetRawDate(t->RawDate());
    part->SetPayee(t->Payee());
    t->AddSplitTransaction(part);  // marks the parent and the part
    FPart = part;
  }

  // "^": the record is kept when something was read into it.
  void EndRecord() {
    if (FTransaction) {
      if (FTransaction->Touched())
        Keep(FTransaction);
      else
        delete FTransaction;
    }
    FTransaction = nullptr;
    FPart = nullptr;
  }

  // Rows are numbered from 1 in the order records are kept, memorized ones included.
  void Keep(TParsedTransaction* t) {
    t->PopulateSecurityByName();
    ++FKept;
    t->SetRow(FKept);
    // A split whose parts all have zero amounts is turned back into a plain transaction.
    if (t->SplitParent()) {
      bool anyAmount = false;
      for (const TParsedTransaction* part : t->Split())
        if (part->SplitAmount() != 0) anyAmount = true;
      // Parts without amounts say nothing a plain transaction would not; they stay bound to the
      // account.
      if (!anyAmount) {
        t->SetSplitParent(false);
        t->Split().clear();
      }
    }
    // With a balance of 100 before, a record with 0 in and 25 out leaves 75 on the account and on
    // the record.
    if (!t->SplitPart() && t->Account()) {
      TParsedAccount* a = t->Account();
      a->Balance += t->AmountIn() - t->AmountOut();
      t->SetBalance(a->Balance);
      if (FSection != Section::kMemorized) NoteStated(*t);
    }
    // The handed-over count grows only when the matching callback exists; without it the record is
    // still counted as kept.
    if (FSection == Section::kMemorized) {
      if (FMemorizedCallback) {
        FMemorizedCallback(t);
        ++FHandedOver;
      }
    } else if (FItem) {
      FItem(t);
      ++FHandedOver;
    }
  }

  // The first record of an account opens its statement; Quicken writes the balance the account
  // was opened with as a record with the payee "Opening Balance".
  void NoteStated(const TParsedTransaction& t) {
    if (!FStatedOut || FStatedAccounts.contains(t.Account())) return;
    FStatedAccounts.insert(t.Account());
    TStatedStatement s;
    s.Account = QStringLiteral("qif/") + t.Account()->AccountName;
    // Trimmed and compared without case, so " opening balance" also sets the opening amount.
    if (t.RawName().trimmed().compare(QLatin1String("Opening Balance"), Qt::CaseInsensitive) == 0)
      s.Opening = ToCents(t.Amount());
    FStatedOut->append(s);
  }

  // The "^" of an account record skips the lines that follow until a header such as "!Type"
  // selects a section.
  void ReadAccountLine(char32_t tag, const TLineView& tv) {
    if (!FAccount) FAccount = NewAccount(FFileName);
    if (tag == Code(u'N')) {
      FAccount->AccountName = tv.Value.toString();
    } else if (tag == Code(u'T')) {
      FAccount->AccountRawType = tv.Value.toString();
      const int type = QifAccountType(FAccount->AccountRawType.toUpper());
      if (type >= 0) FAccount->AccountType = quint8(type);
    } else if (tag == Code(u'^')) {
      FSection = Section::kSkipped;
    }
  }

  // Each record's first line creates the category and numbers it from 1; a "^" with nothing before
  // it hands over an empty category.
  void ReadCategoryLine(char32_t tag, const TLineView& tv) {
    if (!FCategory) {
      FCategory = std::make_unique<TParsedCategory>();
      FCategory->Row = ++FCategoryCount;
    }
    TParsedCategory& c = *FCategory;
    switch (tag) {
      case u'^':
        HandOverCategory();
        break;
      case u'N':
        c.Name = tv.Value.toString();
        break;
      case u'D':
        c.Description = tv.Value.toString();
        break;
      case u'I':
        c.CategoryType = QStringLiteral("I");
        break;
      case u'E':
        c.CategoryType = QStringLiteral("E");
        break;
      case u'B':
        c.Budget = AmountFromText(tv.Value.toString());
        break;
      case u'T':
        c.Tax = true;
        break;
      case u'R':
        c.TaxSchedule = tv.Value.toString();
        break;
      default:
        break;
    }
  }

  // The category callback takes ownership of the category; without the callback the category is
  // destroyed.
  void HandOverCategory() {
    if (!FCategory) return;
    if (FCategoryCallback)
      FCategoryCallback(FCategory.release());
    else
      FCategory.reset();
  }

  void ReadSecurityLine(char32_t tag, const TLineView& tv) {
    switch (tag) {
      case u'N':
        FSecName = tv.Value.toString();
        break;
      case u'S':
        FSecTicker = tv.Value.toString();
        break;
      case u'T':
        FSecType = tv.Value.toString();
        break;
      case u'^':
        // A security is registered only when both its name and its ticker are set. Every "^"
        // clears the fields, so one security's values never reach the next.
        if (!FSecName.isEmpty() && !FSecTicker.isEmpty())
          RegisterSecurityByNameAndType(FSecName, FSecTicker, FSecType);
        FSecName.clear();
        FSecTicker.clear();
        FSecType.clear();
        break;
      default:
        break;
    }
  }

  // After the last line, or a stop.
  void Finish() {
    HandOverCategory();
    EndRecord();
    if (FAccount && !FAccount->HasTransactions()) delete FAccount;
    FAccount = nullptr;
    FX_LOG(QStringLiteral("QIF: %1 transactions kept").arg(FKept));
  }

  const QString FFileName;
  TReadContext& FContext;
  // The callbacks are held by reference: they must outlive the reader, as they do within
  // ParseStrings.
  const TLoadCallback& FLoad;
  const TImportItemCallback& FItem;
  const TImportCategoryItemCallback& FCategoryCallback;
  const TImportMemorizedItemCallback& FMemorizedCallback;
  const QString FCurrency;
  QList<TStatedStatement>* const FStatedOut;
  // Accounts that received a record; each stays alive, and so unique, once it has one.
  QSet<const TParsedAccount*> FStatedAccounts;

  Section FSection = Section::kTransactions;
  TParsedAccount* FAccount = nullptr;
  TParsedTransaction* FTransaction = nullptr;  // owned until kept or destroyed
  TParsedTransaction* FPart = nullptr;         // bound to the account, listed in FTransaction
  std::unique_ptr<TParsedCategory> FCategory;
  int FCategoryCount = 0;
  // FKept counts every record kept and FHandedOver only those given to a callback; Run returns
  // FHandedOver.
  int FKept = 0;
  int FHandedOver = 0;
  int FLine = 0;  // 1-based number of the line being read
  QString FSecName, FSecTicker, FSecType;
};

}  // namespace

// Copies the views into strings, so the result outlives the line it was split from.
TagValue TQIFParser::SplitQIFLine(const QString& line) {
  const TLineView v = SplitLine(line);
  return {v.Tag.toString(), v.SubTag.toString(), v.Value.toString(), v.FullValue.toString()};
}

int TQIFParser::ParseStrings(const TTextLines& lines, const QString& fileName,
                             TReadContext& context, const TLoadCallback& loadCallback,
                             const TImportItemCallback& itemCallback,
                             const TImportCategoryItemCallback& categoryCallback,
                             const TImportMemorizedItemCallback& memorizedCallback,
                             const QString& dateFormat, const QString& currency,
                             QList<TStatedStatement>* statements) {
  // An empty format keeps the preferred order and forgets any order confirmed before.
  context.SetPreferredDateFormat(dateFormat.isEmpty() ? context.PreferredDateFormat : dateFormat);
  // A fresh reader for each call, so only the context and the security registry carry anything
  // over to the next call.
  TQIFReader reader(fileName, context, loadCallback, itemCallback, categoryCallback,
                    memorizedCallback, currency, statements);
  return reader.Run(lines);
}
