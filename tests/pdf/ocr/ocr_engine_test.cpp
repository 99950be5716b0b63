#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "pdf/ocr/ocr_engine.h"
#include "pdf/page/pdf_extractor_poppler.h"
#include "support/pdf_fixture.h"

namespace {

int ThreadCount() {
  return static_cast<int>(
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

TEST(OcrEngineTest, ReadsAPageOnItsOwnThreadAlone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("line.pdf"));
  TPdfFixture pdf;
  pdf.Text("03/04 Grocery Outlet 82.16", 72, 100, 12)
      .Text("03/05 Payroll Deposit 1,850.00", 72, 120, 12);
  ASSERT_TRUE(pdf.Write(path));
  // In grey already: Qt converts large pictures on threads of its own pool.
  const QImage picture = TPDFExtractorPoppler()
                             .OpenRenderer(path)
                             ->RenderPage(1, 150)
                             .convertToFormat(QImage::Format_Grayscale8);
  TOcrEngine engine(QStringLiteral("eng"));
  ASSERT_TRUE(engine.IsReady());

  // Tesseract's OpenMP threads stay parked in their pool once started, so the threads of the
  // process after a page show whether any were.
  const int before = ThreadCount();
  QStringList read;
  for (const TOcrWord& w : engine.Read(picture, 150)) read.append(w.Text);
  EXPECT_TRUE(read.contains(u"Grocery")) << read.join(u' ').toStdString();
  EXPECT_TRUE(read.contains(u"1,850.00")) << read.join(u' ').toStdString();
  EXPECT_EQ(ThreadCount(), before);
}

}  // namespace
