/*
 * Keeps settings as key/value pairs of one INI file held in memory by SimpleIni, with two
 * function-local instances for the product and the maker. A file is attached with AssignFile;
 * until then reads give their defaults and writes do nothing. Typed reads and writes all go
 * through strings in section "main". Each write marks the store dirty and flushes at once, and a
 * failed save stays pending until the next write or destruction.
 */
#include "shell/storage.h"

// The files are UTF-8 throughout; no wide-character conversion is needed.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION  // the templates are instantiated here, not taken from the library
#include <SimpleIni.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>

// The INI text is UTF-8: on this platform that is the system's 8-bit encoding.
class TIniFile : public CSimpleIniA {
 public:
  TIniFile() : CSimpleIniA(/*isUtf8=*/true, /*multiKey=*/false, /*multiLine=*/false) {
    // Without this the library would write "key = value".
    SetSpaces(false);  // "key=value", as other tools writing these files expect
  }
};

namespace {

const char kMain[] = "main";

QByteArray ListSection(const QString& key) {
  return (QStringLiteral("main_") + key).toUtf8();
}

QByteArray FileArg(const QString& fileName) {
  return QFile::encodeName(fileName);
}

// Day counts are relative to 30 December 1899.
const QDate kDayZero(1899, 12, 30);

}  // namespace

TStorage::TStorage() = default;

TStorage::~TStorage() {
  Flush();
}

void TStorage::AssignFile(const QString& aFileName) {
  Flush();
  // An empty name leaves FIni null, which every read and write tests first.
  if (aFileName.isEmpty()) {  // detaches: back to defaults and ignored writes
    FIni.reset();
    FIniFileName.clear();
    return;
  }
  FIni = std::make_unique<TIniFile>();
  FIniFileName = aFileName;
  FDirty = false;
  // Loading again from scratch drops anything an earlier file left in memory, and FDirty was reset
  // so the new file is not saved until it changes.
  FIni->LoadFile(FileArg(aFileName).constData());  // a missing file simply reads as empty
  // The file appears with the first write, as with the platform's profile functions.
}

