#include "readers/ofx_parser.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/amount_text.h"
#include "model/locale_info.h"
#include "model/log_line.h"
#include "model/parsed_account.h"
#include "model/security.h"
#include "readers/blank_trim.h"

namespace {

// Fields collected while a transaction record is open.
enum Field : int {
  kTrnType,
  kDtPosted,
  kDtUser,
  kDtSettle,
  kDtTrade,
  kAmount,
  kFitId,
  kName,
  kMemo,
  kCheckNum,
  kRefNum,
  kCurRate,
  kCurSym,
  kUniqueId,
  kUniqueIdType,
  kUnits,
  kUnitPrice,
  kCommission,
  kFees,
  kMarkup,
  kOptSellType,
  kOptBuyType,
  kFieldCount,
  kNoField = -1
};

enum class Tag : unsigned char {
  kOther,
  kInvestmentStart,  // a tag naming an investment action
  kInvestmentEnd,
  kSecList,
  kSecListEnd,
  kSecInfo,
  kSecInfoEnd,
  kSecName,
  kTicker,
  kUniqueId,  // both a security-list tag and a transaction field
  kUniqueIdType,
  kStmtRs,
  kCcStmtRs,
  kInvStmtRs,
  kBankTranList,
  kStatementEnd,
  kAcctId,
  kBankId,
  kAcctType,
  kCurDef,
  kBalAmt,
  kCcAcctTo,
  kCcAcctToEnd,
  kLedgerBal,
  kLedgerBalLeave,  // <AVAILBAL> and </LEDGERBAL>
  kStmtTrn,
  kStmtTrnEnd,
  kDtAsOf,
  kDtStart,
  kDtEnd,
};

struct TTagInfo {
  Tag tag = Tag::kOther;
  int field = kNoField;
};

using TTagTable = std::unordered_map<std::string, TTagInfo>;

const TTagTable& KnownTags() {
  static const TTagTable table = [] {
    TTagTable t;
    auto add = [&t](const char* name, Tag tag, int field = kNoField) { t[name] = {tag, field}; };
    add("<SECLIST>", Tag::kSecList);
    add("</SECLIST>", Tag::kSecListEnd);
    add("<SECINFO>", Tag::kSecInfo);
    add("</SECINFO>", Tag::kSecInfoEnd);
    add("<SECNAME>", Tag::kSecName);
    add("<TICKER>", Tag::kTicker);
    add("<UNIQUEID>", Tag::kUniqueId, kUniqueId);
    add("<UNIQUEIDTYPE>", Tag::kUniqueIdType, kUniqueIdType);
    add("<STMTRS>", Tag::kStmtRs);
    add("<CCSTMTRS>", Tag::kCcStmtRs);
    add("<INVSTMTRS>", Tag::kInvStmtRs);
    add("<BANKTRANLIST>", Tag::kBankTranList);
    add("</STMTRS>", Tag::kStatementEnd);
    add("</CCSTMTRS>", Tag::kStatementEnd);
    add("</INVSTMTRS>", Tag::kStatementEnd);
    add("<ACCTID>", Tag::kAcctId);
    add("<BANKID>", Tag::kBankId);
    add("<ACCTTYPE>", Tag::kAcctType);
    add("<CURDEF>", Tag::kCurDef);
    add("<BALAMT>", Tag::kBalAmt);
    add("<CCACCTTO>", Tag::kCcAcctTo);
    add("</CCACCTTO>", Tag::kCcAcctToEnd);
    add("<LEDGERBAL>", Tag::kLedgerBal);
    add("<AVAILBAL>", Tag::kLedgerBalLeave);
    add("</LEDGERBAL>", Tag::kLedgerBalLeave);
    add("<DTASOF>", Tag::kDtAsOf);
    add("<DTSTART>", Tag::kDtStart);
    add("<DTEND>", Tag::kDtEnd);
    add("<STMTTRN>", Tag::kStmtTrn);
    add("</STMTTRN>", Tag::kStmtTrnEnd);
    add("<TRNTYPE>", Tag::kOther, kTrnType);
    add("<DTPOSTED>", Tag::kOther, kDtPosted);
    add("<DTUSER>", Tag::kOther, kDtUser);
    add("<DTSETTLE>", Tag::kOther, kDtSettle);
    add("<DTTRADE>", Tag::kOther, kDtTrade);
    add("<TRNAMT>", Tag::kOther, kAmount);
    add("<TOTAL>", Tag::kOther, kAmount);
    add("<FITID>", Tag::kOther, kFitId);
    add("<NAME>", Tag::kOther, kName);
    add("<MEMO>", Tag::kOther, kMemo);
    add("<CHECKNUM>", Tag::kOther, kCheckNum);
    add("<REFNUM>", Tag::kOther, kRefNum);
    add("<CURRATE>", Tag::kOther, kCurRate);
    add("<CURSYM>", Tag::kOther, kCurSym);
    add("<UNITS>", Tag::kOther, kUnits);
    add("<UNITPRICE>", Tag::kOther, kUnitPrice);
    add("<COMMISSION>", Tag::kOther, kCommission);
    add("<FEES>", Tag::kOther, kFees);
    add("<MARKUP>", Tag::kOther, kMarkup);
    add("<OPTSELLTYPE>", Tag::kOther, kOptSellType);
    add("<OPTBUYTYPE>", Tag::kOther, kOptBuyType);
    return t;
  }();
  return table;
}

// A tag whose name occurs in this text opens (or, as a closing tag, ends) an investment record.
constexpr std::string_view kInvestmentActions =
    "BUYDEBT,BUYMF,BUYOPT,BUYOTHER,BUYSTOCK,CLOSUREOPT,INCOME,INVEXPENSE,JRNLFUND,JRNLSEC,"
    "MARGININTEREST,REINVEST,RETOFCAP,SELLDEBT,SELLMF,SELLOPT,SELLOTHER,SELLSTOCK,SPLIT,TRANSFER";

// Classifies a tag the known table does not name: an investment action or nothing.
TTagInfo ClassifyOther(const std::string& key) {
  std::string_view name(key);
  const bool closing = name.starts_with("</");
  name.remove_prefix(closing ? 2 : 1);
  if (name.ends_with('>')) name.remove_suffix(1);
  // The empty name is a substring of anything, yet "<>" names no action.
  if (name.empty() || kInvestmentActions.find(name) == std::string_view::npos) return {};
  return {closing ? Tag::kInvestmentEnd : Tag::kInvestmentStart, kNoField};
}

// Names take the entity in any case, memos only as "&amp;".
QString ReplaceAmpEntity(QString text, Qt::CaseSensitivity cs) {
  if (!text.contains(u'&')) return text;  // spares the search for most values
  return text.replace(QLatin1String("&amp;"), QLatin1String("&"), cs);
}

// A name cannot hold a bare '<' (it would start a tag), so one the payee's name holds is
// written "&lt;", and '>' alike. "&amp;" goes last: "&amp;lt;" is the text "&lt;".
QString ReplaceNameEntities(QString text) {
  if (!text.contains(u'&')) return text;
  text.replace(QLatin1String("&lt;"), QLatin1String("<"), Qt::CaseInsensitive);
  text.replace(QLatin1String("&gt;"), QLatin1String(">"), Qt::CaseInsensitive);
  return ReplaceAmpEntity(std::move(text), Qt::CaseInsensitive);
}

QString FileNameWithoutFolder(const QString& fileName) {
  return QFileInfo(fileName).fileName();
}

// Reads one OFX text; the state of the interpretation lives here for the length of one call.
class TOFXReader {
 public:
  TOFXReader(const QString& fileName, const TLoadCallback& loadCallback,
             const TImportItemCallback& itemCallback, QList<TStatedStatement>* statements,
             QString* problem)
      : FFileName(FileNameWithoutFolder(fileName)),
        FLoad(loadCallback),
        FItem(itemCallback),
        FStatedOut(statements),
        FProblem(problem),
        FKnown(KnownTags()) {}

