#pragma once

// The bank layout and statement kind that the statement run recognised for the statement being
// read. The run resets them at its start and sets them on the first page (binding its own state
// to these two values); the table model and the row assembly read them while the run goes on.
// Process-wide, so one recognition runs at a time.
struct TLayoutState {
  static inline int BankOption = 0;     // recognised bank layout; 0 = none
  static inline int StatementType = 0;  // kStatementUnknown, kBankStatement or kCreditCardStatement

  static constexpr int kStatementUnknown = 0;
  static constexpr int kBankStatement = 1;
  static constexpr int kCreditCardStatement = 2;

  static void Reset() {
    BankOption = 0;
    StatementType = kStatementUnknown;
  }
};
