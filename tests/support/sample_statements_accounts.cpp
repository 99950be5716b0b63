#include "support/sample_statements.h"

QList<TSampleStatement> AccountSampleStatements() {
  QList<TSampleStatement> samples;
  {
    TSampleStatement s;
    s.name = QStringLiteral("checking_columns");
    s.layout = QStringLiteral(
        "bank account, one page; Date, Description, Withdrawals, Deposits, Balance; "
        "full dates");
    s.pdf.Text("Statement of your checking account", 72, 60, 12);
    TRowWriter(s.pdf, {72, 150, 330, 410, 490}, 200, 16, 10)
        .Row({"Date", "Description", "Withdrawals", "Deposits", "Balance"})
        .Row({"01/05/2024", "Coffee", "4.50", "", "95.50"})
        .Row({"01/06/2024", "Payroll", "", "1,000.00", "1,095.50"});
    s.transactions = QStringList{"2024-01-05|-4.50|Coffee|", "2024-01-06|1000.00|Payroll|"};
    samples.append(s);
  }
  return samples;
}
