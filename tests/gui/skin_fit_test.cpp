// Every skin and every shipped language on the real window: each visible
// caption fits its control, each combo box shows its arrow, each radio
// button its indicator.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <string>
#include <vector>

#include "components/translate.h"
#include "gui/main_window_fixture.h"
#include "platform/qt/skin_engine.h"

namespace flickvane::testing {
namespace {

int ColourDistance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Pixels of the arrow area's middle row that stand out from the row's ends:
// the drop-down is painted in vertical gradients, so one row is one colour
// where nothing is drawn on it.
int ArrowPixels(QComboBox* combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.currentText = combo->currentText();
  const QRect arrow =
      combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
  const QImage image = combo->grab().toImage();
  int count = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    const int y = arrow.center().y() + dy;
    const QRgb edge = image.pixel(arrow.left() + 2, y);
    for (int x = arrow.left() + 3; x < arrow.right() - 2; ++x)
      if (ColourDistance(image.pixel(x, y), edge) > 90) ++count;
  }
  return count;
}

// A radio button paints its state: checked and unchecked differ where the
// indicator is.
bool IndicatorShowsState(QRadioButton* radio) {
  const bool was = radio->isChecked();
  radio->setAutoExclusive(false);
  radio->setChecked(true);
  const QImage on = radio->grab().toImage();
  radio->setChecked(false);
  const QImage off = radio->grab().toImage();
  radio->setChecked(was);
  radio->setAutoExclusive(true);
  QStyleOptionButton option;
  option.initFrom(radio);
  const QRect indicator = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
  for (int y = indicator.top(); y <= indicator.bottom(); ++y)
    for (int x = indicator.left(); x <= indicator.right(); ++x)
      if (ColourDistance(on.pixel(x, y), off.pixel(x, y)) > 90) return true;
  return false;
}

// Names of visible controls whose caption is cut: the control is narrower
// than what its caption needs.
std::vector<std::string> ClippedCaptions(QWidget& window) {
  std::vector<std::string> clipped;
  const auto name = [](QWidget* w, const QString& text) {
    return (w->objectName() + " \"" + text + "\"").toStdString();
  };
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&window) || label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
      continue;
    if (label->sizeHint().width() > label->width()) clipped.push_back(name(label, label->text()));
  }
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&window) || button->text().isEmpty() || button->width() <= 0) continue;
    // The caption and its indicator, if any, inside the control's frame.
    int needed = button->fontMetrics().horizontalAdvance(button->text()) + 6;
    if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button)) needed += 18;
    if (needed > button->width())
      clipped.push_back(name(button, button->text()) + " needs " + std::to_string(needed) + " has " +
                        std::to_string(button->width()));
  }
  for (QTabBar* bar : window.findChildren<QTabBar*>()) {
    if (!bar->isVisibleTo(&window)) continue;
    for (int i = 0; i < bar->count(); ++i)
      if (bar->isTabVisible(i) &&
          bar->tabRect(i).width() < bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + 8)
        clipped.push_back(name(bar, bar->tabText(i)));
  }
  return clipped;
}

class SkinFitTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SkinFitTest, EveryCaptionFitsAndEveryIndicatorShows) {
  WriteSettings({{"Language", GetParam()}});
  MainWindow& w = Start();
  Settle();
  QAction* const skins[] = {w.noSkinAction,         w.aquaSkinAction,         w.coolSkinAction,
                            w.lightWhiteSkinAction, w.longhornBlueSkinAction, w.vistaXpSkinAction,
                            w.lightGreenSkinAction, w.lightSilverSkinAction};
  // The wait panel's titles, each in the 260 px panel over the cover.
  w.coverPanel->show();
  w.waitPanel->show();
  for (const char* title :
       {"Loading stream", "Loading TV Series", "Loading TV Shows", "Seaching TV Shows", "Loading TV Show"}) {
    w.waitTitleLabel->setText(QString::fromStdString(Translate(title)));
    Settle();
    const QLabel* label = w.waitTitleLabel;
    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
    for (const QString& word : label->text().split(' '))
      EXPECT_LE(label->fontMetrics().horizontalAdvance(word), label->width()) << word.toStdString();
  }
  w.waitPanel->hide();
  for (QAction* side : {w.listOnRightAction, w.listOnLeftAction}) {
    side->trigger();
    for (QAction* skin : skins) {
      SCOPED_TRACE(side->text().toStdString() + ", " + skin->text().toStdString());
      skin->trigger();
      // Each tab of the list panel in turn.
      for (int tab = 0; tab < w.listTabs->count(); ++tab) {
        if (!w.listTabs->isTabVisible(tab)) continue;
        w.listTabs->setCurrentIndex(tab);
        Settle();
        for (QComboBox* combo : w.findChildren<QComboBox*>()) {
          if (combo->isVisibleTo(&w)) {
            EXPECT_GE(ArrowPixels(combo), 3) << combo->objectName().toStdString();
          }
        }
        for (QRadioButton* radio : w.findChildren<QRadioButton*>()) {
          if (radio->isVisibleTo(&w)) {
            EXPECT_TRUE(IndicatorShowsState(radio)) << radio->objectName().toStdString();
          }
        }
        EXPECT_EQ(ClippedCaptions(w), std::vector<std::string>{});
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, SkinFitTest, ::testing::Values("English", "German", "Spanish"));

// The smallest preset size still shows several titles of the list; the
// disclaimer comes back when the window grows.
TEST_F(MainWindowTest, SmallestWindowSizeKeepsSeveralListRows) {
  MainWindow& w = Start();
  w.size320x240Action->trigger();
  Settle();
  const int row = w.movieList->fontMetrics().height();
  EXPECT_GE(w.movieList->viewport()->height(), 3 * row) << "window height " << w.height();
  EXPECT_FALSE(w.disclaimerLabel->isVisibleTo(&w));
  w.size800x600Action->trigger();
  Settle();
  EXPECT_TRUE(w.disclaimerLabel->isVisibleTo(&w));
  EXPECT_GE(w.movieList->viewport()->height(), 10 * row);
}

}  // namespace
}  // namespace flickvane::testing
