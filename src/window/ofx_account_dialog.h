#pragma once

#include <QDialog>

#include "output/ofx_output.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Asks for the account of an OFX output whose statement does not print it: its kind, bank id
// (routing number) and account number. OK takes an account number, and a bank id unless the
// account is a card.
class TOfxAccountDialog : public QDialog {
  Q_OBJECT

 public:
  // statement names the statement asked for; account is what it says, shown to be completed.
  TOfxAccountDialog(QWidget* parent, const QString& statement, const TOfxAccount& account);
  TOfxAccount Account() const;

  // Shows the dialog; false when cancelled, else account holds the answer.
  static bool Ask(QWidget* parent, const QString& statement, TOfxAccount& account);

  QComboBox* Kind;
  QLineEdit* BankId;
  QLineEdit* AccountId;
  QPushButton* Ok;

 private:
  void Update();
};
