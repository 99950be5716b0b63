/*
 * Builds two dialogs in code: the first-run notice, whose rich-text lines sit in a scrolling label
 * above a guide button and an Ok button, and the About box with the application icon, name,
 * version and a home-page link. Both take their texts from AppIdentity and WebAddresses and place
 * their widgets in a QVBoxLayout set on the dialog, so Qt's parent ownership frees them with it.
 */
#include "window/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/app_identity.h"
#include "shell/web_addresses.h"

namespace {

constexpr int kMargin = 20;

}  // namespace

// The lines are joined with "<br>", so the "<br>" opening the second line leaves an empty line
// above it.
QStringList TConverterFirstNotice::Lines() {
  return {
      QStringLiteral("IMPORTANT! Please read below."),
      QStringLiteral("<br>Before converting, make sure to set the following:"),
      QStringLiteral("- Select CSV target to create CSV layout your accounting software expects"),
      QStringLiteral("- Choose the output date format is applicable"),
      QStringLiteral("- Backup your accounting software data file before importing"),
  };
}

TConverterFirstNotice::TConverterFirstNotice(QWidget* mainWindow) : QDialog(mainWindow) {
  setWindowTitle(AppIdentity::Caption());
  // Example: a 1000 x 600 main window gives a 700 x 480 notice.
  if (mainWindow)
    resize(mainWindow->width() * 7 / 10, mainWindow->height() * 8 / 10);
  else
    resize(300, 200);

  FLabel = new QLabel(Lines().join(QStringLiteral("<br>")));
  FLabel->setTextFormat(Qt::RichText);
  FLabel->setWordWrap(true);
  FLabel->setAlignment(Qt::AlignLeading | Qt::AlignTop);
  FLabel->setOpenExternalLinks(true);
  FLabel->setContentsMargins(kMargin, 0, kMargin, 0);
  // One font line per entry plus 30 pixels: five entries at a 16-pixel line height give 110.
  FLabel->setMinimumHeight(int(Lines().size()) * FLabel->fontMetrics().height() + 30);

  auto* scroll = new QScrollArea;
  scroll->setWidget(FLabel);
  // The label follows the scroll area's width, so word wrap breaks at the visible width and any
  // extra height is scrolled.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);

  auto* guide = new QPushButton(QStringLiteral("Open guide"));
  // Not auto-default, so Enter triggers Ok even while the guide button has focus.
  guide->setAutoDefault(false);
  connect(guide, &QPushButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl(WebAddresses::ManualPage())); });
  auto* ok = new QPushButton(QStringLiteral("Ok"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(kMargin, 8, kMargin, 8);
  bottom->addWidget(guide);
  bottom->addStretch();
  bottom->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Stretch 1 gives all spare height to the scroll area; the button row keeps its natural height.
  layout->addWidget(scroll, 1);
  layout->addLayout(bottom);
}

// Created on the stack and run with exec, so the call returns only after the notice is closed, and
// the dialog is destroyed on return.
void TConverterFirstNotice::Show(QWidget* mainWindow) {
  TConverterFirstNotice notice(mainWindow);
  notice.exec();
}

TfmAbout::TfmAbout(QWidget* mainWindow) : QDialog(mainWindow) {
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(334, 190);

  auto* icon = new QLabel;
  // Falls back to the style's computer icon when the application has no window icon.
  const QIcon appIcon = QApplication::windowIcon().isNull()
                            ? style()->standardIcon(QStyle::SP_ComputerIcon)
                            : QApplication::windowIcon();
  icon->setPixmap(appIcon.pixmap(48, 48));
  icon->setAlignment(Qt::AlignTop);

  auto* name = new QLabel(AppIdentity::Name());
  QFont bold = name->font();
  bold.setBold(true);
  // Half again the default size: 9 pt becomes 13.5 pt.
  bold.setPointSizeF(bold.pointSizeF() * 1.5);
  name->setFont(bold);
  auto* version = new QLabel(QStringLiteral("Version ") + AppIdentity::Version());
  // Blue, underlined only while the mouse is over it.
  const QString home = WebAddresses::Home();
  auto* link = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff; "
                                         "text-decoration:none\">%1</a>")
                              .arg(home.toHtmlEscaped()));
  link->setOpenExternalLinks(true);
  link->setTextInteractionFlags(Qt::TextBrowserInteraction);
  // linkHovered sends an empty string when the pointer leaves, so the label is rebuilt underlined
  // on entry and plain on leave; the address is captured by value so it outlives the constructor.
  connect(link, &QLabel::linkHovered, link, [link, home](const QString& hovered) {
    const QString decoration = hovered.isEmpty() ? "none" : "underline";
    link->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff; text-decoration:%2\">%1</a>")
                      .arg(home.toHtmlEscaped(), decoration));
  });

  auto* texts = new QVBoxLayout;
  texts->addWidget(name);
  texts->addWidget(version);
  texts->addWidget(link);
  texts->addStretch();

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  // Stretch 1 gives the text column the width beside the icon.
  top->addLayout(texts, 1);

  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
}
