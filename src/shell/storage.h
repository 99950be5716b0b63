#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "model/parsed_transaction.h"

class TIniFile;

// Settings as key/value pairs of section "main" of one INI file. Every write is flushed to the file
// at once, so two programs sharing a file see each other's changes. Before a file is assigned,
// reads return their defaults and writes are ignored.
class TStorage {
 public:
  TStorage();
  ~TStorage();  // flushes and closes
  TStorage(const TStorage&) = delete;
  TStorage& operator=(const TStorage&) = delete;

  // Closes the current file (flushing it) and opens aFileName; a missing file reads as empty and
  // is created by the first write.
  void AssignFile(const QString& aFileName);
  const QString& FileName() const { return FIniFileName; }
  QString StorageFolder() const;  // with a trailing '/'; empty before a file is assigned

  QString ReadString(const QString& key, const QString& def) const;
  int ReadInteger(const QString& key, int def) const;    // decimal, or hexadecimal after "0x"
  bool ReadBoolean(const QString& key, bool def) const;  // any non-zero integer is true
  double ReadFloat(const QString& key, double def) const;
  TDateTime ReadDate(const QString& key, TDateTime def) const;

  void WriteString(const QString& key, const QString& value);
  void WriteInteger(const QString& key, int value);
  void WriteBoolean(const QString& key, bool value);
  void WriteFloat(const QString& key, double value);
  void WriteDate(const QString& key, TDateTime value);

  // A list under key: the count in "main"/key, the items as "0".."count-1" of section "main_"+key.
  // Empty items are skipped when reading.
  void ReadStringList(const QString& key, QStringList& list) const;
  // An empty list removes the count key; the item section is always rewritten from scratch.
  void WriteStringList(const QString& key, const QStringList& list);

  void DeleteValue(const QString& key);
  bool ValueStored(const QString& key) const;

  void Flush();  // writes pending changes; nothing is pending after a successful write
  void Reload();

 private:
  bool Read(const QString& section, const QString& key, QString& value) const;

  QString FIniFileName;
  std::unique_ptr<TIniFile> FIni;  // none before a file is assigned
  bool FDirty = false;
};

// The product's own settings and the maker-wide file; both created on first use.
TStorage& AppStorage();
TStorage& CompanyStorage();

// Chooses the two files under the generic configuration folder: an old file lying directly in
// it keeps being used, otherwise the maker's subfolder (created when missing) holds them.
void SetupStorage(const QString& productName);
