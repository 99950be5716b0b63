#pragma once

#include <QString>
#include <QStringList>

class TCompleteTable;

// Which header title of a transaction table holds which value. Each role is the position of a
// title in the header's Texts (-1 when none); after row assembly a row's element at the same
// position is that column's value.
//
// Tables printed in two or three column groups side by side (a narrow checks list, for example)
// get the roles of their second and third group as well.
struct TColumnRoles {
  int Date = -1;
  int PostDate = -1;  // only steers which column becomes the date column
  int Credit = -1;
  int Debit = -1;
  int Amount = -1;
  int Check = -1;
  int Description = -1;
  int Type = -1;
  int Balance = -1;
  int Reference = -1;
  int Currency = -1;  // claimed so that no other role takes it; its values are not read

  struct TSecondGroup {
    int Date = -1;
    int Check = -1;
    int Reference = -1;
    int Description = -1;
    int Type = -1;
    int Amount = -1;
    int Balance = -1;  // claimed only
  } Second;

  struct TThirdGroup {
    int Date = -1;
    int Check = -1;
    int Description = -1;
    int Type = -1;
    int Amount = -1;
    int Reference = -1;
  } Third;

  // The roles of table's header, matched in three passes of growing looseness (whole title,
  // title start, anywhere in the title); each pass fills only the roles still unset, and a title
  // claimed by one role is not taken by another. checksTable: a checks table may take a "ROW"
  // title as its check column.
  static TColumnRoles Match(const TCompleteTable& table);
  static TColumnRoles Match(const QStringList& titles, bool checksTable);

  // With more than one title naming an amount ("International amount", "Amount (in INR)"), the
  // amount column is the one whose cells carry decimals in the most rows of table: a foreign
  // amount printed on a few rows, or a count, is not the statement's amount.
  void PreferAmountWithDecimals(const TCompleteTable& table);

  // The second group counts when its date, its amount and one of its text columns lie right of
  // position 2; the third group the same right of position 5.
  bool SecondGroupActive() const;
  bool ThirdGroupActive() const;
};