  ~TOFXReader() {
    // Accounts are handed over by their transactions; those of a rejected text go with them.
    if (FTooDeep) qDeleteAll(FAccounts);
  }

  int Run(const TTextLines& lines) {
    if (FLoad) FLoad(0, 0);
    Read(lines);
    if (FTooDeep) {
      FX_LOG(QStringLiteral("OFX: nested deeper than %1 levels, nothing read")
                 .arg(TOFXParser::kMaxNesting));
      if (FProblem)
        *FProblem = QStringLiteral(
                        "This file holds elements nested deeper than %1 levels: it is "
                        "not an OFX statement, and nothing was read from it.")
                        .arg(TOFXParser::kMaxNesting);
      if (FLoad) FLoad(2, 0);
      return 0;
    }
    HandOver();
    // A file cut off in transfer or by a disk still reads up to the cut; that it is not the whole
    // statement must be said, or the rows read would pass for all of it.
    if (FMarkerFound && !FEndSeen && FProblem && FProblem->isEmpty())
      *FProblem = QStringLiteral(
                      "%1 ends before its statement does, as if it were cut off: the %2 "
                      "transactions before the cut were read, any after it are missing.")
                      .arg(FFileName)
                      .arg(FCreated);
    if (FStatedOut) {
      for (TStatedStatement& s : FStated) {
        // Without an account number the statement cannot be told from another account's.
        if (s.Account.section(u'/', 2).isEmpty()) s.Account.clear();
        FStatedOut->append(std::move(s));
      }
    }
    if (FLoad) FLoad(2, FCreated);
    return FCreated;
  }

