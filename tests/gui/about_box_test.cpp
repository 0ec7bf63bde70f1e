// The About box, opened from the context menu.
#include "app/ui/about_box.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "gui/main_window_fixture.h"
#include "net/sites.h"

namespace flickvane::testing {
namespace {

// Registered as the "http" URL handler, it receives the address through the Open slot in place of
// a real browser; Q_OBJECT makes the slot callable by name, which needs the .moc include at the
// end.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened << url; }
};

TEST(AboutBoxTest, ShowsVersionHistoryAndOpensTheProductSite) {
  TAboutBox box;
  EXPECT_EQ(box.windowTitle(), "About ...");
  EXPECT_EQ(box.size(), QSize(324, 324));
  EXPECT_EQ(box.PageControl1->count(), 2);
  // The Version History tab exists as page 1 but is hidden.
  EXPECT_FALSE(box.PageControl1->isTabVisible(1));
  EXPECT_EQ(box.PageControl1->tabText(1), "Version History");
  EXPECT_TRUE(box.Memo1->isReadOnly());
  EXPECT_EQ(box.Memo1->toPlainText(), "What's new:\n- Initial public release");
  EXPECT_EQ(box.SpeedButton2->text(), "&OK");
  EXPECT_EQ(box.SpeedButton2->geometry(), QRect(122, 291, 81, 27));

  // The banner opens the product web site, not the product server (which
  // serves the ads and the blank page), even where both are configured apart.
  const SiteConfig saved = Sites();
  // A config with only these two addresses set, each on its own port, so a wrong choice shows in
  // the opened address.
  SiteConfig sites;
  sites.ProductServerURL = "http://server.flickvane.localhost:8751";
  sites.ProductWebSiteURL = "http://site.flickvane.localhost:8752";
  UseSites(sites);
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler("http", &recorder, "Open");
  box.show();
  QTest::mouseClick(box.Image1, Qt::LeftButton);
  // The handler and the sites are restored before the assertions, so a failed check leaves neither
  // in place for later tests.
  QDesktopServices::unsetUrlHandler("http");
  UseSites(saved);
  ASSERT_EQ(recorder.opened.size(), 1);
  // The address is the product web site plus "/index.html".
  EXPECT_EQ(recorder.opened[0].toString().toStdString(), "http://site.flickvane.localhost:8752/index.html");

  QTest::mouseClick(box.SpeedButton2, Qt::LeftButton);
  EXPECT_FALSE(box.isVisible());
  // The OK button closes the box by accepting it.
  EXPECT_EQ(box.result(), QDialog::Accepted);
}

using AboutFromMenuTest = MainWindowTest;

TEST_F(AboutFromMenuTest, MenuItemOpensTheBoxModallyOnItsFirstPage) {
  MainWindow& w = Start();
  QString title;
  int page = -1;
  w.aboutAction->trigger();  // returns at once, with the box open and modal
  // QPointer turns null once the box is deleted, which the last checks wait for.
  QPointer<TAboutBox> box = dynamic_cast<TAboutBox*>(QApplication::activeModalWidget());
  ASSERT_NE(box, nullptr);
  // Title and page are read before the click, because the box may be deleted after it closes.
  title = box->windowTitle();
  page = box->PageControl1->currentIndex();
  box->SpeedButton2->click();
  EXPECT_EQ(title, "About ...");
  EXPECT_EQ(page, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); })) << "the closed box is deleted";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace flickvane::testing

#include "about_box_test.moc"
