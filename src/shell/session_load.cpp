// The load pipeline of the session: from a file name to transactions in memory.
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

#include "model/date_helper.h"
#include "model/locale_info.h"
#include "model/parsed_account.h"
#include "pdf/ocr/ocr_page_reader.h"
#include "pdf/statement/statement_parser.h"
#include "readers/input_kind.h"
#include "readers/ofx_parser.h"
#include "readers/qif_parser.h"
#include "readers/text_file_lines.h"
#include "shell/file_names.h"
#include "shell/session.h"

namespace {

qint64 MonotonicMs() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock.elapsed();
}

QString NoTransactionsMessage(const QString& fileName) {
  return QStringLiteral("No transactions were found in %1: the file holds no statement rows "
                        "this program reads.")
      .arg(PrintableName(QFileInfo(fileName).fileName()));
}

}  // namespace

void TSession::OpenInputFile(const QString& fileName) {
  FLoadStopped = false;
  const QFileInfo info(fileName);
  // Said as such: a PDF library takes an empty file for a damaged or even a locked one.
  if (info.isFile() && info.size() == 0) {
    FHost->ShowMessage(QStringLiteral("%1 is empty: there is nothing in it to read.")
                           .arg(PrintableName(info.fileName())));
  } else if (info.isFile()) {
    switch (InputKindOfFile(fileName)) {
      case TInputKind::Pdf:
        ParsePDFFile(fileName, true);
        break;
      case TInputKind::Ofx:
      case TInputKind::Qif:
        LoadFile(fileName);
        break;
      case TInputKind::None:
        break;
    }
  }
  FillPayeeCategoryMapping(FTransactions, FMapping);
  ResetRows([this] {
    RebuildRows();
    MergeAccounts();
  });
}

void TSession::DropTransactionsFrom(qsizetype count) {
  // Not yet in the rows: the rows are rebuilt only after a load.
  while (FTransactions.size() > count) delete FTransactions.takeLast();
}

void TSession::LoadFile(const QString& fileName) {
  if (!QFileInfo(fileName).isFile())
    FHost->ShowMessage(
        QStringLiteral("Please rename the file, so it does not have accented characters."));
  FLoadStopped = false;
  FLastTick = -1;  // each file reports from its start
  // The reader decodes byte-order marks and falls back to 8-bit text; an unreadable file loads
  // nothing.
  TTextLines lines;
  QString problem;
  if (!ReadTextFile(fileName, lines, &problem)) {
    if (!problem.isEmpty()) FHost->ShowMessage(problem);
    return;
  }
  FRawText = lines.Text();  // shares the text's buffer
  BeginFile(fileName);
  const qsizetype before = FTransactions.size();
  QList<TStatedStatement> stated;
  ParseInterchangeStrings(
      lines, fileName, ReadContext, QString(), QString(), nullptr, nullptr,
      [this](TParsedTransaction* t) { AddTransactionCallback(t); },
      [this](int mode, int progress) { return LoadingProgress(mode, progress); }, &stated,
      &problem);
  if (!problem.isEmpty()) FHost->ShowMessage(problem);
  // A stopped file is left out whole: a part of a statement converted would pass for all of it.
  if (FLoadStopped) {
    DropTransactionsFrom(before);
    return;
  }
  FExplanations.append({fileName,
                        {},
                        {FTransactions.cbegin() + before, FTransactions.cend()},
                        CheckStated(stated, FStated),
                        true});
  // A file that loads nothing must not look like a statement with nothing to convert in it.
  if (FTransactions.size() == before && problem.isEmpty())
    FHost->ShowMessage(NoTransactionsMessage(fileName));
  // Only the closing balances serve later files.
  for (TStatedStatement& s : stated) s.Rows.clear();
  FStated += stated;
  // The reader proved another date order than the one it started from: every date loaded so far,
  // from this file and earlier ones, is read again in the proven order.
  if (ReadContext.RescanNeeded()) {
    ReadContext.ConfirmedAsPreferred();
    for (TParsedTransaction* t : FTransactions) {
      TDateTime date = 0;
      // A date that has no day in its year converts to 0; the reader's date is kept then.
      if (!TDateHelper::ConvertDate(t->RawDate(), date, 0, ReadContext) || date == 0) continue;
      // The initiated date was filled from the first reading; it follows the corrected one.
      if (t->InitiatedDate() == t->Date()) t->SetInitiatedDate(date);
      t->SetDate(date);
    }
  }
}