 private:
  // Reads the text from the marker on ("<OFX>" in any case, as the file's kind was told), each
  // line trimmed and the lines joined without a separator, tag by tag. Only the part not read yet
  // is held (FText from FStart on), however large the file; the tags and values are those of the
  // whole joined text.
  void Read(const TTextLines& lines) {
    qsizetype first = -1;
    qsizetype markerEnd = 0;
    for (const char* marker : {"<OFX>", "<OFC>"}) {
      for (qsizetype i = 0; i < lines.size() && first < 0; ++i) {
        const qsizetype p = lines[i].indexOf(QLatin1String(marker), 0, Qt::CaseInsensitive);
        if (p >= 0) {
          first = i;
          markerEnd = p + 5;
        }
      }
      if (first >= 0) break;
    }
    if (first < 0) return;
    FMarkerFound = true;
    for (qsizetype i = first; i < lines.size(); ++i) {
      const QStringView piece = TrimBlanks(i == first ? lines[i].mid(markerEnd) : lines[i]);
      FLineStarts.push_back({FErased + qsizetype(FText.size()), int(i) + 1});
      FText.append(piece.utf16(), size_t(piece.size()));
      if (!ReadTags(false)) return;
    }
    ReadTags(true);
  }

  // Interprets every tag of FText whose value is complete: a value runs to the next "<", so
  // before the end of the text (atEnd) the last tag waits for more. False when the load callback
  // stopped the reading.
  bool ReadTags(bool atEnd) {
    const char16_t* s = FText.data();
    const qsizetype n = qsizetype(FText.size());
    for (;;) {
      if (FTagStart < 0) {
        while (FScan < n && s[FScan] != u'<') ++FScan;
        if (FScan == n) break;
        FTagStart = FScan++;
      }
      if (FTagEnd < 0) {
        while (FScan < n && s[FScan] != u'>') ++FScan;
        if (FScan == n) break;
        FTagEnd = ++FScan;
      }
      // The value runs to the next "<" that opens no character-data section: such a section
      // belongs to the value, whatever markup characters it holds.
      bool waiting = false;
      for (;;) {
        while (FScan < n && s[FScan] != u'<') ++FScan;
        if (FScan == n) break;
        // Nearly every "<" opens a tag: its next character tells at once.
        if (FScan + 1 < n && s[FScan + 1] != u'!') break;
        const qsizetype sectionEnd = CDataEnd(s, FScan, n, atEnd);
        if (sectionEnd == kNoCData) break;
        if (sectionEnd == kCDataIncomplete) {
          waiting = true;
          break;
        }
        FScan = sectionEnd;
        FValueHasCData = true;
      }
      if (FScan == n || waiting) break;
      if (FLoad && !FLoad(1, FCreated)) return false;
      InterpretAt(FTagStart, FTagEnd, FScan);
      if (FTooDeep) return false;
      FStart = FScan;
      FTagStart = FTagEnd = -1;
    }
    if (!atEnd) {
      // What was read is dropped once it is at least half of the text held.
      if (FStart > 0 && FStart * 2 >= n) {
        FErased += FStart;
        while (FLineStarts.size() > 1 && FLineStarts[1].first <= FErased) FLineStarts.pop_front();
        FText.erase(0, size_t(FStart));
        FScan -= FStart;
        if (FTagStart >= 0) FTagStart -= FStart;
        if (FTagEnd >= 0) FTagEnd -= FStart;
        FStart = 0;
      }
      return true;
    }
    // The end of the text: text without a tag is passed over, an unclosed tag runs to the end,
    // the last value ends there.
    if (FStart >= n) return true;
    if (FLoad && !FLoad(1, FCreated)) return false;
    if (FTagStart >= 0) InterpretAt(FTagStart, FTagEnd >= 0 ? FTagEnd : n, n);
    return true;
  }

  // The tag at [tagStart, tagEnd) of FText with the value that follows it up to valueEnd.
  // The 1-based file line that holds position at of FText.
  int LineAt(qsizetype at) const {
    const qsizetype whole = FErased + at;
    auto it = std::upper_bound(
        FLineStarts.begin(), FLineStarts.end(), whole,
        [](qsizetype v, const std::pair<qsizetype, int>& start) { return v < start.first; });
    return it == FLineStarts.begin() ? 0 : std::prev(it)->second;
  }

