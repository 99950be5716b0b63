#pragma once

// How a recognised bank's statements depart from the common layout, as the recogniser reads
// them. The bank recognition fills it once, where it decides the bank; the tables and the run
// read the traits, never the bank. Every trait false is the common layout.
struct TBankLayout {
  // ---- Rows (page layer) ----

  // A reference number opens a row; its date and description follow in one text.
  bool referenceBeforeDateInText = false;
  // Whatever starts right of the last column title's right edge lies outside the table.
  bool nothingRightOfLastTitle = false;
  // A row ends on the line of its amount.
  bool oneLinePerRow = false;
  // Below a row's amount, a line starting at the row's left edge starts the next row.
  bool rowStartsAtFirstEdge = false;
  // Below a row's amount, a transaction type code starts the next row.
  bool typeCodeStartsRow = false;
  // Below the line of a row's amount, anything starts the next row.
  bool lowerLineStartsRow = false;
  // A short whole number opening a row is no check number.
  bool noCheckNumbers = false;
  // Only a row's first date is a date column; later dates belong to the description.
  bool laterDatesAreDescription = false;

  // ---- Headers ----

  // A balance title may open a header.
  bool balanceTitleOpensHeader = false;
  // "ACTIVITY" titles the description column (with "DESCRIPTION" after it, or before "AMOUNT").
  bool activityTitlesDescription = false;
  // Titles right of the amount title are notes, not columns.
  bool columnsEndAtAmountTitle = false;
  // A title naming reward points is no column.
  bool pointsAreNoTitle = false;
  // A header ends once it holds every kind of column, whatever its last title.
  bool headerEndsWhenComplete = false;
  // No line reads as a header: every row is read as a table of its own.
  bool noHeaders = false;
  // Under a header only a date starts a row.
  bool rowsStartWithDate = false;
  // A title line repeated inside a table does not start a new table.
  bool titlesInsideTableContinueIt = false;

  // ---- Sections ----

  // Section titles are not read: tables run from header to header.
  bool noSectionTitles = false;
  // A totals title does not close its table.
  bool totalsStayInTable = false;
  // Statement facts (statement date, account number) do not close the table.
  bool factsStayInTable = false;
  // A transfers section takes the money direction opposite to the table before it.
  bool transfersReverseDirection = false;
  // A withdrawals title opens no table.
  bool noWithdrawalSections = false;
  // A deposits title opens no table.
  bool noDepositSections = false;
  // A withdrawals title brings its own header: the old one is dropped.
  bool withdrawalsBringHeader = false;
  // A checks title brings its own header: the old one is dropped.
  bool checksBringHeader = false;
  // A deposits title brings its own header: the old one is dropped.
  bool depositsBringHeader = false;
  // A section title hands no header to the next table (the run starts with that setting).
  bool sectionsBringHeader = false;
  // Headers are looked for only while the current table lists checks.
  bool headersOnlyForChecks = false;

  // ---- Tables ----

  // A new table never continues under the old header.
  bool neverKeepsHeader = false;
  // A table without a section title does not continue under the old header.
  bool untitledTableDropsHeader = false;
  // A table continued under the old header after rows does not take the old money direction.
  bool continuedTableDropsDirection = false;
  // A new table takes no money direction nor checks mark from the one before.
  bool newTableDropsDirection = false;
  // A header repeated at a page's top continues the table under the old header.
  bool pageTopHeaderContinuesTable = false;

  // ---- Values ----

  // Some values are printed twice over in one text.
  bool valuesPrintedTwice = false;
  // Day and month are written with a dot ("15.01").
  bool dotJoinsDayAndMonth = false;

  // ---- Statement kind ----

  // Only card statements use the layout.
  bool cardStatements = false;
  // Only account statements use the layout.
  bool accountStatements = false;
  // Every text of the first page decides the statement kind afresh.
  bool everyTextDecidesKind = false;

  // ---- Transactions (read by transaction assembly) ----

  // Account statements print money out as positive amounts.
  bool reversedSigns = false;
  // A card statement's credit sections hold charges too.
  bool creditSectionsHoldCharges = false;
};
