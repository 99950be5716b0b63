/*
 * Turns one statement's pages into transactions in a fixed order. Parse extracts the pages with
 * the chosen back-end, then RunInContext resets every per-run field and walks the pages one by
 * one: bank recognition on page 1, two preparation passes, stacked-title joining, table
 * segmentation and the element walk. It then assembles transactions from the complete tables,
 * turns the signs the balances disprove, and leaves out rows the running balance steps over. Only
 * after that are the balances checked and the statement facts filled. FRun, FTables and the walk
 * all read and write FContext, so each run first copies FStart into it.
 */
#include "pdf/statement/statement_parser.h"

#include <algorithm>
#include <tuple>

#include "model/log_line.h"
#include "pdf/page/pdf_extractor_mupdf.h"
#include "pdf/page/pdf_extractor_poppler.h"
#include "pdf/statement/bank_recognition.h"
#include "pdf/statement/element_walk.h"
#include "pdf/statement/header_detection.h"
#include "pdf/statement/page_preparation.h"
#include "pdf/statement/sign_evidence.h"
#include "pdf/statement/statement_balances.h"
#include "pdf/statement/statement_year.h"
#include "pdf/statement/transaction_assembly.h"

// The indices are set from each name's position as it is appended, so NewExtractor's check against
// FMuPDFIndex follows this list's order; until this is called, the defaults 0 and 1 apply.
void TPDFStatementParser::FillPDFLibraries(QStringList& list) {
  list.clear();
  FPopplerIndex = static_cast<int>(list.size());
  list.append(QStringLiteral("Poppler"));
  FMuPDFIndex = static_cast<int>(list.size());
  list.append(QStringLiteral("MuPDF"));
}

TPDFStatementParser::TPDFStatementParser(quint8 PDFLibrary, TPdfPasswordCallback askPassword,
                                         const TReadContext& context)
    : FPDFExtractor(NewExtractor(PDFLibrary, std::move(askPassword))),
      FStart(context),
      FContext(context) {}

std::unique_ptr<TPDFExtractor> TPDFStatementParser::NewExtractor(quint8 PDFLibrary,
                                                                 TPdfPasswordCallback askPassword) {
  // Only MuPDF's index picks MuPDF; every other value, out of range included, falls through to
  // Poppler.
  if (PDFLibrary == FMuPDFIndex)
    return std::make_unique<TPDFExtractorMuPDF>(std::move(askPassword));
  return std::make_unique<TPDFExtractorPoppler>(std::move(askPassword));
}

TPDFStatementParser::~TPDFStatementParser() = default;

bool TPDFStatementParser::Parse(const QString& filename, QList<TParsedTransaction*>& transactions,
                                const TPDFParserCallback& Callback,
                                const TPDFVisualParseCallback& visualCallback) {
  // Extraction classifies the elements already: it reads in the run's context too.
  FContext = FStart;
  TPageList pages;  // owns the pages: released on every way out
  FPDFExtractor->Process(filename, pages, FContext, visualCallback);
  if (Callback) Callback(1, QStringLiteral("extract"));
  RunInContext(pages, transactions);
  return true;
}

void TPDFStatementParser::Run(TPageList& pages, QList<TParsedTransaction*>& transactions) {
  FContext = FStart;
  RunInContext(pages, transactions);
}