int TSession::ParseInterchangeStrings(const TTextLines& lines, const QString& fileName,
                                      TReadContext& context, const QString& dateFormat,
                                      const QString& currency,
                                      const TImportMemorizedItemCallback& memorizedCallback,
                                      const TImportCategoryItemCallback& categoryCallback,
                                      const TImportItemCallback& itemCallback,
                                      const TLoadCallback& progressCallback,
                                      QList<TStatedStatement>* statements, QString* problem) {
  // The headers and declarations that tell the format stand in the first lines.
  constexpr qsizetype kHeadChars = 4096;
  const QString& text = lines.Text();
  switch (InputKindOf(QStringView(text).first(std::min(text.size(), kHeadChars)), fileName)) {
    case TInputKind::Ofx:
      return TOFXParser::ParseStrings(lines, fileName, progressCallback, itemCallback, statements,
                                      problem);
    case TInputKind::Qif:
      return TQIFParser::ParseStrings(lines, fileName, context, progressCallback, itemCallback,
                                      categoryCallback, memorizedCallback, dateFormat, currency,
                                      statements);
    case TInputKind::Pdf:
    case TInputKind::None:
      break;
  }
  return 0;
}

bool TSession::LoadingProgress(int /*mode*/, int /*progress*/) {
  if (FLoadStopped) return false;
  const qint64 now = MonotonicMs();
  if (FLastTick < 0 || now - FLastTick > 200) {
    FLastTick = now;
    if (!FHost->LoadingProgress(static_cast<int>(FTransactions.size()))) FLoadStopped = true;
  }
  return !FLoadStopped;
}

void TSession::TakeStatementFacts(const TStatementFacts& facts, bool card, const QString& fileName,
                                  const QList<TParsedTransaction*>& found) {
  // Rows of a statement that prints no number stay in the account every such statement shares;
  // its period and balance would then be told for the others' rows too, so they are kept by file
  // for the OFX output, which asks for the number.
  if (facts.AccountId.isEmpty()) {
    FUnnumberedFacts.insert(fileName, facts);
    return;
  }
  TParsedAccount* account = TAccountRegistry::FindOrCreate(facts.AccountId, fileName);
  // An account still holding rows of an earlier statement covers both: the wider period, the
  // later closing balance.
  const bool earlier = account->HasTransactions();
  account->AccountID = facts.AccountId;
  if (account->BankID.isEmpty()) account->BankID = facts.BankId;
  if (card) {
    account->AccountType = quint8(TParsedAccount::GetAccountType(QStringLiteral("CREDITCARD")));
    account->AccountRawType = TParsedAccount::GetAccountRawType(account->AccountType);
  }
  if (facts.PeriodStart > 0) {
    const bool widen = earlier && account->PeriodStart > 0;
    account->PeriodStart =
        widen ? std::min(account->PeriodStart, facts.PeriodStart) : facts.PeriodStart;
    account->PeriodEnd = widen ? std::max(account->PeriodEnd, facts.PeriodEnd) : facts.PeriodEnd;
  } else if (!earlier) {
    account->PeriodStart = account->PeriodEnd = 0;
  }
  if (facts.Closing && (!earlier || facts.ClosingDate >= account->BalanceDate)) {
    account->Balance = double(*facts.Closing) / 100;
    // In the system locale's form, as the OFX reader keeps it.
    account->RawBalance =
        CentsText(*facts.Closing).replace(u'.', CurrentLocaleInfo().DecimalSeparator());
    account->BalanceDate = facts.ClosingDate;
  } else if (!earlier) {
    account->RawBalance.clear();
    account->Balance = 0;
    account->BalanceDate = 0;
  }
  for (TParsedTransaction* t : found) t->SwitchAccount(account);
}

