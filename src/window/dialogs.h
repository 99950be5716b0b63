#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;

// The notice shown on the first run: what to set before converting, with a way to the guide.
class TConverterFirstNotice : public QDialog {
  Q_OBJECT

 public:
  // Sized from mainWindow (7/10 of its width, 8/10 of its height), 300 x 200 without one.
  explicit TConverterFirstNotice(QWidget* mainWindow);
  static void Show(QWidget* mainWindow);
  // The notice's lines as shown, in rich text.
  static QStringList Lines();
  QLabel* Label() const { return FLabel; }

 private:
  QLabel* FLabel;
};

// The "About" box: name, version and the product's web page.
class TfmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TfmAbout(QWidget* mainWindow);
};
