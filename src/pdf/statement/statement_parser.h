#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "model/balance_check.h"
#include "model/parsed_transaction.h"
#include "model/read_context.h"
#include "model/read_outcome.h"
#include "pdf/page/pdf_extractor.h"
#include "pdf/statement/run_state.h"
#include "pdf/statement/sign_evidence.h"
#include "pdf/statement/statement_facts.h"
#include "pdf/statement/table_segmentation.h"

class TTransactionAssembly;

// Progress of Parse: stage 1 "extract" once the pages are read.
using TPDFParserCallback = std::function<void(int stage, const QString& stext)>;
// Called before each page of the run (page from 1); false stops the run with no transactions.
using TPDFPageCallback = std::function<bool(int page, int pageCount)>;

// Turns one PDF bank or credit-card statement into transactions: the chosen extraction back-end
// reads the pages, then the statement run walks them in order - bank and statement kind on the
// first page, page preparation, the element walk with the year clues, header search and table
// segmentation - and finally turns the collected table rows into transactions.
//
// One parser serves one file. A run starts from the context the parser was given (date order,
// years) and keeps what it finds (bank layout, statement kind, the statement year, the proved date
// order) in a copy of its own, Context(); nothing outside the parser changes.
class TPDFStatementParser {
 public:
  // Clears list and adds the libraries a parser can be created for, in index order.
  static void FillPDFLibraries(QStringList& list);

  // PDFLibrary: an index of FillPDFLibraries' list; MuPDF's index chooses MuPDF, any other value
  // (Poppler's, or 255 for no selection) Poppler. askPassword is asked for locked documents.
  // context: the settings a run starts from.
  TPDFStatementParser(quint8 PDFLibrary, TPdfPasswordCallback askPassword,
                      const TReadContext& context);
  ~TPDFStatementParser();
  TPDFStatementParser(const TPDFStatementParser&) = delete;
  TPDFStatementParser& operator=(const TPDFStatementParser&) = delete;

  // Reads filename and appends its transactions to transactions (the caller's list, never
  // shortened). True also when nothing is found; errors of the PDF library propagate after the
  // pages are released.
  bool Parse(const QString& filename, QList<TParsedTransaction*>& transactions,
             const TPDFParserCallback& Callback = {},
             const TPDFVisualParseCallback& visualCallback = {});
  // The statement run over pages already read.
  void Run(TPageList& pages, QList<TParsedTransaction*>& transactions);

  void SetPageCallback(TPDFPageCallback callback) { FPageCallback = std::move(callback); }
  // Parse lets recognizer read the pages whose text layer is missing or does not read.
  void SetPageRecognizer(std::shared_ptr<TPageRecognizer> recognizer) {
    FPDFExtractor->SetRecognizer(std::move(recognizer));
  }
  // The page callback stopped the last run.
  bool Stopped() const { return FStopped; }

  const TPDFExtractor& Extractor() const { return *FPDFExtractor; }
  // The extractor of a library of the list FillPDFLibraries makes (an unknown index gives the
  // first); it also opens documents for drawing their pages.
  static std::unique_ptr<TPDFExtractor> NewExtractor(quint8 PDFLibrary,
                                                     TPdfPasswordCallback askPassword = {});
  // The rows the last run read and did not take, in the order read, with origin and reason.
  const QList<TSkippedRow>& SkippedRows() const { return FSkipped; }
  // Whether the last run's rows add up to the balances the statement prints.
  const TBalanceCheck& Balance() const { return FBalance; }
  // The balances the statement prints and the rows' amounts as the check counted them.
  const TBalanceInput& BalanceInput() const { return FBalanceInput; }
  // What the last run's statement prints about itself: account number, bank id, period, and the
  // closing balance when Balance() proved the rows add up to it.
  const TStatementFacts& Facts() const { return FFacts; }
  // What the last run came to: rows, or why there were none, and the rows it left out.
  const TReadOutcome& Outcome() const { return FOutcome; }
  // The bank's layout traits the pages showed not to hold, then where the statement's balances
  // turned the signs the column titles gave, one line each ("signs from the running balance: 2
  // rows of column \"Debit\" on page 1 turned"); the rows turned, each with its reason.
  const QStringList& SignNotes() const { return FSignNotes; }
  const QHash<const TParsedTransaction*, QString>& SignReasons() const { return FSignReasons; }
  // The last run's context: what it recognised and the date order it proved.
  const TReadContext& Context() const { return FContext; }
  // Printed from a browser: a page starts with a web address.
  bool WebPrinted() const { return FRun.WebPrinted; }
  const TTableSegmentation& Tables() const { return FTables; }

 private:
  void RunInContext(TPageList& pages, QList<TParsedTransaction*>& transactions);
  // Turns the signs the statement's balances prove wrong, noting why; gives the balances and
  // the rows' amounts as they then stand.
  TSignEvidence::TInput SettleSigns(const TPageList& pages, const TTransactionAssembly& assembly,
                                    const QList<TParsedTransaction*>& read);
  // The closing balance of a statement whose rows were proved to add up (printed: its balances
  // as found, rows in the order of read), with the day it holds for.
  void TakeClosing(const TBalanceInput& printed, const QList<TParsedTransaction*>& read);
  // Leaves out the rows the running balances step without, from read and from transactions.
  void LeaveOutRowsOutsideTheChain(const TSignEvidence::TInput& input,
                                   QList<TParsedTransaction*>& read,
                                   QList<TParsedTransaction*>& transactions);

  static inline int FPopplerIndex = 0;
  static inline int FMuPDFIndex = 1;

  std::unique_ptr<TPDFExtractor> FPDFExtractor;
  TPDFPageCallback FPageCallback;
  bool FStopped = false;
  QList<TSkippedRow> FSkipped;
  TBalanceCheck FBalance;
  TBalanceInput FBalanceInput;
  TStatementFacts FFacts;
  TReadOutcome FOutcome;
  QStringList FSignNotes;
  QHash<const TParsedTransaction*, QString> FSignReasons;
  TReadContext FStart;
  TReadContext FContext;
  TStatementRunState FRun{FContext};
  TTableSegmentation FTables{FRun};
};
