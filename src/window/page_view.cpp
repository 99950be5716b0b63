/*
 * Shows a statement page as a picture with boxes over the rows read from it: solid boxes for rows
 * taken as transactions, dashed boxes for rows not taken, and a thicker box for the highlighted
 * transaction. TPageView holds the statements, the current statement and page, and one renderer.
 * TPageCanvas paints the picture and boxes and turns hovers, tooltips and clicks into lookups
 * through BoxAt. ShowPage selects a page and collects its boxes. EnsureDrawn opens the document
 * and renders only while the view is visible, so a page chosen while hidden is drawn on the next
 * showEvent.
 */
#include "window/page_view.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

#include "model/parsed_transaction.h"
#include "pdf/page/pdf_page_renderer.h"

namespace {

// QRect built from two points is inclusive, so Right and Bottom are the last units inside the row;
// BoxOnCanvas adds 1 to match.
QRect UnitsOf(const TRowOrigin& o) {
  return QRect(QPoint(o.Left, o.Top), QPoint(o.Right, o.Bottom));
}

const QColor kTaken(30, 100, 200);
const QColor kNotTaken(220, 120, 0);
const QColor kHighlight(200, 30, 30);

}  // namespace

// The page's picture with the boxes over it; sized to the picture.
class TPageCanvas : public QWidget {
 public:
  explicit TPageCanvas(TPageView* view) : FView(view) {
    setObjectName(QStringLiteral("PageCanvas"));
    setMouseTracking(true);
  }

  // The picture is rendered at kDpi times the device ratio, so dividing by that ratio gives its
  // logical size. On a 2x screen, a picture 1700 pixels wide lays out 850 wide. Without a picture,
  // 400 by 300 leaves room for the error text.
  QSize sizeHint() const override {
    const QImage& picture = FView->FPicture;
    if (picture.isNull()) return QSize(400, 300);
    return (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Mid));
    const QImage& picture = FView->FPicture;
    if (picture.isNull()) {
      p.setPen(palette().color(QPalette::Text));
      p.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                 FView->FError);
      return;
    }
    p.drawImage(QPoint(0, 0), picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const TPageView::TBox& box : FView->FBoxes) {
      const bool taken = box.Transaction != nullptr;
      const bool highlighted = taken && box.Transaction == FView->FHighlighted;
      QColor colour = highlighted ? kHighlight : taken ? kTaken : kNotTaken;
      QPen pen(colour, highlighted ? 3 : 1, taken ? Qt::SolidLine : Qt::DashLine);
      // The fills are translucent so the text underneath stays readable: alpha 70 when
      // highlighted, 28 when taken, 20 when not taken, out of 255.
      colour.setAlpha(highlighted ? 70 : taken ? 28 : 20);
      p.setPen(pen);
      p.setBrush(colour);
      p.drawRect(FView->BoxOnCanvas(box));
    }
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      const TPageView::TBox* box = FView->BoxAt(help->pos());
      // A row not taken shows NotTakenPrefix before its reason; a taken row shows its sign reason
      // only when it has one. Returning true keeps the default tooltip handling out.
      if (box && !box->Transaction)
        QToolTip::showText(help->globalPos(), FView->NotTakenPrefix + u' ' + box->Reason, this,
                           FView->BoxOnCanvas(*box));
      else if (box && !box->Reason.isEmpty())
        QToolTip::showText(help->globalPos(), box->Reason, this, FView->BoxOnCanvas(*box));
      else
        QToolTip::hideText();
      return true;
    }
    return QWidget::event(event);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const TPageView::TBox* box = FView->BoxAt(event->position().toPoint());
    // Only taken rows react to a click, so only they get the pointing-hand cursor.
    setCursor(box && box->Transaction ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const TPageView::TBox* box = FView->BoxAt(event->position().toPoint());
    if (!box || !box->Transaction) return;
    const TParsedTransaction* t = box->Transaction;
    // The highlight is set directly rather than through ShowTransaction, so the page does not
    // change and nothing scrolls.
    FView->FHighlighted = t;
    update();
    emit FView->TransactionClicked(t);
  }

 private:
  TPageView* FView;
};

