#include "output/ofx_output.h"

#include <QCryptographicHash>
#include <QDate>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "model/balance_check.h"
#include "model/parsed_account.h"
#include "output/json_output.h"
#include "output/valid_text.h"

namespace {

// Quicken and QuickBooks keep NAME to 32 characters and cut longer ones themselves, at times in
// the middle of an entity.
constexpr qsizetype kNameLength = 32;
constexpr qsizetype kMemoLength = 255;
constexpr qsizetype kCheckNumLength = 12;
constexpr qsizetype kFitIdLength = 24;  // hex digits: 96 bits, within every importer's limit

// The bytes 0x80-0x9F of Windows-1252; 0 where the byte is unassigned.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// text in Windows-1252; what it cannot hold becomes '?', one for each character, counted.
QByteArray ToWindows1252(const QString& text, int& replaced) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.append(char(c));
      continue;
    }
    int byte = -1;
    for (int k = 0; k < 32 && byte < 0; ++k)
      if (kCp1252High[k] == c) byte = 0x80 + k;
    if (byte >= 0) {
      out.append(char(byte));
      continue;
    }
    // A pair of surrogates is one character.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    out.append('?');
    ++replaced;
  }
  return out;
}

// A value on one line with the three characters SGML and XML give meaning to written as
// entities: a line break ends an SGML value, a '<' starts a tag.
QString Escaped(QString text, qsizetype maxLength = -1) {
  ReplaceLoneSurrogates(text);
  for (QChar& c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
  text = text.simplified();
  // Cut before escaping, so no entity is cut in half; a surrogate pair stays whole.
  if (maxLength >= 0 && text.size() > maxLength) {
    qsizetype n = maxLength;
    if (text[n - 1].isHighSurrogate()) --n;
    text = text.left(n).trimmed();
  }
  text.replace(u'&', QLatin1String("&amp;"));
  text.replace(u'<', QLatin1String("&lt;"));
  text.replace(u'>', QLatin1String("&gt;"));
  return text;
}

QString DateText(TDateTime date) {
  const QString iso = TJsonOutput::IsoDate(date);
  return iso.isEmpty() ? QString() : QString(iso).remove(u'-');
}

// The text of a row as read, which no mapping or edit of the payee changes.
QString TextAsRead(const TParsedTransaction& t) {
  if (t.RawName().isEmpty() && t.RawMemo().isEmpty()) return t.Payee() + u'\n' + t.Memo();
  return t.RawName() + u'\n' + t.RawMemo();
}

// SGML leaves have no end tag; XML closes each element.
class TWriter {
 public:
  explicit TWriter(bool xml) : FXml(xml) {}
  void Open(const char* tag) { Line(u'<' + QLatin1String(tag) + u'>'); }
  void Close(const char* tag) { Line(QLatin1String("</") + QLatin1String(tag) + u'>'); }
  // An empty value is left out: an empty leaf is not valid SGML.
  void Leaf(const char* tag, const QString& value) {
    if (value.isEmpty()) return;
    QString line = u'<' + QLatin1String(tag) + u'>' + value;
    if (FXml) line += QLatin1String("</") + QLatin1String(tag) + u'>';
    Line(line);
  }
  void Line(const QString& line) { FText += line + QLatin1String("\r\n"); }
  QString& Text() { return FText; }

 private:
  bool FXml;
  QString FText;
};

struct TStatement {
  TOfxAccount Account;
  const TParsedAccount* Source = nullptr;
  QString Currency;
  QList<const TParsedTransaction*> Rows;
};

void WriteStatus(TWriter& w) {
  w.Open("STATUS");
  w.Leaf("CODE", QStringLiteral("0"));
  w.Leaf("SEVERITY", QStringLiteral("INFO"));
  w.Close("STATUS");
}

void WriteStatement(TWriter& w, const TStatement& s, int number) {
  const bool card = s.Account.IsCard();
  w.Open(card ? "CCSTMTTRNRS" : "STMTTRNRS");
  w.Leaf("TRNUID", QString::number(number));
  WriteStatus(w);
  w.Open(card ? "CCSTMTRS" : "STMTRS");
  w.Leaf("CURDEF", s.Currency);
  if (card) {
    w.Open("CCACCTFROM");
    w.Leaf("ACCTID", Escaped(s.Account.AccountId));
    w.Close("CCACCTFROM");
  } else {
    static const char* const kTypes[] = {"CHECKING", "SAVINGS", "CREDITLINE"};
    w.Open("BANKACCTFROM");
    w.Leaf("BANKID", Escaped(s.Account.BankId));
    w.Leaf("ACCTID", Escaped(s.Account.AccountId));
    w.Leaf("ACCTTYPE", QLatin1String(kTypes[s.Account.Kind]));
    w.Close("BANKACCTFROM");
  }

  TDateTime first = 0, last = 0;
  for (const TParsedTransaction* t : s.Rows) {
    if (t->Date() == 0) continue;
    if (first == 0 || t->Date() < first) first = t->Date();
    if (t->Date() > last) last = t->Date();
  }
  // The period the statement prints, widened to hold every row: an importer may pass over rows
  // dated outside it.
  const TDateTime lastRow = last;
  const bool ownPeriod =
      s.Source && s.Source->PeriodStart > 0 && s.Source->PeriodEnd >= s.Source->PeriodStart;
  const TDateTime periodStart = ownPeriod ? s.Source->PeriodStart : s.Account.PeriodStart;
  const TDateTime periodEnd = ownPeriod ? s.Source->PeriodEnd : s.Account.PeriodEnd;
  if (periodStart > 0 && periodEnd >= periodStart) {
    first = first == 0 ? periodStart : std::min(first, periodStart);
    last = std::max(last, periodEnd);
  }
  w.Open("BANKTRANLIST");
  w.Leaf("DTSTART", DateText(first));
  w.Leaf("DTEND", DateText(last));
  QHash<QString, int> seen;  // identical rows so far
  for (const TParsedTransaction* t : s.Rows) {
    const QString key = DateText(t->Date()) + u'\n' + QString::number(ToCents(t->Amount())) +
                        u'\n' + TextAsRead(*t);
    const int repeat = seen[key]++;
    const QString name = t->MappedPayee().isEmpty() ? t->Description() : t->MappedPayee();
    const QString escapedName = Escaped(name, kNameLength);
    const QString memo = Escaped(t->Memo(), kMemoLength);
    w.Open("STMTTRN");
    w.Leaf("TRNTYPE", TOfxOutput::TransactionType(*t));
    w.Leaf("DTPOSTED", DateText(t->Date()));
    w.Leaf("TRNAMT", TJsonOutput::DecimalText(t->Amount()));
    w.Leaf("FITID", TOfxOutput::FitId(s.Account.AccountId, *t, repeat));
    w.Leaf("CHECKNUM", Escaped(t->CheckNum(), kCheckNumLength));
    w.Leaf("NAME", escapedName);
    // A memo that only repeats the name says nothing more.
    if (memo != escapedName) w.Leaf("MEMO", memo);
    w.Close("STMTTRN");
  }
  w.Close("BANKTRANLIST");
  // A balance only where the statement states one: a made-up one would show in the register.
  if (s.Source && !s.Source->RawBalance.isEmpty()) {
    w.Open("LEDGERBAL");
    w.Leaf("BALAMT", TJsonOutput::DecimalText(s.Source->Balance));
    w.Leaf("DTASOF", DateText(s.Source->BalanceDate > 0 ? s.Source->BalanceDate : lastRow));
    w.Close("LEDGERBAL");
  } else if (s.Account.Closing) {
    w.Open("LEDGERBAL");
    w.Leaf("BALAMT", CentsText(*s.Account.Closing));
    w.Leaf("DTASOF", DateText(s.Account.ClosingDate > 0 ? s.Account.ClosingDate : lastRow));
    w.Close("LEDGERBAL");
  }
  w.Close(card ? "CCSTMTRS" : "STMTRS");
  w.Close(card ? "CCSTMTTRNRS" : "STMTTRNRS");
}

}  // namespace