  void InterpretAt(qsizetype tagStart, qsizetype tagEnd, qsizetype valueEnd) {
    FTagAt = tagStart;
    const char16_t* s = FText.data();
    qsizetype vs = tagEnd;
    qsizetype ve = valueEnd;
    while (vs < ve && IsBlankChar(s[vs])) ++vs;
    while (ve > vs && IsBlankChar(s[ve - 1])) --ve;
    QStringView value(s + vs, ve - vs);
    if (FValueHasCData) {
      FCDataValue = UnwrapCData(value);
      value = TrimBlanks(QStringView(FCDataValue));
    }
    const QStringView tag(s + tagStart, tagEnd - tagStart);
    if (!Nest(tag, !value.isEmpty())) {
      FTooDeep = true;
      return;
    }
    Interpret(Classify(tag), value);
    FValueHasCData = false;
  }

  // Follows how deep the elements nest; false once deeper than kMaxNesting. The SGML form
  // closes no leaf and the reader takes unbalanced text, so the open elements are counted as
  // markup allows: a tag followed by a value is a leaf and opens nothing; an end tag closes the
  // innermost open element of its name, with those opened inside it and left open; an element
  // that meets its own name again after it holds content was left open (no OFX aggregate holds
  // one of its own name) and ends there. "<A><A><A>" thus nests, a list of records that lack
  // their end tags does not.
  bool Nest(QStringView tag, bool hasValue) {
    if (tag.size() < 2 || tag[1] == u'?' || tag[1] == u'!') return true;
    const bool closing = tag[1] == u'/';
    if (!closing && (hasValue || tag.endsWith(u"/>"))) {  // "<X/>" is empty and opens nothing
      if (FDepth > 0) FOpen[size_t(FDepth - 1)].HasContent = true;
      return true;
    }
    QStringView name = tag.mid(closing ? 2 : 1);
    if (name.endsWith(u'>')) name.chop(1);
    for (qsizetype i = 0; i < name.size(); ++i) {
      if (IsBlankChar(name[i])) {  // attributes of the XML form
        name.truncate(i);
        break;
      }
    }
    const auto openAt = [this, name](bool needContent) -> qsizetype {
      bool content = false;
      for (qsizetype i = FDepth - 1; i >= 0; --i) {
        content = content || FOpen[size_t(i)].HasContent;
        if (QStringView(FOpen[size_t(i)].Name).compare(name, Qt::CaseInsensitive) == 0)
          return !needContent || content ? i : -1;
      }
      return -1;
    };
    if (closing) {
      if (name.compare(u"OFX", Qt::CaseInsensitive) == 0 ||
          name.compare(u"OFC", Qt::CaseInsensitive) == 0)
        FEndSeen = true;
      const qsizetype at = openAt(false);
      if (at >= 0) FDepth = at;
      if (FDepth > 0) FOpen[size_t(FDepth - 1)].HasContent = true;
      return true;
    }
    if (const qsizetype at = openAt(true); at >= 0) FDepth = at;
    if (FDepth == TOFXParser::kMaxNesting) return false;
    if (size_t(FDepth) == FOpen.size()) FOpen.emplace_back();
    TOpenElement& open = FOpen[size_t(FDepth++)];
    open.Name.assign(name.utf16(), size_t(name.size()));  // keeps the string's room
    open.HasContent = false;
    return true;
  }

  static constexpr QStringView kCDataOpen = u"<![CDATA[";
  static constexpr QStringView kCDataClose = u"]]>";
  static constexpr qsizetype kNoCData = -1;
  static constexpr qsizetype kCDataIncomplete = -2;

  // Where the character-data section opening at s[from] ("<") ends (one past its "]]>"; the end
  // of the text for an unclosed one at the end), kNoCData when none opens there, and
  // kCDataIncomplete when the text held so far cannot tell.
  static qsizetype CDataEnd(const char16_t* s, qsizetype from, qsizetype n, bool atEnd) {
    const QStringView rest(s + from, n - from);
    const qsizetype held = std::min(rest.size(), kCDataOpen.size());
    if (rest.first(held) != kCDataOpen.first(held)) return kNoCData;
    if (held < kCDataOpen.size()) return atEnd ? kNoCData : kCDataIncomplete;
    const qsizetype close = rest.indexOf(kCDataClose, kCDataOpen.size());
    if (close >= 0) return from + close + kCDataClose.size();
    return atEnd ? n : kCDataIncomplete;
  }

  // The value with each section's markers dropped and its text kept as written.
  static QString UnwrapCData(QStringView value) {
    QString text;
    text.reserve(value.size());
    for (;;) {
      const qsizetype open = value.indexOf(kCDataOpen);
      if (open < 0) break;
      text += value.first(open);
      value = value.mid(open + kCDataOpen.size());
      const qsizetype close = value.indexOf(kCDataClose);
      text += close < 0 ? value : value.first(close);
      value = close < 0 ? QStringView() : value.mid(close + kCDataClose.size());
    }
    text += value;
    return text;
  }

