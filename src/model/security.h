#pragma once

#include <QString>

// One entry of the process-wide security registry.
struct TSecurity {
  QString ID;      // a number as text, given by the registry
  QString TypeID;  // kind of identifier or security type; "INTERNAL" when none was given
  QString Name;
  QString Ticker;
};

// Securities keyed by a text compared without regard to case; the registry owns its records.
// It comes into being with the first registration.
class TSecurityRegistry {
 public:
  static bool Exists();
  static const TSecurity* Find(const QString& key);
  static int Count();
  static void Clear();  // releases every record and the registry itself
};

// OFX securities list: key is the upper-cased kind ("INTERNAL" when empty) + ":" + uniqueID.
void RegisterSecurityByTypeAndID(const QString& uniqueID, const QString& uniqueIDType,
                                 const QString& name, const QString& ticker);
// QIF security records: key is the upper-cased, trimmed name.
void RegisterSecurityByNameAndType(const QString& name, const QString& ticker,
                                   const QString& securityType);
