/*
 * Asks in a modal dialog for an OFX account's kind, bank id and account number when a statement
 * does not print them. Ask builds the dialog from what is already known and runs exec. On OK it
 * writes back Account(), which reads the widgets, trims the texts and leaves the bank id empty for
 * cards. Update runs once at the end of construction and after every change of kind or field. It
 * disables the bank id for cards and enables OK only for a complete account.
 */
#include "window/ofx_account_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/app_identity.h"

TOfxAccountDialog::TOfxAccountDialog(QWidget* parent, const QString& statement,
                                     const TOfxAccount& account)
    : QDialog(parent) {
  setWindowTitle(AppIdentity::Name());
  auto* layout = new QVBoxLayout(this);
  // With an empty statement name, %1 becomes empty, so quotes appear only around an actual name.
  auto* text = new QLabel(
      QStringLiteral("The statement %1 does not print its account. The accounting program "
                     "books the transactions to the account named here; it is kept for the "
                     "statement's next conversion.")
          .arg(statement.isEmpty() ? QString() : u'"' + statement + u'"'));
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* form = new QFormLayout;
  Kind = new QComboBox;
  // In the order of TOfxAccount::TKind.
  Kind->addItems({QStringLiteral("Checking"), QStringLiteral("Savings"),
                  QStringLiteral("Line of credit"), QStringLiteral("Credit card")});
  // The stored kind is used directly as the combo index, so the item order must match TKind's
  // values.
  Kind->setCurrentIndex(account.Kind);
  BankId = new QLineEdit(account.BankId);
  AccountId = new QLineEdit(account.AccountId);
  form->addRow(QStringLiteral("Account type:"), Kind);
  form->addRow(QStringLiteral("Bank id (routing number):"), BankId);
  form->addRow(QStringLiteral("Account number:"), AccountId);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  Ok = buttons->button(QDialogButtonBox::Ok);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Kind, &QComboBox::currentIndexChanged, this, &TOfxAccountDialog::Update);
  connect(BankId, &QLineEdit::textChanged, this, &TOfxAccountDialog::Update);
  connect(AccountId, &QLineEdit::textChanged, this, &TOfxAccountDialog::Update);
  Update();
}

TOfxAccount TOfxAccountDialog::Account() const {
  TOfxAccount account;
  account.Kind = TOfxAccount::TKind(Kind->currentIndex());
  account.AccountId = AccountId->text().trimmed();
  // For a card the bank id is left at its default, even if text was typed before the kind was
  // switched to card.
  if (!account.IsCard()) account.BankId = BankId->text().trimmed();
  return account;
}

void TOfxAccountDialog::Update() {
  const TOfxAccount account = Account();
  BankId->setEnabled(!account.IsCard());
  // Texts are trimmed first, so spaces alone count as empty. For example, a card with account
  // "1234" enables OK, while a checking account with "1234" and no bank id leaves it disabled.
  Ok->setEnabled(!account.AccountId.isEmpty() && (account.IsCard() || !account.BankId.isEmpty()));
}

bool TOfxAccountDialog::Ask(QWidget* parent, const QString& statement, TOfxAccount& account) {
  TOfxAccountDialog dialog(parent, statement, account);
  if (dialog.exec() != QDialog::Accepted) return false;
  account = dialog.Account();
  return true;
}
