#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <vector>

#include "model/locale_info.h"
#include "model/parsed_account.h"
#include "model/parsed_transaction.h"
#include "model/security.h"
#include "readers/text_file_lines.h"

// Lines of a fixture file under tests/readers/fixtures.
inline TTextLines FixtureLines(const char* name) {
  TTextLines lines;
  ReadTextFile(QStringLiteral(FX_SOURCE_DIR "/tests/readers/fixtures/") + QLatin1String(name),
               lines);
  return lines;
}

// Copies of the lines, to compare or to cut.
inline QStringList LineList(const TTextLines& lines) {
  QStringList list;
  for (qsizetype i = 0; i < lines.size(); ++i) list.append(lines[i].toString());
  return list;
}

inline TDateTime DayCount(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
  return double(QDate(y, m, d).toJulianDay() - QDate(1899, 12, 30).toJulianDay()) +
         ((hh * 60.0 + mm) * 60.0 + ss) / 86400.0;
}

// Starts each test from empty registries and a fixed "." locale; handed-over transactions stay
// bound to their accounts, so clearing the account registry frees them too.
class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TAccountRegistry::DestroyAll();
    TSecurityRegistry::Clear();
  }
  void TearDown() override {
    TAccountRegistry::DestroyAll();
    TSecurityRegistry::Clear();
  }

  TImportItemCallback Collect() {
    return [this](TParsedTransaction* t) { items.push_back(t); };
  }

  TFixedLocaleInfo locale;
  TScopedLocaleInfo scopedLocale{&locale};
  std::vector<TParsedTransaction*> items;
};
