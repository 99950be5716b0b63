// The page view: the window shows the page a grid row was read from with the row's box, a click
// on a box selects its row, lines not taken say why on hover; pages are drawn one at a time.
#include <QComboBox>
#include <QHelpEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include "pdf/page/pdf_extractor_poppler.h"
#include "support/pdf_fixture.h"
#include "window/page_view.h"
#include "window/transaction_grid_model.h"
#include "window_fixture.h"

namespace {

// Registering the environment in a static initialiser makes gtest create the one QApplication
// before any test here runs; the pointer is kept only so the call happens.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

// QRect built from two QPoints treats both corners as inclusive, so this rectangle can be compared
// directly with a box's Units.
QRect UnitsOf(const TRowOrigin& o) {
  return QRect(QPoint(o.Left, o.Top), QPoint(o.Right, o.Bottom));
}

// Ink (dark pixels) of the page's picture under a box.
int Ink(const TPageView& view, const QRect& onCanvas) {
  const QImage picture = view.Picture();
  const double ratio = picture.devicePixelRatio();
  const QRect r = QRect((QRectF(onCanvas).topLeft() * ratio).toPoint(), onCanvas.size() * ratio)
                      .intersected(picture.rect());
  int ink = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ink += qGray(picture.pixel(x, y)) < 128;
  return ink;
}

// This is a linear search by pointer that returns the first box for the transaction, or nullptr
// when the page has none. The pointer aims into the list Boxes() returns, so it holds only while
// the view keeps that list.
const TPageView::TBox* BoxOf(const TPageView& view, const TParsedTransaction* t) {
  for (const TPageView::TBox& box : view.Boxes())
    if (box.Transaction == t) return &box;
  return nullptr;
}

// The parameter is the index put into the window's PDF library choice; the instantiation at the
// end names 0 Poppler and 1 MuPDF.
class PageViewWindow : public ::testing::TestWithParam<int> {
 protected:
  TTempHome home;
  TDialogLog log;
  std::unique_ptr<TfmMain> window;

