#pragma once

#include <QString>

// What the recognisers need to know of the user's regional settings. The system locale answers
// by default; tests install a fixed one so that they run the same on any machine.
class ILocaleInfo {
 public:
  virtual ~ILocaleInfo() = default;
  virtual QChar DateSeparator() const = 0;
  virtual QString ShortDateFormat() const = 0;  // e.g. "M/d/yyyy"
  virtual QChar DecimalSeparator() const = 0;
  virtual QChar ThousandSeparator() const = 0;
  virtual QString ShortMonthName(int month) const = 0;  // month 1..12
  virtual QString LongMonthName(int month) const = 0;
  // No real locale is set (the C/POSIX locale of containers, servers and CI): its formats are
  // placeholders rather than the user's habits.
  virtual bool IsPlainC() const = 0;
};

// The locale in force: the system's unless a test installed another.
const ILocaleInfo& CurrentLocaleInfo();

// Installs info (not owned; nullptr restores the system locale). Returns the previous one.
// Install a fixed locale after setting its fields: caches built from it are keyed by install.
const ILocaleInfo* SetLocaleInfo(const ILocaleInfo* info);

// Changes with every SetLocaleInfo, so that tables built from the locale know when to rebuild.
int LocaleInfoGeneration();

// A locale with fixed answers, for tests and for the writers that force their own separators.
class TFixedLocaleInfo : public ILocaleInfo {
 public:
  QChar dateSeparator = u'/';
  QString shortDateFormat = QStringLiteral("M/d/yyyy");
  QChar decimalSeparator = u'.';
  QChar thousandSeparator = u',';
  QString shortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  QString longMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
  bool plainC = false;

  QChar DateSeparator() const override { return dateSeparator; }
  QString ShortDateFormat() const override { return shortDateFormat; }
  QChar DecimalSeparator() const override { return decimalSeparator; }
  QChar ThousandSeparator() const override { return thousandSeparator; }
  QString ShortMonthName(int month) const override {
    return month >= 1 && month <= 12 ? shortMonths[month - 1] : QString();
  }
  QString LongMonthName(int month) const override {
    return month >= 1 && month <= 12 ? longMonths[month - 1] : QString();
  }
  bool IsPlainC() const override { return plainC; }
};

// Installs a locale for the lifetime of the object (tests).
class TScopedLocaleInfo {
 public:
  explicit TScopedLocaleInfo(const ILocaleInfo* info) : FPrevious(SetLocaleInfo(info)) {}
  ~TScopedLocaleInfo() { SetLocaleInfo(FPrevious); }
  TScopedLocaleInfo(const TScopedLocaleInfo&) = delete;
  TScopedLocaleInfo& operator=(const TScopedLocaleInfo&) = delete;

 private:
  const ILocaleInfo* FPrevious;
};

// Number text in the locale's format (its decimal separator, no thousands separators), as the
// platform's plain float conversion reads it. Surrounding blanks are allowed.
bool TryLocaleStrToFloat(const QString& text, double& value);