void TOfxAccount::AddStatement(const TOfxAccount& more) {
  if (more.PeriodStart > 0) {
    PeriodStart = PeriodStart > 0 ? std::min(PeriodStart, more.PeriodStart) : more.PeriodStart;
    PeriodEnd = std::max(PeriodEnd, more.PeriodEnd);
  }
  if (more.Closing && (!Closing || more.ClosingDate > ClosingDate)) {
    Closing = more.Closing;
    ClosingDate = more.ClosingDate;
  }
}

TOfxAccount TOfxOutput::AccountOf(const TParsedTransaction& t) {
  TOfxAccount account;
  const TParsedAccount* a = t.Account();
  if (!a) return account;
  switch (a->AccountType) {
    case 2: account.Kind = TOfxAccount::CreditCard; break;
    case 7: account.Kind = TOfxAccount::CreditLine; break;
    case 8: account.Kind = TOfxAccount::Savings; break;
    default: break;
  }
  account.BankId = a->BankID;
  account.AccountId = a->GetAccountID();
  return account;
}

QString TOfxOutput::FitId(const QString& accountId, const TParsedTransaction& t, int repeat) {
  const QString key = accountId + u'\n' + DateText(t.Date()) + u'\n' +
                      QString::number(ToCents(t.Amount())) + u'\n' + TextAsRead(t) + u'\n' +
                      QString::number(repeat);
  return QString::fromLatin1(
      QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(kFitIdLength));
}

