#include "shell/explain.h"

#include <QFileInfo>

#include "shell/session.h"

void WriteExplanation(const TSession& session, QTextStream& out) {
  for (const TStatementExplanation& s : session.Explanations()) {
    const QString name = QFileInfo(s.FileName).fileName();
    if (s.Skipped.isEmpty()) {
      out << name << ": every line read was taken\n";
      continue;
    }
    out << name << ": " << s.Skipped.size()
        << (s.Skipped.size() == 1 ? " line read and not taken\n" : " lines read and not taken\n");
    for (const TSkippedRow& row : s.Skipped) {
      QString text = row.Origin.Text;
      text.replace(u'\n', QStringLiteral(" / "));
      out << "  page " << row.Origin.Page << ", " << SkipReasonText(row.Reason) << ": " << text
          << '\n';
    }
  }
  out.flush();
}

bool ExplanationRequested() {
  return qEnvironmentVariable("FENNOLIX_EXPLAIN") == QLatin1String("1");
}
