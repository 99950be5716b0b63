// The convert steps of the session: the checked rows written to the selected target.
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <exception>

#include "model/date_helper.h"
#include "model/parsed_account.h"
#include "output/atomic_file.h"
#include "output/csv_helper.h"
#include "output/parsed_transaction_view.h"
#include "output/pattern_formatter.h"
#include "readers/input_kind.h"
#include "shell/convert_rules.h"
#include "shell/file_names.h"
#include "shell/session.h"

QString TSession::OutputDateFormatProblem(const QString& format) {
  if (TPatternFormatter::ShowsDate(TDateHelper::NormalizeDateFormat(format))) return QString();
  return QStringLiteral(
             "The output date format \"%1\" shows no date: write its day, month and year with "
             "D, M and Y, e.g. YYYY-MM-DD or DD.MM.YYYY.")
      .arg(format);
}

bool TSession::ApplyOutputDateFormat() const {
  const QString problem = OutputDateFormatProblem(FOutputDateFormat);
  if (!problem.isEmpty()) {
    FHost->ShowMessage(problem);
    return false;
  }
  TParsedTransactionView::SetOutputDateFormat(TDateHelper::NormalizeDateFormat(FOutputDateFormat));
  return true;
}

QHash<const TParsedTransaction*, QString> TSession::FilesOfTransactions() const {
  QHash<const TParsedTransaction*, QString> files;
  for (qsizetype f = 0; f < FFiles.size(); ++f) {
    const qsizetype end = f + 1 < FFiles.size() ? FFiles[f + 1].First : FTransactions.size();
    for (qsizetype i = FFiles[f].First; i < end; ++i) files.insert(FTransactions[i], FFiles[f].Name);
  }
  return files;
}

void TSession::AddUnnumberedFacts(const TParsedTransaction& t, TOfxAccount& account) const {
  const auto facts = FUnnumberedFacts.constFind(FKeys.value(&t).File);
  if (facts == FUnnumberedFacts.cend()) return;
  account.PeriodStart = facts->PeriodStart;
  account.PeriodEnd = facts->PeriodEnd;
  account.Closing = facts->Closing;
  account.ClosingDate = facts->ClosingDate;
}

bool TSession::SaveOfx(const QList<TParsedTransaction*>& list, const QString& fileName) {
  TOfxOptions options = OfxOptionsFor(Target(), FOfxSettings);
  const QHash<const TParsedTransaction*, QString> files = FilesOfTransactions();
  QSet<QString> cancelled;
  // What a statement does not print is asked once per statement and kept for the next time.
  options.Complete = [this, &files, &cancelled](const TParsedTransaction& t, TOfxAccount& account) {
    if (!account.AccountId.isEmpty() && (account.IsCard() || !account.BankId.isEmpty())) return;
    // A statement that names its account is known by that name, one that does not (a PDF
    // statement) by its file.
    const QString key = t.Account() && !t.Account()->AccountID.isEmpty()
                            ? t.Account()->AccountLabel()
                            : QFileInfo(files.value(&t)).fileName();
    auto given = FOfxAccounts.constFind(key);
    if (given == FOfxAccounts.cend()) {
      if (cancelled.contains(key)) return;
      TOfxAccount asked = account;
      if (!FHost->AskOfxAccount(key, asked)) {
        cancelled.insert(key);
        return;
      }
      given = FOfxAccounts.insert(key, asked);
    }
    // The question showed the statement's kind: the answer holds it, or a better one (a QIF
    // "Bank" account that is a savings account).
    account.Kind = given->Kind;
    if (account.AccountId.isEmpty()) account.AccountId = given->AccountId.trimmed();
    if (account.BankId.isEmpty() && !account.IsCard()) account.BankId = given->BankId.trimmed();
    AddUnnumberedFacts(t, account);
  };
  const TOfxDocument document = TOfxOutput::Document(list, options);
  if (!document.Unnamed.isEmpty()) {
    QStringList lines;
    for (const TOfxDocument::TUnnamed& unnamed : document.Unnamed) {
      QString line = UnnamedAccountMessage(unnamed, files.value(unnamed.First),
                                           QStringLiteral("enter them when asked."));
      line[0] = line[0].toUpper();
      lines.append(line);
    }
    FHost->ShowMessage(lines.join(u'\n'));
    return false;
  }
  TAtomicFile file(fileName);
  if (!(file.Open(true) && file.Write(document.Bytes) && file.Commit())) {
    FHost->ShowMessage(file.ErrorString());
    return false;
  }
  const QString replaced = ReplacedCharactersMessage(document.Replaced);
  if (!replaced.isEmpty()) FHost->ShowMessage(replaced + u'.');
  const QString message = TargetMessage(Target());
  if (!message.isEmpty()) FHost->ShowMessage(message);
  return true;
}

bool TSession::SaveCSV(const QList<TParsedTransaction*>& list, const QString& fileName) {
  if (IsOfxTarget(Target())) return SaveOfx(list, fileName);
  bool written = false;
  try {
    // The files are UTF-8: that is this platform's 8-bit encoding.
    written = TCSVHelper::CreateCSV(FTargetIndex, list, fileName, QStringConverter::Utf8);
  } catch (const std::exception& e) {
    // The window shows the system's reason, as for any error of the platform.
    FHost->ShowMessage(QString::fromLocal8Bit(e.what()));
    return false;
  }
  if (!written) {
    FHost->ShowMessage(CannotSaveMessage());
    return false;
  }
  const QString message = TargetMessage(Target());
  if (!message.isEmpty()) FHost->ShowMessage(message);
  return true;
}

bool TSession::ConvertFromCommandLine(const QStringList& params) {
  // A format that shows no date would give every row garbage in place of its date.
  if (!ApplyOutputDateFormat()) return false;
  QTextStream err(stderr);
  for (qsizetype i = 0; i + 1 < params.size(); ++i) {
    if (!QFileInfo(params[i]).isFile()) continue;
    // Left out without a word, such a file let the output pass for a conversion of it.
    if (InputKindOfFile(params[i]) == TInputKind::None) {
      err << "Fennolix: " << PrintableName(QFileInfo(params[i]).fileName())
          << ": not read: this is not a statement file this program reads\n"
          << Qt::flush;
      continue;
    }
    FFileName = params[i];
    OpenInputFile(params[i]);
  }
  if (ExplanationRequested()) WriteExplanation(*this, err);
  // A statement whose rows do not add up says so; the output is written all the same.
  // So does one that left out rows that look like transactions.
  for (const TStatementExplanation& statement : FExplanations)
    for (const QString& note : {BalanceWarning(statement), statement.Outcome.LeftOutText()})
      if (!note.isEmpty())
        err << "Fennolix: " << PrintableName(QFileInfo(statement.FileName).fileName()) << ": "
            << note << '\n';
  err.flush();
  // This form writes every row it read, as it always has: it has no one to ask about a copy.
  for (TSessionRow& row : FRows) row.Checked = true;
  return SaveCSV(PrepareTransactionList(), params.last());
}