  TTagInfo Classify(QStringView tag) {
    // No tag of interest is longer than the list of investment actions with its brackets.
    if (tag.size() > qsizetype(kInvestmentActions.size()) + 3) return {};
    FKey.clear();
    for (QChar c : tag) {
      const char16_t u = c.unicode();
      if (u >= 0x80) return {};  // no tag of interest has other letters
      FKey.push_back(static_cast<char>(u >= u'a' && u <= u'z' ? u - 32 : u));
    }
    if (auto it = FKnown.find(FKey); it != FKnown.end()) return it->second;
    if (auto it = FOther.find(FKey); it != FOther.end()) return it->second;
    const TTagInfo info = ClassifyOther(FKey);
    // Bounded so that a file made of endless distinct tags cannot grow the cache without end.
    if (FOther.size() < 4096) FOther.emplace(FKey, info);
    return info;
  }

  void Interpret(const TTagInfo& info, QStringView value) {
    // Security list.
    switch (info.tag) {
      case Tag::kSecList:
        FInSecList = true;
        ClearSecurity();
        break;
      case Tag::kSecInfoEnd:
        RegisterSecurity();
        break;
      case Tag::kSecListEnd:
        RegisterSecurity();
        FInSecList = false;
        break;
      default:
        break;
    }
    if (FInSecList) {
      switch (info.tag) {
        case Tag::kUniqueId:
          FSecId = value.toString();
          break;
        case Tag::kUniqueIdType:
          FSecIdType = value.toString();
          break;
        case Tag::kSecName:
          FSecName = value.toString();
          break;
        case Tag::kTicker:
          FSecTicker = value.toString();
          break;
        default:
          break;
      }
    }

    // Statement start and end.
    int startType = 0;
    const char* startRawType = nullptr;
    switch (info.tag) {
      case Tag::kStmtRs:
        startType = 1;
        startRawType = "CHECKING";
        break;
      case Tag::kCcStmtRs:
        startType = 2;
        startRawType = "CREDITCARD";
        break;
      case Tag::kInvStmtRs:
        startType = 4;
        startRawType = "INVESTMENT";
        break;
      case Tag::kBankTranList:
        if (!FInStatement) {
          startType = 1;
          startRawType = "CHECKING";
        }
        break;
      default:
        break;
    }
    if (startRawType) {
      // An open statement ends first; the tag then opens the next one.
      if (FInStatement) EndStatement();
      StartStatement(startType, QLatin1String(startRawType));
      return;
    }
    // An end tag goes on to the test below, so that a statement that held nothing is dropped
    // at once.
    if (info.tag == Tag::kStatementEnd) EndStatement();

    if (!FInStatement) {
      if (FCurrent && !FCurrent->HasTransactions()) DestroyCurrent();
      return;
    }

    // Account tags.
    switch (info.tag) {
      case Tag::kAcctId:
        if (FInTransferTarget) {
          TransferTargetAccount(value.toString());
        } else {
          CurrentAccount()->AccountID = value.toString();
          SetStatedAccountPart(2, value);
        }
        break;
      case Tag::kBankId:
        CurrentAccount()->BankID = value.toString();
        if (!FInTransferTarget) SetStatedAccountPart(1, value);
        break;
      case Tag::kAcctType: {
        TParsedAccount* a = CurrentAccount();
        a->AccountName.clear();
        a->AccountRawType = value.toString();
        a->AccountType = quint8(TParsedAccount::GetAccountType(a->AccountRawType));
        break;
      }
      case Tag::kCurDef:
        CurrentAccount()->Currency = value.toString();
        break;
      case Tag::kBalAmt:
        if (FInLedgerBalance) {
          QString raw = value.toString();
          const QChar dec = CurrentLocaleInfo().DecimalSeparator();
          if (dec != u'.') {
            const qsizetype dot = raw.indexOf(u'.');
            if (dot >= 0) raw[dot] = dec;
          }
          CurrentAccount()->RawBalance = raw;
          double amount = 0;
          if (TStatedStatement* s = Stated(); s && TryParseAmount(value.toString(), amount, true))
            s->Closing = ToCents(amount);
        }
        break;
      case Tag::kDtAsOf:
        if (TStatedStatement* s = Stated(); s && FInLedgerBalance)
          s->ClosingDay = DayOf(TOFXParser::OFXStrToDate(value.toString()));
        break;
      case Tag::kDtStart:
      case Tag::kDtEnd:
        if (TStatedStatement* s = Stated(); s && !FInRecord && !FInLedgerBalance)
          (info.tag == Tag::kDtStart ? s->FirstDay : s->LastDay) =
              DayOf(TOFXParser::OFXStrToDate(value.toString()));
        break;
      case Tag::kCcAcctTo:
        FInTransferTarget = true;
        break;
      case Tag::kCcAcctToEnd:
        FInTransferTarget = false;
        break;
      case Tag::kLedgerBal:
        FInLedgerBalance = true;
        break;
      case Tag::kLedgerBalLeave:
        FInLedgerBalance = false;
        break;
      default:
        break;
    }

    // Record start and end.
    switch (info.tag) {
      case Tag::kStmtTrn:
      case Tag::kInvestmentStart:
        if (FInRecord) FinishRecord();  // its end tag was missing
        OpenRecord(info.tag == Tag::kInvestmentStart ? ActionName() : QString(), LineAt(FTagAt));
        return;
      case Tag::kStmtTrnEnd:
      case Tag::kInvestmentEnd:
        FRecordLastLine = LineAt(FTagAt);
        if (FInRecord) FinishRecord();
        return;
      default:
        break;
    }

    if (FInRecord && info.field != kNoField) {
      FRecordLastLine = LineAt(FTagAt);
      QString text = value.toString();
      // Character data holds no entities: its "&amp;" is what the bank wrote.
      if (info.field == kName && !FValueHasCData) text = ReplaceNameEntities(std::move(text));
      if (info.field == kMemo && !FValueHasCData)
        text = ReplaceAmpEntity(std::move(text), Qt::CaseSensitive);
      FFields[info.field] = std::move(text);
    }
  }

