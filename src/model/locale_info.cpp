#include "model/locale_info.h"

#include <QLocale>

#include <cmath>

namespace {

class TSystemLocaleInfo : public ILocaleInfo {
 public:
  // The separators are asked for with every number written: read them once.
  TSystemLocaleInfo()
      : FLocale(QLocale::system()),
        FDecimal(FirstOr(FLocale.decimalPoint(), u'.')),
        FThousand(FirstOr(FLocale.groupSeparator(), u',')) {}

  // For "dd.MM.yyyy" this gives '.'; blanks and the quote marks of quoted text are skipped, and a
  // format with no separator falls back to '/'.
  QChar DateSeparator() const override {
    // Qt has no separate date separator: take the first non-letter of the short date format.
    for (QChar c : FLocale.dateFormat(QLocale::ShortFormat))
      if (!c.isLetterOrNumber() && c != u' ' && c != u'\'') return c;
    return u'/';
  }
  QString ShortDateFormat() const override { return FLocale.dateFormat(QLocale::ShortFormat); }
  QChar DecimalSeparator() const override { return FDecimal; }
  QChar ThousandSeparator() const override { return FThousand; }
  QString ShortMonthName(int month) const override {
    return FLocale.monthName(month, QLocale::ShortFormat);
  }
  QString LongMonthName(int month) const override {
    return FLocale.monthName(month, QLocale::LongFormat);
  }
  bool IsPlainC() const override { return FLocale.language() == QLocale::C; }

 private:
  static QChar FirstOr(const QString& s, QChar fallback) { return s.isEmpty() ? fallback : s[0]; }

  QLocale FLocale;
  QChar FDecimal, FThousand;
};

const ILocaleInfo* gInstalled = nullptr;
int gGeneration = 0;

}  // namespace

const ILocaleInfo& CurrentLocaleInfo() {
  if (gInstalled) return *gInstalled;
  // Built on the first call while nothing is installed, then kept for the life of the process.
  static const TSystemLocaleInfo systemInfo;
  return systemInfo;
}

const ILocaleInfo* SetLocaleInfo(const ILocaleInfo* info) {
  const ILocaleInfo* previous = gInstalled;
  gInstalled = info;
  // Bumped even when the same pointer is installed again, so every install invalidates caches.
  ++gGeneration;
  return previous;
}

int LocaleInfoGeneration() {
  return gGeneration;
}

bool TryLocaleStrToFloat(const QString& text, double& value) {
  QString s = text.trimmed();
  if (s.isEmpty()) return false;
  const QChar dec = CurrentLocaleInfo().DecimalSeparator();
  if (dec != u'.') {
    // Under a comma locale "1.5" is refused rather than read with the dot as the decimal point;
    // "1,5" becomes "1.5".
    if (s.contains(u'.')) return false;
    s.replace(dec, u'.');
  }
  bool ok = false;
  const double v = s.toDouble(&ok);
  // Infinite and NaN results are refused, leaving value untouched.
  if (!ok || !std::isfinite(v)) return false;
  value = v;
  return true;
}
