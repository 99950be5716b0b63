#include "model/read_context.h"

#include <QDate>

#include "model/date_helper.h"
#include "model/locale_info.h"

TReadContext TReadContext::FromLocale() {
  TReadContext c;
  c.CurrentYear = QDate::currentDate().year();
  c.DefaultYear = c.CurrentYear;
  // The C locale's "d MMM yyyy" says nothing of how the user writes dates; like a year-first
  // locale it leaves the most common order of statement files, month first.
  const ILocaleInfo& locale = CurrentLocaleInfo();
  const QString localeFormat = locale.ShortDateFormat().trimmed();
  c.SetPreferredDateFormat(locale.IsPlainC() || localeFormat.startsWith(u'y', Qt::CaseInsensitive)
                               ? QStringLiteral("M/D/Y")
                               : localeFormat);
  return c;
}

void TReadContext::SetPreferredDateFormat(const QString& format) {
  const int index = format.isEmpty() ? -1 : TDateHelper::GetDateFormatIndex(format);
  PreferredDateFormat = TDateHelper::GetDateFormatByIndex(index);
  ConfirmedDateFormat = PreferredDateFormat;
}

bool TReadContext::RescanNeeded() const {
  return TDateHelper::GetDateFormatIndex(PreferredDateFormat) !=
         TDateHelper::GetDateFormatIndex(ConfirmedDateFormat);
}

void TReadContext::NoteProvedOrder(int order) {
  if (order >= 0) ConfirmedDateFormat = TDateHelper::GetDateFormatByIndex(order);
}