TPageView::TPageView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 2, 4, 0);
  cbStatement = new QComboBox;
  cbStatement->setObjectName(QStringLiteral("cbPageStatement"));
  cbStatement->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  laPage = new QLabel(QStringLiteral("Page:"));
  laPage->setObjectName(QStringLiteral("laPage"));
  edPage = new QSpinBox;
  edPage->setObjectName(QStringLiteral("edPage"));
  // With keyboard tracking off, valueChanged fires only when typing is finished, so entering "12"
  // does not first render page 1.
  edPage->setKeyboardTracking(false);
  edPage->setRange(1, 1);
  laPage->setBuddy(edPage);
  bar->addWidget(cbStatement);
  bar->addWidget(laPage);
  bar->addWidget(edPage);
  bar->addStretch();
  layout->addLayout(bar);

  FCanvas = new TPageCanvas(this);
  FScroll = new QScrollArea;
  FScroll->setObjectName(QStringLiteral("sbPage"));
  FScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  FScroll->setWidget(FCanvas);
  FScroll->setBackgroundRole(QPalette::Mid);
  layout->addWidget(FScroll, 1);

  connect(cbStatement, &QComboBox::currentIndexChanged, this, [this](int index) {
    // FUpdating is raised while UpdateControls sets the combo, so its own changes do not call
    // ShowPage again.
    if (!FUpdating && index >= 0) ShowPage(index, 1);
  });
  connect(edPage, &QSpinBox::valueChanged, this, [this](int page) {
    if (!FUpdating) ShowPage(FStatement, page);
  });
  UpdateControls();
}

TPageView::~TPageView() = default;

void TPageView::SetPageLabel(const QString& text) {
  laPage->setText(text);
}

QWidget* TPageView::Canvas() const {
  return FCanvas;
}

QString TPageView::CurrentFile() const {
  // FStatement is -1 when no statement is shown; any other value indexes FStatements.
  return FStatement >= 0 ? FStatements[FStatement].FileName : QString();
}

void TPageView::Clear() {
  SetStatements({});
}

void TPageView::SetStatements(const QList<TStatementExplanation>& statements) {
  FStatements = statements;
  // Every list change drops the open renderer; EnsureDrawn reopens a document when one is needed.
  FRenderer.reset();
  FRendererStatement = -1;
  FPageCount = 0;
  FStatement = -1;
  FPage = 0;
  FHighlighted = nullptr;
  FPicture = QImage();
  FDrawn = false;
  FError.clear();
  FBoxes.clear();
  FUpdating = true;
  cbStatement->clear();
  for (const TStatementExplanation& s : FStatements)
    cbStatement->addItem(QFileInfo(s.FileName).fileName());
  FUpdating = false;
  if (FStatements.isEmpty()) {
    UpdateControls();
    FCanvas->adjustSize();
    FCanvas->update();
    return;
  }
  ShowPage(0, 1);
}

bool TPageView::ShowTransaction(const TParsedTransaction* t) {
  // A null t skips the loop and only clears the highlight.
  for (int s = 0; t && s < FStatements.size(); ++s) {
    if (!FStatements[s].Taken.contains(t) || !t->Origin().OnPage()) continue;
    // ShowPage clears FHighlighted, so the highlight is set only after it returns, and scrolling
    // follows once the highlight is known.
    ShowPage(s, t->Origin().Page);
    FHighlighted = t;
    FCanvas->update();
    ScrollToHighlighted();
    return true;
  }
  FHighlighted = nullptr;
  FCanvas->update();
  return false;
}

void TPageView::ShowPage(int statement, int page) {
  if (statement < 0 || statement >= FStatements.size()) return;
  // Pages are clamped only when the open renderer belongs to this statement. For example, with 3
  // pages a request for 7 shows page 3. Otherwise the page is kept, at least 1, and EnsureDrawn
  // corrects it.
  if (FPageCount > 0 && statement == FRendererStatement) page = std::clamp(page, 1, FPageCount);
  page = std::max(page, 1);
  // Asking for the page already shown changes nothing and keeps the current highlight.
  if (statement == FStatement && page == FPage) return;
  FStatement = statement;
  FPage = page;
  FHighlighted = nullptr;
  FPicture = QImage();
  FDrawn = false;
  FError.clear();
  // Boxes are collected now because EnsureDrawn does nothing while the view is hidden.
  CollectBoxes();
  EnsureDrawn();
  UpdateControls();
  FCanvas->adjustSize();
  FCanvas->update();
}

void TPageView::ScrollToHighlighted() {
  if (!FHighlighted || FPicture.isNull()) return;
  // The scroll area moves only as far as it has to for the box to be in sight, its start first
  // when the row is wider than the view.
  const QRect box = BoxOnCanvas({UnitsOf(FHighlighted->Origin()), FHighlighted, {}});
  // Each call keeps 20 pixels beside the edge and half the box height plus 60 pixels above and
  // below its centre line.
  FScroll->ensureVisible(box.right(), box.center().y(), 20, box.height() / 2 + 60);
  FScroll->ensureVisible(box.left(), box.center().y(), 20, box.height() / 2 + 60);
}