  // The library is chosen before OpenFiles so the statement is read with it. The window must be
  // exposed before a test runs so the view can paint. More than four rows are required because the
  // tests use rows 0, 1, 3 and the last.
  void SetUp() override {
    window = std::make_unique<TfmMain>(QStringList{}, log.Dialogs());
    window->PDFLibrary->setCurrentIndex(GetParam());
    window->OpenFiles({Example("checking-statement.pdf")});
    window->resize(1100, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_GT(window->Grid().rowCount(), 4);
  }
  TPageView& View() { return *window->PageView; }
  // Both tab levels are switched: first the main tab to the source sheet, then the source tabs to
  // the page view.
  void ShowPageView() {
    window->pcMain->setCurrentWidget(window->tsSource);
    window->pcSource->setCurrentWidget(window->PageView);
  }
  // ClearAndSelect with Rows leaves this row as the only selection and also makes it current,
  // which is what the view follows.
  void SelectRow(int row) {
    window->lvImport->selectionModel()->setCurrentIndex(
        window->Grid().index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // Rows are read in the grid's present order, so after a sort the same index can give another
  // transaction.
  const TParsedTransaction* RowTransaction(int row) {
    return window->Session().Rows()[row].Transaction;
  }
};

TEST_P(PageViewWindow, SelectingARowShowsItsPageAndBoxAndAClickOnABoxSelectsItsRow) {
  ShowPageView();
  EXPECT_EQ(window->pcSource->tabText(window->pcSource->indexOf(window->PageView)), "Page View");
  const int rows = window->Grid().rowCount();
  // The last row is on the second page: the view follows the selection from page to page.
  for (const int row : {rows - 1, 1}) {
    SelectRow(row);
    const TParsedTransaction* t = RowTransaction(row);
    ASSERT_TRUE(t->Origin().OnPage());
    EXPECT_EQ(View().CurrentFile(), Example("checking-statement.pdf"));
    EXPECT_EQ(View().CurrentPage(), t->Origin().Page) << "row " << row;
    EXPECT_EQ(View().Highlighted(), t);
    const TPageView::TBox* box = BoxOf(View(), t);
    ASSERT_NE(box, nullptr) << "row " << row;
    EXPECT_EQ(box->Units, UnitsOf(t->Origin()));
    ASSERT_FALSE(View().Picture().isNull());
    // More than 50 dark pixels under the box shows it sits on printed text rather than blank
    // paper.
    EXPECT_GT(Ink(View(), View().BoxOnCanvas(*box)), 50) << "the box lies over the row's text";
  }
  EXPECT_EQ(RowTransaction(rows - 1)->Origin().Page, 2);

  // Every row of the page has its box; a click on one selects that row alone.
  const TParsedTransaction* clicked = RowTransaction(3);
  // The view is still on row 1's page after the loop, so row 3's box must be among the boxes
  // currently shown.
  ASSERT_EQ(clicked->Origin().Page, View().CurrentPage());
  const TPageView::TBox* box = BoxOf(View(), clicked);
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(View().Canvas(), Qt::LeftButton, {}, View().BoxOnCanvas(*box).center());
  EXPECT_EQ(window->SelectedRows(), QList<int>{3});
  EXPECT_EQ(window->lvImport->currentIndex().row(), 3);
  EXPECT_EQ(View().Highlighted(), clicked);

  // The grid sorted: the click finds the row where it went.
  window->Grid().ClickColumn(2);
  window->Grid().ClickColumn(2);
  int moved = -1;
  for (int r = 0; r < rows; ++r)
    if (RowTransaction(r) == clicked) moved = r;
  ASSERT_NE(moved, 3) << "the sort moved the row";
  // The box found before the sort is clicked again, so the view must map the same transaction to
  // its new grid index.
  QTest::mouseClick(View().Canvas(), Qt::LeftButton, {}, View().BoxOnCanvas(*box).center());
  ASSERT_GE(moved, 0);
  EXPECT_EQ(window->SelectedRows(), QList<int>{moved});

  // A click beside every box leaves the selection alone.
  QTest::mouseClick(View().Canvas(), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(window->SelectedRows(), QList<int>{moved});
}

TEST_P(PageViewWindow, LinesNotTakenCarryTheirReasonOnHover) {
  ShowPageView();
  SelectRow(0);
  ASSERT_EQ(View().CurrentPage(), 1);
  const TPageView::TBox* opening = nullptr;
  for (const TPageView::TBox& box : View().Boxes())
    if (!box.Transaction && box.Reason == "balance line") opening = &box;
  ASSERT_NE(opening, nullptr) << "the opening balance is read and not taken";
  EXPECT_GT(Ink(View(), View().BoxOnCanvas(*opening)), 50);

  const QPoint at = View().BoxOnCanvas(*opening).center();
  // A ToolTip help event is sent directly to the canvas, so the tooltip is produced synchronously
  // without waiting for a real hover delay.
  QHelpEvent hover(QEvent::ToolTip, at, View().Canvas()->mapToGlobal(at));
  QCoreApplication::sendEvent(View().Canvas(), &hover);
  EXPECT_EQ(QToolTip::text(), "Not taken: balance line");
  // Not a row: a click on it selects nothing.
  window->lvImport->clearSelection();
  QTest::mouseClick(View().Canvas(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(window->SelectedRows().isEmpty());
  // Hiding the tooltip stops it from carrying into later tests.
  QToolTip::hideText();
}

// The QIF rows have no page origin, so loading them must clear the boxes, the file and the picture
// left by the PDF.
TEST_P(PageViewWindow, InterchangeRowsAndNewLoadsLeaveNoStaleBoxes) {
  ShowPageView();
  SelectRow(0);
  ASSERT_FALSE(View().Boxes().isEmpty());
  window->Session().ClearListView();
  window->OpenFiles({Example("checking.qif")});
  ASSERT_GT(window->Grid().rowCount(), 0);
  EXPECT_TRUE(View().Boxes().isEmpty());
  EXPECT_TRUE(View().CurrentFile().isEmpty());
  SelectRow(0);
  EXPECT_EQ(View().Highlighted(), nullptr);
  EXPECT_TRUE(View().Picture().isNull());
}

TEST_P(PageViewWindow, ALockedStatementIsDrawnWithThePasswordGivenWhenLoading) {
  QTemporaryDir dir;
  const QString locked = dir.filePath("locked.pdf");
  ASSERT_TRUE(EncryptPdf(Example("checking-statement.pdf"), locked, "secret", "owner"))
      << "qpdf is needed";
  // Exactly one password answer is queued; a second prompt would find the list empty and cancel.
  log.PasswordAnswers = QStringList{"secret"};
  window->Session().ClearListView();
  window->OpenFiles({locked});
  ASSERT_GT(window->Grid().rowCount(), 4);
  EXPECT_EQ(log.PasswordPrompts, 1);
  ShowPageView();
  SelectRow(0);
  EXPECT_EQ(View().CurrentFile(), locked);
  EXPECT_FALSE(View().Picture().isNull()) << View().Error().toStdString();
  // The prompt count is checked after drawing as well as after loading: drawing reuses the
  // password given while loading.
  EXPECT_EQ(log.PasswordPrompts, 1) << "the password is not asked for again";
}

INSTANTIATE_TEST_SUITE_P(Libraries, PageViewWindow, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "MuPDF" : "Poppler"; });

// Draws through a real renderer and records each page it was asked for.
class TCountingRenderer : public TPDFPageRenderer {
 public:
  // Only a reference to the list is held, so the list must outlive the renderer.
  TCountingRenderer(std::unique_ptr<TPDFPageRenderer> inner, QList<int>& drawn)
      : FInner(std::move(inner)), FDrawn(drawn) {}
  int PageCount() const override { return FInner->PageCount(); }
  QImage RenderPage(int page, double dpi) override {
    // The page is recorded before delegating, so a page is counted even if the inner renderer
    // fails.
    FDrawn.append(page);
    return FInner->RenderPage(page, dpi);
  }

 private:
  std::unique_ptr<TPDFPageRenderer> FInner;
  QList<int>& FDrawn;
};

// With 400 one-line pages, only pages actually shown may be rendered. Each of them is rendered
// once, and the document is opened once.
TEST(PageView, DrawsOnlyThePageShownAndOnlyOnce) {
  QTemporaryDir dir;
  const QString file = dir.filePath("long.pdf");
  TPdfFixture pdf;
  const int pages = 400;
  for (int p = 1; p <= pages; ++p) {
    if (p > 1) pdf.NewPage();
    pdf.Text(QStringLiteral("Page %1 line").arg(p), 72, 100);
  }
  ASSERT_TRUE(pdf.Write(file));

  // A statement whose page 250 has a line not taken.
  TStatementExplanation statement{file, {}, {}};
  TSkippedRow skipped;
  skipped.Origin.Page = 250;
  // The box is given in page units, like the Units compared in the window tests.
  skipped.Origin.Left = 300, skipped.Origin.Top = 380, skipped.Origin.Right = 700;
  skipped.Origin.Bottom = 420;
  skipped.Reason = TSkipReason::TotalLine;
  statement.Skipped.append(skipped);

  QList<int> drawn;
  int opened = 0;
  TPageView view;
  // The opener counts how often the view opens a document and wraps each opened renderer in the
  // counting one.
  view.SetOpener([&](const QString& name) -> std::unique_ptr<TPDFPageRenderer> {
    ++opened;
    return std::make_unique<TCountingRenderer>(TPDFExtractorPoppler().OpenRenderer(name), drawn);
  });
  view.resize(600, 500);
  view.SetStatements({statement});
  EXPECT_EQ(opened, 0) << "nothing is opened while the view is hidden";
  EXPECT_TRUE(drawn.isEmpty());

  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(drawn, QList<int>{1});
  for (int i = 0; i < 3; ++i) view.Canvas()->repaint();
  EXPECT_EQ(drawn, QList<int>{1}) << "a paint draws from the picture kept";

  auto* page = view.findChild<QSpinBox*>("edPage");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->maximum(), pages);
  page->setValue(250);
  EXPECT_EQ(view.CurrentPage(), 250);
  EXPECT_EQ(drawn, (QList<int>{1, 250}));
  ASSERT_EQ(view.Boxes().size(), 1);
  EXPECT_EQ(view.Boxes()[0].Reason, "total line");
  // Showing page 250 again renders nothing new, because the rendered list stays at three entries.
  view.ShowPage(0, 250);
  // A page past the end is clamped: 450 becomes the last page, 400.
  view.ShowPage(0, pages + 50);  // past the end: the last page
  EXPECT_EQ(view.CurrentPage(), pages);
  EXPECT_EQ(drawn, (QList<int>{1, 250, pages}));
  EXPECT_EQ(opened, 1) << "the document stays open from page to page";
}

TEST(PageView, AStatementThatCannotBeOpenedSaysWhyAndTakesNoClicks) {
  TPageView view;
  view.SetOpener(
      [](const QString&) -> std::unique_ptr<TPDFPageRenderer> { throw EPdfLockedError(false); });
  QList<const TParsedTransaction*> clicked;
  QObject::connect(&view, &TPageView::TransactionClicked,
                   [&](const TParsedTransaction* c) { clicked << c; });
  // The statement has no rows and no skipped lines, so nothing on the canvas can map to a
  // transaction.
  view.SetStatements({{QStringLiteral("/nowhere/locked.pdf"), {}, {}}});
  view.resize(400, 300);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_TRUE(view.Picture().isNull());
  EXPECT_EQ(view.Error(), "The PDF document is locked with a password");
  // The current page stays at 1 even though nothing could be drawn.
  EXPECT_EQ(view.CurrentPage(), 1);
  QTest::mouseClick(view.Canvas(), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_TRUE(clicked.isEmpty());
}

}  // namespace
