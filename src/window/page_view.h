#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "shell/explain.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class TPDFPageRenderer;
class TParsedTransaction;
class TPageCanvas;

// The PDF pages of the loaded statements as the library draws them, with a box over each row
// taken (a transaction) and a dashed box over each line read and not taken, its reason on hover.
// One page is drawn at a time, when it is shown, and kept while it stays shown.
class TPageView : public QWidget {
  Q_OBJECT

 public:
  // Opens a statement for drawing; throws (EPdfError) when it cannot be opened.
  using TOpenRenderer = std::function<std::unique_ptr<TPDFPageRenderer>(const QString& file)>;

  explicit TPageView(QWidget* parent = nullptr);
  ~TPageView() override;

  void SetOpener(TOpenRenderer open) { FOpen = std::move(open); }
  // The statements whose pages are shown (their transactions must outlive the view's use of
  // them, until the next SetStatements or Clear). Shows the first page of the first statement.
  void SetStatements(const QList<TStatementExplanation>& statements);
  void Clear();
  // Shows the page t was read from with its box highlighted; false (and nothing highlighted)
  // when t was read from no page of these statements.
  bool ShowTransaction(const TParsedTransaction* t);
  // Shows page (from 1) of statement index; out of range pages are limited to the document.
  void ShowPage(int statement, int page);

  int CurrentStatement() const { return FStatement; }
  QString CurrentFile() const;
  int CurrentPage() const { return FPage; }
  const TParsedTransaction* Highlighted() const { return FHighlighted; }

  // A box over the page shown, in page units.
  struct TBox {
    QRect Units;
    const TParsedTransaction* Transaction = nullptr;  // nullptr: a line not taken
    QString Reason;  // of a line not taken, or of a row whose sign the balances turned
  };
  const QList<TBox>& Boxes() const { return FBoxes; }
  // Where a box of the page shown lies on the canvas (widget coordinates of Canvas()).
  QRect BoxOnCanvas(const TBox& box) const;
  QWidget* Canvas() const;
  // The picture of the page shown (null until it is drawn, or when it cannot be).
  QImage Picture() const { return FPicture; }
  // Why the statement shown cannot be drawn (the library's reason), empty when it can.
  QString Error() const { return FError; }

  // The hover text of a line not taken is this prefix and its reason.
  QString NotTakenPrefix = QStringLiteral("Not taken:");
  void SetPageLabel(const QString& text);

  // Drawing resolution: page units to canvas pixels.
  static constexpr double kDpi = 96;

 signals:
  // A box of a row taken was clicked.
  void TransactionClicked(const TParsedTransaction* t);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  friend class TPageCanvas;
  // Draws the page shown when the view is visible and it is not drawn yet.
  void EnsureDrawn();
  void CollectBoxes();
  void ScrollToHighlighted();
  void UpdateControls();
  const TBox* BoxAt(const QPoint& canvasPos) const;

  TOpenRenderer FOpen;
  QList<TStatementExplanation> FStatements;
  int FStatement = -1;
  int FPage = 0;
  const TParsedTransaction* FHighlighted = nullptr;
  QList<TBox> FBoxes;
  // The open document and the page drawn from it.
  std::unique_ptr<TPDFPageRenderer> FRenderer;
  int FRendererStatement = -1;
  int FPageCount = 0;
  QImage FPicture;
  bool FDrawn = false;
  QString FError;
  bool FUpdating = false;

  QComboBox* cbStatement = nullptr;
  QLabel* laPage = nullptr;
  QSpinBox* edPage = nullptr;
  QScrollArea* FScroll = nullptr;
  TPageCanvas* FCanvas = nullptr;
};