QString TOfxOutput::TransactionType(const TParsedTransaction& t) {
  // A type read from an OFX file is kept.
  static const QStringList kTypes{
      "CREDIT", "DEBIT",     "INT",         "DIV",       "FEE",  "SRVCHG", "DEP",
      "ATM",    "POS",       "XFER",        "CHECK",     "PAYMENT", "CASH", "DIRECTDEP",
      "DIRECTDEBIT", "REPEATPMT", "HOLD", "OTHER"};
  const QString read = t.TransType().trimmed().toUpper();
  if (kTypes.contains(read)) return read;
  if (!t.CheckNum().trimmed().isEmpty()) return QStringLiteral("CHECK");
  static const QRegularExpression kInterest(QStringLiteral(R"(\bINTEREST\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kFee(
      QStringLiteral(R"(\b(FEES?|SERVICE CHARGE|OVERDRAFT CHARGE)\b)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kDividend(QStringLiteral(R"(\bDIVIDENDS?\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
  const QString text = t.Description() + u' ' + t.Memo();
  if (kInterest.match(text).hasMatch()) return QStringLiteral("INT");
  if (kDividend.match(text).hasMatch()) return QStringLiteral("DIV");
  if (t.Amount() < 0 && kFee.match(text).hasMatch()) return QStringLiteral("FEE");
  return t.Amount() < 0 ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT");
}

TOfxDocument TOfxOutput::Document(const QList<TParsedTransaction*>& list,
                                  const TOfxOptions& options) {
  TOfxDocument result;
  // One statement per account: accounts of several inputs with the same ids are one.
  QList<TStatement> statements;
  QHash<QString, qsizetype> byKey;
  for (const TParsedTransaction* t : list) {
    TOfxAccount account = AccountOf(*t);
    if (options.Complete) options.Complete(*t, account);
    const QString key = QString::number(account.IsCard()) + u'\n' + account.BankId + u'\n' +
                        account.AccountId;
    qsizetype index = byKey.value(key, -1);
    if (index < 0) {
      index = statements.size();
      byKey.insert(key, index);
      QString currency = t->Currency().trimmed().toUpper();
      if (currency.isEmpty()) currency = options.Currency;
      statements.append({account, t->Account(), currency, {}});
      if (account.AccountId.isEmpty() || (!account.IsCard() && account.BankId.isEmpty()))
        result.Unnamed.append({t, account});
    } else {
      statements[index].Account.AddStatement(account);
    }
    statements[index].Rows.append(t);
  }
  if (!result.Unnamed.isEmpty()) return result;

  TWriter w(options.Xml);
  if (options.Xml) {
    w.Line(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"));
    w.Line(QStringLiteral("<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" "
                          "OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>"));
  } else {
    // Version 1.02 knows no UTF-8: its text is Windows-1252.
    for (const char* line : {"OFXHEADER:100", "DATA:OFXSGML", "VERSION:102", "SECURITY:NONE",
                             "ENCODING:USASCII", "CHARSET:1252", "COMPRESSION:NONE",
                             "OLDFILEUID:NONE", "NEWFILEUID:NONE", ""})
      w.Line(QLatin1String(line));
  }
  const QDateTime server =
      options.ServerTime.isValid() ? options.ServerTime : QDateTime::currentDateTimeUtc();
  w.Open("OFX");
  w.Open("SIGNONMSGSRSV1");
  w.Open("SONRS");
  WriteStatus(w);
  w.Leaf("DTSERVER", server.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")));
  w.Leaf("LANGUAGE", QStringLiteral("ENG"));
  if (!options.IntuBid.isEmpty()) {
    w.Open("FI");
    w.Leaf("ORG", QStringLiteral("Fennolix"));
    w.Leaf("FID", Escaped(options.IntuBid));
    w.Close("FI");
    w.Leaf("INTU.BID", Escaped(options.IntuBid));
  }
  w.Close("SONRS");
  w.Close("SIGNONMSGSRSV1");
  // The message sets stand in this order: bank, then card.
  for (const bool cards : {false, true}) {
    bool open = false;
    int number = 0;
    for (const TStatement& s : statements) {
      if (s.Account.IsCard() != cards) continue;
      if (!open) w.Open(cards ? "CREDITCARDMSGSRSV1" : "BANKMSGSRSV1");
      open = true;
      WriteStatement(w, s, ++number);
    }
    if (open) w.Close(cards ? "CREDITCARDMSGSRSV1" : "BANKMSGSRSV1");
  }
  w.Close("OFX");
  result.Bytes = options.Xml ? w.Text().toUtf8() : ToWindows1252(w.Text(), result.Replaced);
  return result;
}
