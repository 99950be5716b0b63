/*
 * Reports each loaded PDF statement's rows that were not taken, its sign notes and its balance
 * result to a text stream, in the order the session lists them. It also words the one-line warning
 * for a statement whose balance check differs.
 */
#include "shell/explain.h"

#include <QDate>
#include <QFileInfo>

#include <cmath>

#include "model/parsed_transaction.h"
#include "shell/session.h"

void WriteExplanation(const TSession& session, QTextStream& out) {
  for (const TStatementExplanation& s : session.Explanations()) {
    const QString name = QFileInfo(s.FileName).fileName();
    // Interchange files are passed over before anything is written for them.
    if (s.Interchange) continue;  // nothing left out to list
    if (s.Skipped.isEmpty()) {
      out << name << ": every line read was taken\n";
      for (const QString& note : s.SignNotes) out << "  " << note << '\n';
      out << "  balance: " << s.Balance.Text() << '\n';
      continue;
    }
    out << name << ": " << s.Skipped.size()
        << (s.Skipped.size() == 1 ? " line read and not taken\n" : " lines read and not taken\n");
    for (const TSkippedRow& row : s.Skipped) {
      QString text = row.Origin.Text;
      // Multi-line row text is joined with " / " so each skipped row stays on one output line.
      text.replace(u'\n', QStringLiteral(" / "));
      out << "  page " << row.Origin.Page << ", " << SkipReasonText(row.Reason) << ": " << text
          << '\n';
    }
    for (const QString& note : s.SignNotes) out << "  " << note << '\n';
    out << "  balance: " << s.Balance.Text() << '\n';
  }
  out.flush();
}

QString BalanceWarning(const TStatementExplanation& statement) {
  if (statement.Balance.State != TBalanceCheck::Differs) return QString();
  QString text = QStringLiteral("does not balance: ") + statement.Balance.Text();
  if (const TParsedTransaction* t = statement.Row(statement.Balance.FirstRow())) {
    // The row named the way a reader finds it in the output: date, text, amount.
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(t->Date())));
    // Text() ends with ")", so the row's date, text and amount are placed inside the parenthesis.
    text.chop(1);  // the closing parenthesis
    text += QStringLiteral(": %1 %2 %3)")
                .arg(date.toString(Qt::ISODate), t->Description().simplified(),
                     CentsText(ToCents(t->Amount())));
  }
  return text;
}

bool ExplanationRequested() {
  // Only the exact value "1" turns the explanation on; "true" or "yes" does not.
  return qEnvironmentVariable("FENNOLIX_EXPLAIN") == QLatin1String("1");
}