void TPDFStatementParser::RunInContext(TPageList& pages, QList<TParsedTransaction*>& transactions) {
  // Every field a run writes is reset here, so a second Run or Parse on the same parser reports
  // nothing left over from the first.
  FContext.DotIsSeparator = true;
  FContext.BankOption = 0;
  FRun.Layout = TBankLayout();
  FContext.StatementType = TReadContext::kStatementUnknown;
  FSkipped.clear();
  FBalance = TBalanceCheck();
  FBalanceInput = TBalanceInput();
  FFacts = TStatementFacts();
  // Ids are read from the pages as extracted, before the walk below joins or drops their elements.
  TStatementFacts::ReadIds(pages, FFacts);
  FSignNotes.clear();
  FSignReasons.clear();
  FRun.KeepHeaderOnSection = true;
  FRun.HeadersOnlyInCheckTables = false;
  FRun.SkipRestOfPage = false;
  FRun.OverruledTraits.clear();
  TStatementYear year(FContext);
  TElementWalk walk(FTables, FRun, year);
  FStopped = false;
  FOutcome = TReadOutcome();
  // Read before the walk merges and drops elements: what the pages held at all.
  bool text = false, figures = false;
  // text is set by any element at all; figures only by a date or number element. TReadOutcome uses
  // both to tell an empty document from one with no rows.
  for (const TPage* page : pages)
    for (const TTextElement* e : page->Texts) {
      text = true;
      figures = figures || e->ElementType() == tedate || e->ElementType() == tenumber;
    }
  int done = 0;

  for (TPage* page : pages) {
    // Pages are counted from 1. A false answer returns before assembly, so transactions is left as
    // it was, FOutcome stays default and Stopped() reports true.
    if (FPageCallback && !FPageCallback(++done, pages.Count())) {
      // A part of a statement would pass for the whole of it: nothing is returned.
      FStopped = true;
      return;
    }
    const QString rule(77, u'=');
    FX_LOG(rule);
    FX_LOG(rule);
    FX_LOG(QStringLiteral("processing page:") + QString::number(page->Number));
    if (page->Number == 1) TBankRecognition::Recognize(*page, pages, FRun);

    // StartPage clears the date-title clue of the previous page before preparation can set it
    // again for this one.
    year.StartPage();
    TPagePreparation::PassOne(*page, FRun);
    TPagePreparation::PassTwo(*page, year);
    THeaderDetection::JoinStackedTitleWords(*page);
    FTables.PageStart(*page);
    walk.Walk(*page);
  }
  // transactions may already hold the caller's rows; read is the slice this run appended, and its
  // indices match BalanceInput's rows.
  const qsizetype before = transactions.size();
  TTransactionAssembly assembly(FRun);
  assembly.Run(FTables.CompleteTables.Items(), transactions, &FSkipped);
  FSignNotes = FRun.OverruledTraits + assembly.OverruledTraits();
  QList<TParsedTransaction*> read = transactions.mid(before);
  // Signs are settled first because the chain check uses the settled amounts. The balances are
  // then found again at the next step, once rows are turned and removed.
  const TSignEvidence::TInput input = SettleSigns(pages, assembly, read);
  LeaveOutRowsOutsideTheChain(input, read, transactions);
  FBalanceInput =
      TStatementBalances::Find(pages, FTables.CompleteTables.Items(), read, FRun.StatementType);
  FBalance = TBalanceCheck::Of(FBalanceInput);
  FFacts.PeriodStart = year.PeriodStart();
  FFacts.PeriodEnd = year.PeriodEnd();
  // Only a closing balance the rows were proved to reach is the account's: one read wrong, or
  // one the rows miss, would show in the register as a difference that is not there.
  if (FBalance.IsBalanced()) TakeClosing(FBalanceInput, read);
  FOutcome = TReadOutcome::Of(static_cast<int>(read.size()), text, figures, FSkipped);
}

void TPDFStatementParser::TakeClosing(const TBalanceInput& printed,
                                      const QList<TParsedTransaction*>& read) {
  // Without a closing balance line, the running balance after the newest row is the closing one:
  // the last printed, or the first where the rows stand newest first (the chain then holds only
  // read backwards).
  const TParsedTransaction* newest = nullptr;
  // Worked example: printed balances 150 then 100, with the second row's amount 30. 100 is not 150
  // + 30, so forward is false and the first printed row's 150 is taken, because the rows run
  // newest first.
  if (!printed.Closing) {
    int first = -1, last = -1;
    bool forward = true;
    for (int i = 0; i < printed.Rows.size(); ++i) {
      if (!printed.Rows[i].Printed) continue;
      if (last >= 0 &&
          *printed.Rows[i].Printed != *printed.Rows[last].Printed + printed.Rows[i].Amount)
        forward = false;
      if (first < 0) first = i;
      last = i;
    }
    // The index at is used in both lists, so a row count that differs from read's leaves no
    // closing balance at all.
    if (last < 0 || printed.Rows.size() != read.size()) return;
    const int at = forward ? last : first;
    FFacts.Closing = printed.Rows[at].Printed;
    newest = read[at];
  } else {
    FFacts.Closing = printed.Closing;
  }
  // The closing date is the period end if one was read. Otherwise it is the newest row's day, or,
  // with a printed closing balance, the latest day among the rows.
  FFacts.ClosingDate = FFacts.PeriodEnd;
  if (FFacts.ClosingDate > 0) return;
  if (newest) {
    FFacts.ClosingDate = newest->Date();
    return;
  }
  for (const TParsedTransaction* t : read)
    FFacts.ClosingDate = std::max(FFacts.ClosingDate, t->Date());
}

