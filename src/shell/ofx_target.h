#pragma once

#include <QHash>
#include <QString>

#include "output/ofx_output.h"

// The OFX targets of the target list: OFX, QFX for Quicken and QBO (Web Connect) for QuickBooks
// Desktop, the last two with the INTU.BID their importers ask for.

// The financial institution id QFX and QBO name when none is set: one that both Quicken and
// QuickBooks Desktop accept for a Web Connect download.
inline constexpr char kDefaultIntuBid[] = "3000";

// How the OFX targets are written beyond what the statements say.
struct TOfxSettings {
  bool Xml = false;  // OFX 2.11 XML instead of 1.02 SGML
  QString IntuBid = QString::fromLatin1(kDefaultIntuBid);
  QString Currency = QStringLiteral("USD");  // of a statement that names none
};

class TStorage;

// The settings "ofxversion" (102 or 211), "intubid" and "ofxcurrency", and the list
// "ofxaccounts" of the accounts given for statements that print none, by statement.
void RestoreOfxSettings(const TStorage& storage, TOfxSettings& settings,
                        QHash<QString, TOfxAccount>& accounts);
void StoreOfxSettings(TStorage& storage, const TOfxSettings& settings,
                      const QHash<QString, TOfxAccount>& accounts);

// Whether a target of the list (its text) is written as OFX.
bool IsOfxTarget(const QString& target);

// The writer's options for target: the INTU.BID only for QFX and QBO.
TOfxOptions OfxOptionsFor(const QString& target, const TOfxSettings& settings);

// What the writer could not write, for the user: the statement of file names no account number,
// or no bank id for a bank account, and none was given; how tells how to give it.
QString UnnamedAccountMessage(const TOfxDocument::TUnnamed& unnamed, const QString& file,
                              const QString& how);

// Characters the SGML form's character set cannot hold, written as '?'; empty for none.
QString ReplacedCharactersMessage(int replaced);