void TSession::ParsePDFFile(const QString& fileName, bool clearBeforeParse) {
  FLoadStopped = false;
  BeginFile(fileName);
  ReadContext.CurrentYear = FYear;
  ReadContext.SetPreferredDateFormat(InputDateFormat());
  QList<TParsedTransaction*> found;
  QList<TSkippedRow> skipped;
  bool read = false;
  TBalanceCheck balance;
  TBalanceInput printed;
  TReadOutcome outcome;
  const auto recognition = static_cast<TOcrMode>(FTextRecognitionIndex);
  QStringList signNotes;
  QHash<const TParsedTransaction*, QString> signReasons;
  TStatementFacts facts;
  bool card = false;
  try {
    TPDFStatementParser parser(
        quint8(FPDFLibraryIndex),
        [this](const QString& prompt, QString& password) {
          return FHost->AskPdfPassword(prompt, password);
        },
        ReadContext);
    // Between extraction and the run, and before every page, the window may let pending
    // messages run and stop the load.
    parser.SetPageCallback([this](int page, int pageCount) {
      if (!FLoadStopped && !FHost->PageProgress(page, pageCount)) FLoadStopped = true;
      return !FLoadStopped;
    });
    // Pages without a text layer that reads are read from their pictures; the host shows how
    // far that has come and may stop it.
    TOcrPageReader::TOptions ocr;
    ocr.Mode = recognition;
    ocr.Languages = RecognitionLanguages();
    ocr.Progress = [this](int done, int count) {
      if (!FLoadStopped && !FHost->TextRecognitionProgress(done, count)) FLoadStopped = true;
      return !FLoadStopped;
    };
    parser.SetPageRecognizer(std::make_shared<TOcrPageReader>(ocr));
    parser.Parse(fileName, found, [this](int, const QString&) {
      if (!FHost->LoadingProgress(int(FTransactions.size()))) FLoadStopped = true;
    });
    // The order the statement proved applies to the files loaded after it.
    ReadContext.PreferredDateFormat = parser.Context().PreferredDateFormat;
    ReadContext.ConfirmedDateFormat = parser.Context().ConfirmedDateFormat;
    skipped = parser.SkippedRows();
    read = true;
    balance = parser.Balance();
    printed = parser.BalanceInput();
    outcome = parser.Outcome();
    signNotes = parser.SignNotes();
    signReasons = parser.SignReasons();
    facts = parser.Facts();
    card = parser.Context().StatementType == TReadContext::kCreditCardStatement;
  } catch (const EPdfLockedError& e) {
    // Said as such: reported as a file without text, a locked statement left users puzzled.
    QString text = QString::fromLatin1(e.PasswordGiven ? kWrongPdfPassword : kLockedPdf);
    if (!e.PasswordGiven && !FHost->HowToGivePassword().isEmpty())
      text += u' ' + FHost->HowToGivePassword();
    FHost->ShowMessage(text);
    clearBeforeParse = false;
  } catch (const std::exception& e) {
    // A damaged file: the library's reason, as the window's error box would show it.
    FHost->ShowMessage(QString::fromLocal8Bit(e.what()));
    clearBeforeParse = false;
  }
  if (FLoadStopped) {
    qDeleteAll(found);
    return;
  }
  for (TParsedTransaction* t : found) AddTransactionCallback(t);
  if (!found.isEmpty()) TakeStatementFacts(facts, card, fileName, found);
  if (read) {
    FExplanations.append({fileName, skipped, {found.cbegin(), found.cend()}, balance, false,
                          signNotes, signReasons});
    FExplanations.last().Outcome = outcome;
    if (balance.Compared() && printed.Rows.size() == found.size()) {
      TStatementExplanation& statement = FExplanations.last();
      for (qsizetype i = 0; i < found.size(); ++i) {
        const TCents read = ToCents(found[i]->Amount());
        statement.PrintedSigns.append(read != 0 && printed.Rows[i].Amount == -read ? -1 : 1);
      }
      statement.Printed = printed;
    }
  }
  // Why nothing came, as far as the run can tell; a file the library could not open said so.
  if (found.isEmpty() && read && clearBeforeParse)
    FHost->ShowInformation(outcome.NothingTakenText(
        PrintableName(QFileInfo(fileName).fileName()), recognition == TOcrMode::Never));
}
