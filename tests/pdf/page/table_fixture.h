#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <ostream>

#include "model/read_context.h"
#include "pdf/page/complete_table.h"
#include "pdf/page/page.h"
#include "support/fixed_locale.h"
#include "support/test_context.h"

// A table on a page built in code, in the fixed locale and with no bank layout recognised.
// Header titles sit on a page of their own at top 80, rows below from top 100 in lines of 10.
class TableFixture : public FixedLocaleTest {
 protected:
  struct TTitle {
    const char* text;
    int left;
    int width;
  };

  void SetUp() override {
    FixedLocaleTest::SetUp();
    TestContext().StatementType = TReadContext::kStatementUnknown;
  }
  void TearDown() override {
    FixedLocaleTest::TearDown();
  }

  TTextElement* Add(const QString& text, int top, int left, int width, int height = 10) {
    return page.Texts.Add(new TTextElement(text, top, left, height, width, TestContext()));
  }

  void SetHeader(std::initializer_list<TTitle> titles) {
    for (const TTitle& t : titles)
      table.Header.AddText(headerPage.Texts.Add(
          new TTextElement(QString::fromUtf8(t.text), 80, t.left, 10, t.width, TestContext())));
  }
  // Date | Description | Amount, and Balance when asked.
  void SetStandardHeader(bool withBalance) {
    SetHeader({{"Date", 50, 40}, {"Description", 100, 200}, {"Amount", 320, 60}});
    if (withBalance) SetHeader({{"Balance", 400, 60}});
  }

  std::unique_ptr<TTableRow> FindLineAt(int& i) { return table.FindLine(page, page.Texts[i], i); }

  static QStringList Values(const QList<TTextElement*>& list) {
    QStringList v;
    for (const TTextElement* e : list) v.append(e->Value());
    return v;
  }
  QStringList PageValues() const { return Values(page.Texts.Items()); }

  TPage headerPage;
  TPage page;
  TCompleteTable table{TestContext()};
};