void TPDFStatementParser::LeaveOutRowsOutsideTheChain(const TSignEvidence::TInput& input,
                                                      QList<TParsedTransaction*>& read,
                                                      QList<TParsedTransaction*>& transactions) {
  const QList<int> outside = TSignEvidence::OutsideTheChain(input);
  // Removal runs from the last index to the first, so each removeAt leaves the positions of the
  // indices still to come in place.
  for (auto it = outside.crbegin(); it != outside.crend(); ++it) {
    TParsedTransaction* t = read[*it];
    // Only rows with a page origin are listed as skipped. Every row here is removed from the
    // caller's list and its sign reason, then deleted, so no pointer to it may be kept.
    if (t->Origin().OnPage())
      FSkipped.append({t->Origin(), TSkipReason::OutsideBalances, true, QString(), 0});
    FSignReasons.remove(t);
    transactions.removeOne(t);
    read.removeAt(*it);
    delete t;
  }
  // The rows left out in the order read.
  std::stable_sort(FSkipped.begin(), FSkipped.end(), [](const TSkippedRow& a, const TSkippedRow& b) {
    return std::tuple(a.Origin.Page, a.Origin.Top, a.Origin.Left) <
           std::tuple(b.Origin.Page, b.Origin.Top, b.Origin.Left);
  });
}

TSignEvidence::TInput TPDFStatementParser::SettleSigns(const TPageList& pages,
                                                       const TTransactionAssembly& assembly,
                                                       const QList<TParsedTransaction*>& read) {
  const TBalanceInput printed =
      TStatementBalances::Find(pages, FTables.CompleteTables.Items(), read, FRun.StatementType);
  TSignEvidence::TInput input;
  input.Opening = printed.Opening;
  input.Closing = printed.Closing;
  input.Card = FRun.StatementType == TReadContext::kCreditCardStatement;
  for (qsizetype i = 0; i < read.size(); ++i)
    input.Rows.append({printed.Rows[i].Amount, printed.Rows[i].Printed,
                       assembly.SignGroupOf(read[i])});
  const TSignEvidence::TDecision decision = TSignEvidence::Settle(input);
  // With nothing to turn, the input goes back unchanged and no note or reason is added.
  if (decision.IsEmpty()) return input;

  const QString why = decision.ByTotals ? QStringLiteral("the opening and closing balances")
                                        : QStringLiteral("the running balance");
  QHash<int, int> perGroup;
  for (int i : decision.Turned) {
    TParsedTransaction* t = read[i];
    t->SetAmount(-t->Amount());
    // The input row is turned with its transaction so that the returned input agrees with the
    // amounts as they now stand.
    input.Rows[i].Amount = -input.Rows[i].Amount;
    ++perGroup[input.Rows[i].Group];
    FSignReasons.insert(t, QStringLiteral("sign from ") + why);
  }
  QList<int> groups = perGroup.keys();
  // Notes come out in ascending group number. Example: two rows of group "Debit" on page 1 give
  // "signs from the running balance: 2 rows of "Debit" on page 1 turned", with ", the whole
  // column" added when the decision turned the whole group.
  std::sort(groups.begin(), groups.end());
  for (int g : groups) {
    const TTransactionAssembly::TSignGroup& group = assembly.SignGroups().value(g);
    const QString column = group.Title.isEmpty() ? QStringLiteral("the amount column")
                                                 : u'"' + group.Title + u'"';
    const QString whole = decision.TurnedGroups.contains(g) ? QStringLiteral(", the whole column")
                                                            : QString();
    FSignNotes.append(QStringLiteral("signs from %1: %2 %3 of %4 on page %5 turned%6")
                          .arg(why)
                          .arg(perGroup.value(g))
                          .arg(perGroup.value(g) == 1 ? QStringLiteral("row") : QStringLiteral("rows"))
                          .arg(column)
                          .arg(group.Page)
                          .arg(whole));
  }
  return input;
}
