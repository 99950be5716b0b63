/*
 * Checks the pure conversion rules that map a chosen export target to a file name, a date format
 * and a closing message. Each test feeds table-driven cases through one function and names the
 * failing input in the message.
 */
#include <gtest/gtest.h>

#include "shell/convert_rules.h"

namespace {

// The expected names show the proposal rules: the base name ends at its first dot, so
// "my.statement.pdf" gives "my.csv". An empty input becomes "file1". A name whose extension
// already equals the target's, compared ignoring case, gets "-new".
TEST(ConvertRulesTest, ProposedName) {
  const struct {
    QString input, target, expected;
  } cases[] = {
      {"/home/u/statement.pdf", "XLSX Excel", "statement.xlsx"},
      {"/home/u/my.statement.pdf", "Regular CSV", "my.csv"},
      {"", "CSV Xero", "file1.csv"},
      {"", "XLS Excel", "file1.xls"},
      {"/home/u/noext", "POSH", "noext.csv"},
      {"/home/u/Export.CSV", "CSV Quickbooks Online", "Export-new.csv"},
      {"/home/u/book.xlsx", "XLSX Excel", "book-new.xlsx"},
      {"/home/u.d/plain", "Regular CSV", "plain.csv"},  // a dot in a folder is no extension
      {"/home/u/statement.pdf", "QFX Quicken", "statement.qfx"},
      {"/home/u/download.ofx", "OFX", "download-new.ofx"},
      {"", "QBO QuickBooks", "file1.qbo"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProposedSaveName(c.input, c.target), c.expected) << c.input.toStdString();

  // ChangeFileExt appends the extension when the name has none, even when a folder holds a dot.
  // Clipboard is expected to map to ".csv".
  EXPECT_EQ(ChangeFileExt("report.txt", TargetExtension("XLS Excel")), "report.xls");
  EXPECT_EQ(ChangeFileExt("/a.b/report", ".csv"), "/a.b/report.csv");
  EXPECT_EQ(TargetExtension("Clipboard"), ".csv");
}

// Regular CSV, Clipboard and XLS Excel expect YYYY-MM-DD whatever the format is, even "x". For
// Xero only the short format counts: day-first "dd.MM.yyyy" gives DD/MM/YYYY and month-first
// "M/d/yyyy" gives MM/DD/YYYY. The other targets keep a day/month format they are given.
TEST(ConvertRulesTest, TargetAdjustsDateFormat) {
  const struct {
    QString target, format, shortFormat, expected;
  } cases[] = {
      {"Regular CSV", "DD/MM/YYYY", "M/d/yyyy", "YYYY-MM-DD"},
      {"Clipboard", "MM/DD/YYYY", "M/d/yyyy", "YYYY-MM-DD"},
      {"XLS Excel", "x", "d.M.yyyy", "YYYY-MM-DD"},
      {"CSV Xero", "YYYY-MM-DD", "dd.MM.yyyy", "DD/MM/YYYY"},
      {"CSV Xero", "yyyy-mm-dd", "M/d/yyyy", "MM/DD/YYYY"},
      {"CSV Quickbooks Online", "YYYY-MM-DD", "yyyy-MM-dd", "YYYY-MM-DD"},
      {"CSV Quickbooks Online", "DD/MM/YYYY", "M/d/yyyy", "DD/MM/YYYY"},
      {"Quicken Mac (CSV Mint)", "YYYY-MM-DD", "dd.MM.yyyy", "MM/DD/YYYY"},
      {"Quicken Mac (CSV Mint)", "DD/MM/YYYY", "M/d/yyyy", "DD/MM/YYYY"},
      {"POSH", "YYYY/MM/DD", "M/d/yyyy", "DD/MM/YYYY"},
      {"POSH", "MM/DD/YYYY", "M/d/yyyy", "MM/DD/YYYY"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateFormatForTarget(c.target, c.format, c.shortFormat), c.expected)
        << c.target.toStdString() << " " << c.format.toStdString();
}

TEST(ConvertRulesTest, MessagesByTarget) {
  EXPECT_EQ(TargetMessage("CSV Xero"), "Open Xero and import the CSV file.");
  EXPECT_TRUE(TargetMessage("Quicken Mac (CSV Mint)").startsWith("Copy CSV file to your Mac"));
  EXPECT_TRUE(TargetMessage("CSV Quickbooks Online").startsWith("Open QB Online"));
  EXPECT_EQ(TargetMessage("Clipboard"),
            "Switch to Excel or other spreadsheet software and click Paste or CTRL+V.");
  // Targets without a follow-up step return an empty message, not a placeholder.
  EXPECT_TRUE(TargetMessage("Regular CSV").isEmpty());
  EXPECT_TRUE(TargetMessage("POSH").isEmpty());
}

}  // namespace