  // The upper-cased name of the tag in FKey, without its angle brackets.
  QString ActionName() const {
    std::string_view name(FKey);
    name.remove_prefix(1);
    if (name.ends_with('>')) name.remove_suffix(1);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
  }

  void ClearSecurity() {
    FSecId.clear();
    FSecIdType.clear();
    FSecName.clear();
    FSecTicker.clear();
  }

  void RegisterSecurity() {
    if (!FSecId.isEmpty()) RegisterSecurityByTypeAndID(FSecId, FSecIdType, FSecName, FSecTicker);
    ClearSecurity();
  }

  TParsedAccount* NewAccount() {
    auto* account = new TParsedAccount(FFileName);
    FAccounts.push_back(account);
    return account;
  }

  TParsedAccount* CurrentAccount() {
    if (!FCurrent) FCurrent = NewAccount();
    return FCurrent;
  }

  void DestroyCurrent() {
    for (auto it = FAccounts.rbegin(); it != FAccounts.rend(); ++it) {
      if (*it == FCurrent) {
        *it = nullptr;
        break;
      }
    }
    delete FCurrent;
    FCurrent = nullptr;
  }

  // The statement being read, when statements are asked for.
  TStatedStatement* Stated() { return FStatedOut && !FStated.empty() ? &FStated.back() : nullptr; }

  // The account of the statement being read is "kind/bank/number".
  void SetStatedAccountPart(int part, QStringView value) {
    TStatedStatement* s = Stated();
    if (!s) return;
    QStringList parts = s->Account.split(u'/');
    parts[part] = value.toString().remove(u'/');
    s->Account = parts.join(u'/');
  }

  void StartStatement(int type, const QString& rawType) {
    if (FStatedOut) {
      FStated.emplace_back();
      FStated.back().Account = QString::number(type) + QStringLiteral("//");
    }
    FCurrent = NewAccount();
    FCurrent->AccountType = quint8(type);
    FCurrent->AccountRawType = rawType;
    FInStatement = true;
    FInLedgerBalance = false;
  }

  void EndStatement() {
    if (FInStatement && FInRecord) FinishRecord();  // its end tag was missing
    FInStatement = false;
    FInLedgerBalance = false;
    FInTransferTarget = false;
  }

  // An account number inside a transfer target names a sub-account of the statement's account;
  // a different one opens a further account that receives the records from here on.
  void TransferTargetAccount(const QString& id) {
    TParsedAccount* a = CurrentAccount();
    if (a->SubAccountID.isEmpty()) {
      a->SubAccountID = id;
      return;
    }
    if (a->SubAccountID == id) return;
    TParsedAccount* sub = NewAccount();
    sub->AccountID = a->AccountID;
    sub->AccountName = a->AccountName;
    sub->AccountRawType = a->AccountRawType;
    sub->AccountType = a->AccountType;
    sub->Currency = a->Currency;
    sub->BankID = a->BankID;
    sub->SubAccountID = id;
    FCurrent = sub;
  }

  void OpenRecord(const QString& action, int line) {
    FRecordLine = FRecordLastLine = line;
    for (QString& f : FFields) f.clear();
    FAction = action;
    FInRecord = true;
  }