void TPageView::CollectBoxes() {
  FBoxes.clear();
  const TStatementExplanation& s = FStatements[FStatement];
  for (const TParsedTransaction* t : s.Taken)
    if (t->Origin().Page == FPage) FBoxes.append({UnitsOf(t->Origin()), t, s.SignReasons.value(t)});
  for (const TSkippedRow& row : s.Skipped)
    if (row.Origin.Page == FPage)
      FBoxes.append({UnitsOf(row.Origin), nullptr, SkipReasonText(row.Reason)});
}

void TPageView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  EnsureDrawn();
}

void TPageView::EnsureDrawn() {
  if (!isVisible() || FDrawn || FStatement < 0) return;
  // FDrawn is set before opening, so a failed open is not retried on each showing until the
  // statement or page changes.
  FDrawn = true;
  if (FRendererStatement != FStatement) {
    // One document open at a time: the statement shown.
    FRenderer.reset();
    FPageCount = 0;
    FRendererStatement = FStatement;
    try {
      // Without FOpen, or when it returns no renderer without throwing, there is no picture and
      // FError stays empty, so the canvas paints no message.
      if (FOpen) FRenderer = FOpen(CurrentFile());
    } catch (const std::exception& e) {
      // A thrown error becomes FError, which paintEvent shows in place of the picture.
      FError = QString::fromLocal8Bit(e.what());
    }
    if (FRenderer) FPageCount = FRenderer->PageCount();
  }
  if (FRenderer) {
    // Rows may name a page beyond the document. For example, page 5 of a 4-page file becomes page
    // 4, and that page's boxes are collected again.
    if (FPageCount > 0 && FPage > FPageCount) {
      FPage = FPageCount;
      CollectBoxes();
    }
    // Rendering at the device ratio keeps the picture sharp on high-density screens, and setting
    // the ratio makes it paint at its logical size.
    const double ratio = devicePixelRatioF();
    FPicture = FRenderer->RenderPage(FPage, kDpi * ratio);
    FPicture.setDevicePixelRatio(ratio);
  }
  UpdateControls();
  FCanvas->adjustSize();
  FCanvas->update();
  // Scrolling happens only now because ScrollToHighlighted needs the rendered picture.
  ScrollToHighlighted();
}

void TPageView::UpdateControls() {
  FUpdating = true;
  // The statement combo is shown only when there is more than one statement to choose from.
  cbStatement->setVisible(FStatements.size() > 1);
  if (FStatement >= 0) cbStatement->setCurrentIndex(FStatement);
  // Until the document is open, the pages known are those rows were read from.
  int last = std::max(FPageCount, FPage);
  edPage->setEnabled(FStatement >= 0);
  edPage->setRange(1, std::max(last, 1));
  edPage->setSuffix(FPageCount > 0 ? QStringLiteral(" / %1").arg(FPageCount) : QString());
  edPage->setValue(std::max(FPage, 1));
  FUpdating = false;
}

QRect TPageView::BoxOnCanvas(const TBox& box) const {
  // Boxes are placed in logical pixels at kDpi, which is how the canvas lays out the picture after
  // its ratio is set.
  const double scale = TPDFPageRenderer::PixelsPerUnit(kDpi);
  const QRect& u = box.Units;
  // A little air around the text, and the inclusive right and bottom edges of page units.
  return QRect(QPoint(int(std::floor(u.left() * scale)) - 2, int(std::floor(u.top() * scale)) - 2),
               QPoint(int(std::ceil((u.right() + 1) * scale)) + 1,
                      int(std::ceil((u.bottom() + 1) * scale)) + 1));
}

const TPageView::TBox* TPageView::BoxAt(const QPoint& canvasPos) const {
  if (FPicture.isNull()) return nullptr;
  // Boxes may nest: the smallest wins, a row taken before a line not taken.
  const TBox* best = nullptr;
  qint64 bestArea = 0;
  for (const TBox& box : FBoxes) {
    const QRect r = BoxOnCanvas(box);
    if (!r.contains(canvasPos)) continue;
    const qint64 area = qint64(r.width()) * r.height();
    // A taken row beats any row not taken, whatever its size. Between two rows of the same kind,
    // the smaller area wins, and on equal areas the earlier box stays.
    const bool better = !best || (box.Transaction && !best->Transaction) ||
                        (!box.Transaction == !best->Transaction && area < bestArea);
    if (better) {
      best = &box;
      bestArea = area;
    }
  }
  return best;
}