QString TStorage::StorageFolder() const {
  if (FIniFileName.isEmpty()) return QString();
  QString folder = QFileInfo(FIniFileName).absolutePath();
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

bool TStorage::Read(const QString& section, const QString& key, QString& value) const {
  if (!FIni) return false;
  // The null default separates a missing key, which returns false so callers use their default,
  // from a stored empty value, which is returned as "".
  const char* v = FIni->GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
  if (!v) return false;
  value = QString::fromUtf8(v);
  return true;
}

QString TStorage::ReadString(const QString& key, const QString& def) const {
  QString value;
  return Read(QString::fromLatin1(kMain), key, value) ? value : def;
}

namespace {

// Accepts "0x1F" or "$1F" (31) and " 42 " (42); hexadecimal is read unsigned and cast, so
// "0xFFFFFFFF" gives -1, and any other text returns false.
bool ParseInteger(QString text, int& value) {
  text = text.trimmed();
  bool ok = false;
  if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    value = static_cast<int>(text.mid(2).toUInt(&ok, 16));
  else if (text.startsWith(u'$'))
    value = static_cast<int>(text.mid(1).toUInt(&ok, 16));
  else
    value = text.toInt(&ok, 10);
  return ok;
}

}  // namespace

int TStorage::ReadInteger(const QString& key, int def) const {
  QString text;
  int value = 0;
  if (Read(QString::fromLatin1(kMain), key, text) && ParseInteger(text, value)) return value;
  return def;
}

bool TStorage::ReadBoolean(const QString& key, bool def) const {
  // The default becomes 1 or 0, so a missing or unreadable value still yields def.
  return ReadInteger(key, def ? 1 : 0) != 0;
}

double TStorage::ReadFloat(const QString& key, double def) const {
  QString text;
  if (!Read(QString::fromLatin1(kMain), key, text)) return def;
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok ? value : def;
}

TDateTime TStorage::ReadDate(const QString& key, TDateTime def) const {
  QString text;
  if (!Read(QString::fromLatin1(kMain), key, text)) return def;
  const QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
  // A count of days from kDayZero: "1900-01-01" gives 2; a text that is not an ISO date falls back
  // to def.
  return date.isValid() ? static_cast<TDateTime>(kDayZero.daysTo(date)) : def;
}

void TStorage::WriteString(const QString& key, const QString& value) {
  if (!FIni) return;
  FIni->SetValue(kMain, key.toUtf8().constData(), value.toUtf8().constData());
  FDirty = true;
  Flush();
}

void TStorage::WriteInteger(const QString& key, int value) {
  WriteString(key, QString::number(value));
}

void TStorage::WriteBoolean(const QString& key, bool value) {
  WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TStorage::WriteFloat(const QString& key, double value) {
  // Seventeen significant digits are enough for a double to read back as the same value.
  WriteString(key, QString::number(value, 'g', 17));
}

void TStorage::WriteDate(const QString& key, TDateTime value) {
  // The fraction is dropped by flooring, so 2.75 is stored as "1900-01-01" and -0.5 as
  // "1899-12-29".
  WriteString(key, kDayZero.addDays(static_cast<qint64>(std::floor(value))).toString(Qt::ISODate));
}

void TStorage::ReadStringList(const QString& key, QStringList& list) const {
  list.clear();
  // Only items "0" to count-1 are read, so items left beyond the count are ignored.
  const int count = ReadInteger(key, 0);
  const QString section = QString::fromUtf8(ListSection(key));
  for (int i = 0; i < count; ++i) {
    QString item;
    if (Read(section, QString::number(i), item) && !item.isEmpty()) list.append(item);
  }
}

void TStorage::WriteStringList(const QString& key, const QStringList& list) {
  if (!FIni) return;
  const QByteArray k = key.toUtf8();
  const QByteArray section = ListSection(key);
  if (list.isEmpty())
    FIni->Delete(kMain, k.constData());
  else
    FIni->SetValue(kMain, k.constData(), QByteArray::number(list.size()).constData());
  // Deleting the whole section clears items of a longer earlier list: writing three items after
  // five leaves no "3" or "4".
  FIni->Delete(section.constData(), nullptr);
  for (qsizetype i = 0; i < list.size(); ++i)
    FIni->SetValue(section.constData(), QByteArray::number(i).constData(),
                   list[i].toUtf8().constData());
  FDirty = true;
  Flush();
}

void TStorage::DeleteValue(const QString& key) {
  if (!FIni) return;
  FIni->Delete(kMain, key.toUtf8().constData());
  FDirty = true;
  Flush();
}

bool TStorage::ValueStored(const QString& key) const {
  QString value;
  return Read(QString::fromLatin1(kMain), key, value);
}

void TStorage::Flush() {
  // Nothing is written for a detached store or when no change is pending.
  if (!FIni || !FDirty) return;
  // A failed save stays pending and is tried again with the next write.
  if (FIni->SaveFile(FileArg(FIniFileName).constData(), /*addSignature=*/false) >= 0)
    FDirty = false;
}

void TStorage::Reload() {
  if (FIniFileName.isEmpty()) return;
  // A copy, so the argument does not refer to the member that AssignFile overwrites; the reload
  // flushes pending changes, then reads the file again to pick up other programs' writes.
  const QString name = FIniFileName;
  AssignFile(name);
}

TStorage& AppStorage() {
  // Built on the first call and destroyed at exit, when its destructor flushes.
  static TStorage storage;
  return storage;
}

TStorage& CompanyStorage() {
  static TStorage storage;
  return storage;
}

namespace {

// An old file directly in folder wins; otherwise the file goes to the maker's subfolder.
QString ChooseFile(const QString& folder, const QString& fileName) {
  const QString direct = folder + fileName;
  if (QFileInfo(direct).isFile()) return direct;
  const QString sub = folder + QStringLiteral("Quillbrook/");
  // The subfolder is created here so the first write can create the file in it.
  QDir().mkpath(sub);
  return sub + fileName;
}

}  // namespace

void SetupStorage(const QString& productName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (!folder.endsWith(u'/')) folder += u'/';
  AppStorage().AssignFile(ChooseFile(folder, productName + QStringLiteral(".ini")));
  CompanyStorage().AssignFile(ChooseFile(folder, QStringLiteral("quillbrook.ini")));
}