  void FinishRecord() {
    const QString* dateText = nullptr;
    for (int f : {kDtPosted, kDtUser, kDtSettle, kDtTrade}) {
      if (!FFields[f].isEmpty()) {
        dateText = &FFields[f];
        break;
      }
    }
    const TDateTime date = dateText ? TOFXParser::OFXStrToDate(*dateText) : 0;
    // A record without a date that reads and without an amount is no transaction: made of it,
    // a row dated 30 December 1899 for 0.00 would stand among the statement's.
    if (date == 0 && FFields[kAmount].isEmpty()) {
      for (QString& f : FFields) f.clear();
      FAction.clear();
      FInRecord = false;
      return;
    }
    auto* t = new TParsedTransaction();
    t->Origin().FirstLine = FRecordLine;
    t->Origin().LastLine = FRecordLastLine;
    if (dateText) t->SetDate(date);
    auto dateOr = [&](int f) {
      return FFields[f].isEmpty() ? t->Date() : TOFXParser::OFXStrToDate(FFields[f]);
    };
    t->SetInitiatedDate(dateOr(kDtUser));
    t->SetSettleDate(dateOr(kDtSettle));
    t->SetTradeDate(dateOr(kDtTrade));

    auto has = [this](int f) { return !FFields[f].isEmpty(); };
    auto amount = [this](int f) { return AmountFromText(FFields[f]); };
    if (has(kOptSellType)) t->SetOptionSellType(FFields[kOptSellType]);
    if (has(kOptBuyType)) t->SetOptionBuyType(FFields[kOptBuyType]);
    if (has(kAmount)) t->SetAmount(amount(kAmount));
    if (has(kCurSym)) t->SetCurrency(FFields[kCurSym]);
    if (has(kCurRate)) {
      const double rate = amount(kCurRate);
      if (rate > 0) t->SetRate(rate);
    }
    if (has(kMemo)) {
      t->SetRawMemo(FFields[kMemo]);
      t->SetMemo(FFields[kMemo]);
    }
    if (has(kName)) {
      t->SetRawName(FFields[kName]);
      t->SetPayee(FFields[kName]);
    }
    if (has(kCheckNum)) t->SetCheckNum(FFields[kCheckNum]);
    if (has(kRefNum)) t->SetReference2(FFields[kRefNum]);
    if (has(kFitId)) t->SetReference(FFields[kFitId]);
    if (!FAction.isEmpty()) t->SetInvestmentAction(FAction);
    if (has(kTrnType)) t->SetTransType(FFields[kTrnType]);
    if (has(kUniqueId)) {
      t->SetSecurityID(FFields[kUniqueId]);
      t->SetSecurityType(FFields[kUniqueIdType]);
    }
    if (has(kUnitPrice)) t->SetPrice(amount(kUnitPrice));
    if (has(kCommission)) t->SetCommission(amount(kCommission));
    if (has(kUnits)) t->SetQuantity(amount(kUnits));
    if (has(kFees)) t->SetFees(amount(kFees));
    if (has(kMarkup)) t->SetMarkup(amount(kMarkup));

    ++FCreated;
    t->SetRow(FCreated);
    CurrentAccount()->AddTransaction(t);
    if (TStatedStatement* s = Stated()) s->Rows.append({ToCents(t->Amount()), DayOf(t->Date())});

    for (QString& f : FFields) f.clear();
    FAction.clear();
    FInRecord = false;
  }

  void HandOver() {
    for (TParsedAccount* account : FAccounts) {
      if (!account) continue;
      const QList<TParsedTransaction*> list = account->Transactions();
      if (list.size() < 2) {
        account->ApplyBalance(false, false);
      } else {
        // Whichever order the file lists them in, the most recent carries the ledger balance.
        const bool newestFirst = list.first()->Date() > list.last()->Date();
        account->ApplyBalance(newestFirst, newestFirst);
      }
      account->PopulateSecurities();
      for (qsizetype i = 0; i < list.size(); ++i) {
        list[i]->EnhanceMemo();
        if (FItem) FItem(list[i]);
        if (FLoad && !FLoad(1, int(i))) break;
      }
    }
    if (FCurrent && !FCurrent->HasTransactions()) DestroyCurrent();
    FX_LOG(
        QStringLiteral("OFX: %1 transactions in %2 accounts").arg(FCreated).arg(FAccounts.size()));
  }

