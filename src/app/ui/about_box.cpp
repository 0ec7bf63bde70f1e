/*
 * Builds the About dialog in code: a fixed 324 by 324 window holding a tab widget and an OK button
 * below it. The tab widget has a banner page and a version-history page whose tab is hidden. An
 * event filter on the banner label opens the product web site, and OK accepts the dialog.
 */
#include "app/ui/about_box.h"

#include <QDesktopServices>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "net/sites.h"

namespace flickvane {

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About ..."));
  setFixedSize(324, 324);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(0, 0, 324, 282);

  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  auto* first = new QVBoxLayout(TabSheet1);
  Image1 = new QLabel(QStringLiteral("Flickvane"), TabSheet1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setCursor(Qt::PointingHandCursor);
  Image1->setMinimumHeight(90);
  Image1->setStyleSheet(
      QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b5ea8, stop:1 #0d2a57);"
                     "color: white; font-size: 30pt; font-weight: bold;"));
  // Labels have no click signal, so eventFilter turns a left-button release on the banner into
  // Image1Click.
  Image1->installEventFilter(this);
  // The raised product line under the banner.
  auto* title = new QLabel(QStringLiteral("Flickvane - version 1.00 beta"), TabSheet1);
  title->setObjectName(QStringLiteral("Label3D1"));
  title->setAlignment(Qt::AlignCenter);
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  title->setFont(bold);
  auto* shadow = new QGraphicsDropShadowEffect(title);
  shadow->setOffset(1, 1);
  // Zero blur with a one-pixel offset draws a sharp copy of the text below and to the right of it,
  // which gives the raised look.
  shadow->setBlurRadius(0);
  title->setGraphicsEffect(shadow);
  auto* about = new QLabel(QStringLiteral("Watch movies, TV series and TV shows that web sites offer, "
                                          "without leaving the application."),
                           TabSheet1);
  about->setWordWrap(true);
  about->setAlignment(Qt::AlignCenter);
  first->addWidget(Image1);
  first->addWidget(title);
  first->addWidget(about);
  first->addStretch(1);
  PageControl1->addTab(TabSheet1, QStringLiteral("Flickvane"));

  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  auto* second = new QVBoxLayout(TabSheet2);
  Memo1 = new QPlainTextEdit(TabSheet2);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setPlainText(QStringLiteral("What's new:\n- Initial public release"));
  second->addWidget(Memo1);
  PageControl1->addTab(TabSheet2, QStringLiteral("Version History"));
  // Index 1 is the version history page; its tab is hidden while the page itself stays in the tab
  // widget.
  PageControl1->setTabVisible(1, false);

  SpeedButton2 = new QPushButton(QStringLiteral("&OK"), this);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setFlat(true);
  SpeedButton2->setGeometry(122, 291, 81, 27);
  // As the default button, OK is triggered when the user presses Enter in the dialog.
  SpeedButton2->setDefault(true);
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
}

void TAboutBox::ShowFirstPage() { PageControl1->setCurrentIndex(0); }

void TAboutBox::Image1Click() {
  // Appends the index page path to the site address exactly as they are, with no separator added
  // between them.
  QDesktopServices::openUrl(QUrl(QString::fromStdString(Sites().ProductWebSiteURL + kProductIndexPagePath)));
}

void TAboutBox::SpeedButton2Click() { accept(); }

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Image1Click();
    // Consumes the release so the label does nothing more with it; every other event goes on to
    // QDialog.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace flickvane
