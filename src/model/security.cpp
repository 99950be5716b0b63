#include "model/security.h"

#include <QHash>
#include <vector>

#include <memory>

namespace {

struct TSecurityList {
  std::vector<std::unique_ptr<TSecurity>> records;  // registration order: IDs are positions
  QHash<QString, TSecurity*> byKey;           // upper-cased key
};

std::unique_ptr<TSecurityList> gSecurities;  // none until the first registration

TSecurity* FindOrAdd(const QString& key, bool& added) {
  if (!gSecurities) gSecurities = std::make_unique<TSecurityList>();
  const QString k = key.toUpper();
  if (TSecurity* s = gSecurities->byKey.value(k)) {
    added = false;
    return s;
  }
  gSecurities->records.push_back(std::make_unique<TSecurity>());
  TSecurity* s = gSecurities->records.back().get();
  gSecurities->byKey.insert(k, s);
  added = true;
  return s;
}

}  // namespace

bool TSecurityRegistry::Exists() { return gSecurities != nullptr; }

const TSecurity* TSecurityRegistry::Find(const QString& key) {
  return gSecurities ? gSecurities->byKey.value(key.toUpper()) : nullptr;
}

int TSecurityRegistry::Count() { return gSecurities ? int(gSecurities->records.size()) : 0; }

void TSecurityRegistry::Clear() { gSecurities.reset(); }

void RegisterSecurityByTypeAndID(const QString& uniqueID, const QString& uniqueIDType,
                                 const QString& name, const QString& ticker) {
  const QString kind = uniqueIDType.isEmpty() ? QStringLiteral("INTERNAL") : uniqueIDType;
  bool added = false;
  TSecurity* s = FindOrAdd(kind.toUpper() + u':' + uniqueID, added);
  if (added) {
    s->ID = QString::number(gSecurities->records.size() - 1);
    s->TypeID = kind;
  }
  s->Name = name;
  s->Ticker = ticker;
}

void RegisterSecurityByNameAndType(const QString& name, const QString& ticker,
                                   const QString& securityType) {
  bool added = false;
  TSecurity* s = FindOrAdd(name.trimmed().toUpper(), added);
  if (added) {
    s->ID = QString::number(gSecurities->records.size());
    s->TypeID = QStringLiteral("INTERNAL");
  }
  s->Name = name;
  if (!ticker.isEmpty()) s->Ticker = ticker;
  s->TypeID = securityType;
}