  const QString FFileName;
  const TLoadCallback& FLoad;
  const TImportItemCallback& FItem;
  QList<TStatedStatement>* const FStatedOut;
  QString* const FProblem;
  std::vector<TStatedStatement> FStated;  // in the order the file lists them
  const TTagTable& FKnown;
  TTagTable FOther;
  std::string FKey;
  std::u16string FText;      // the joined text not read yet, from FStart on
  qsizetype FStart = 0;      // where the next tag is looked for
  qsizetype FTagStart = -1;  // the "<" of the tag being read, once found
  qsizetype FTagEnd = -1;    // one past its ">", once found
  qsizetype FScan = 0;       // how far the text has been searched
  QString FCDataValue;         // the value being interpreted, when it held character data
  bool FValueHasCData = false;  // the value being read holds a character-data section
  // Where each line held starts in the joined text (counting what was dropped), and its number.
  std::deque<std::pair<qsizetype, int>> FLineStarts;
  qsizetype FErased = 0;    // how much of the joined text was dropped before FText
  qsizetype FTagAt = 0;     // the "<" of the tag being interpreted, in FText
  int FRecordLine = 0;      // the line of the record's start tag
  int FRecordLastLine = 0;  // the line of its last field or end tag read so far

  bool FInStatement = false;
  bool FInRecord = false;
  bool FInLedgerBalance = false;
  bool FInTransferTarget = false;
  bool FInSecList = false;
  TParsedAccount* FCurrent = nullptr;
  std::vector<TParsedAccount*> FAccounts;  // creation order; null once destroyed
  QString FFields[kFieldCount];
  QString FAction;
  QString FSecId, FSecIdType, FSecName, FSecTicker;
  int FCreated = 0;

  struct TOpenElement {
    std::u16string Name;
    bool HasContent = false;  // a value, or an element that ended inside it
  };
  std::vector<TOpenElement> FOpen;  // the open elements, from the outermost; FDepth of them
  qsizetype FDepth = 0;
  bool FTooDeep = false;
  bool FMarkerFound = false;  // the text holds "<OFX>" (or "<OFC>")
  bool FEndSeen = false;      // and its end tag
};

// Digits at [from, from + count) of s as a number; 0 when missing or not a number.
int NumberAt(QStringView s, qsizetype from, qsizetype count) {
  if (from >= s.size()) return 0;
  const QStringView part = s.mid(from, count);
  int v = 0;
  for (QChar c : part) {
    const char16_t u = c.unicode();
    if (u < u'0' || u > u'9') {
      // Not plain digits (a sign, a blank): the general conversion decides.
      bool ok = false;
      v = part.toInt(&ok);
      return ok ? v : 0;
    }
    v = v * 10 + (u - u'0');
  }
  return v;
}

}  // namespace

int TOFXParser::ParseStrings(const TTextLines& lines, const QString& fileName,
                             const TLoadCallback& loadCallback,
                             const TImportItemCallback& itemCallback,
                             QList<TStatedStatement>* statements, QString* problem) {
  TOFXReader reader(fileName, loadCallback, itemCallback, statements, problem);
  return reader.Run(lines);
}

TDateTime TOFXParser::OFXStrToDate(const QString& text) {
  QStringView s(text);
  const qsizetype bracket = s.indexOf(u'[');
  if (bracket >= 0) s = s.left(bracket);
  int msec = 0;
  const qsizetype dot = s.indexOf(u'.');
  if (dot >= 0) {
    const QStringView fraction = s.mid(dot + 1);
    const bool digitsOnly =
        !fraction.isEmpty() && std::all_of(fraction.begin(), fraction.end(), [](QChar c) {
          return c.unicode() >= u'0' && c.unicode() <= u'9';
        });
    if (digitsOnly && CurrentLocaleInfo().DecimalSeparator() == u'.') {
      // The usual ".XXX": the first three digits are the milliseconds, truncated.
      for (qsizetype i = 0; i < 3; ++i)
        msec = msec * 10 + (i < fraction.size() ? fraction[i].unicode() - u'0' : 0);
    } else {
      // Otherwise the fraction is read as seconds in the locale's number format.
      double seconds = 0;
      if (TryLocaleStrToFloat(s.mid(dot).toString(), seconds))
        msec = seconds >= 0 && seconds < 1e6 ? int(seconds * 1000) : -1;
    }
    s = s.left(dot);
  }
  const int year = NumberAt(s, 0, 4);
  const int month = NumberAt(s, 4, 2);
  const int day = NumberAt(s, 6, 2);
  const int hour = NumberAt(s, 8, 2);
  const int minute = NumberAt(s, 10, 2);
  const int second = NumberAt(s, 12, 2);
  if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) return 0;
  if (!QTime::isValid(hour, minute, second, msec)) return 0;
  constexpr qint64 kDay0 = 2415019;  // 30 December 1899 as a Julian day
  const qint64 days = QDate(year, month, day).toJulianDay() - kDay0;
  const double dayFraction =
      (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / 86400000.0;
  return double(days) + (days >= 0 ? dayFraction : -dayFraction);
}
