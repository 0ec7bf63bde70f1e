/*
 * Adapts the main window's widgets to the display, movie list, prompts, series tab and ad area
 * interfaces the roads use. Each adapter holds a reference to the window and forwards every call
 * to one or two of its widgets or timers. Text is converted between std::string and QString here,
 * so the interfaces carry no Qt types. The dialog calls are coroutines over ShowMessageBox and the
 * file chooser, and the fire-and-forget ones drop their task. The uncover and playback-lead timers
 * are always stopped and started as a pair.
 */
#include "app/ui/window_display.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "app/ui/failure_notice.h"
#include "app/ui/main_window.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "player/navigation_rules.h"
#include "series/series_lists.h"

namespace flickvane {

void WindowDisplay::ShowCover() { w_.coverPanel->show(); }
void WindowDisplay::HideCover() { w_.coverPanel->hide(); }
void WindowDisplay::RepaintCover() { w_.coverPanel->repaint(); }
int WindowDisplay::CoverWidth() const { return w_.coverPanel->width(); }
void WindowDisplay::ShowLogo() { w_.logoLabel->show(); }
void WindowDisplay::HideLogo() { w_.logoLabel->hide(); }

void WindowDisplay::SetWaitCaption(const std::string& text) {
  w_.waitTitleLabel->setText(QString::fromStdString(text));
}

void WindowDisplay::ShowWaitPanelInFront() {
  w_.waitPanel->show();
  // raise puts the panel above its sibling widgets, so it covers whatever already occupies the
  // same area.
  w_.waitPanel->raise();
}

void WindowDisplay::ShowWaitPanelFor(int ms) {
  // QTimer::start(ms) restarts a timer that is already running, so repeated calls push the
  // deadline to ms after the latest call.
  w_.waitPanelTimer->start(ms);
  w_.waitPanel->show();
}

void WindowDisplay::HideWaitPanel() { w_.waitPanel->hide(); }
BrowserControl& WindowDisplay::Browser() { return *w_.displayBrowser; }
void WindowDisplay::SetCaption(const std::string& caption) {
  w_.setWindowTitle(QString::fromStdString(caption));
}

void WindowDisplay::ShowFailure(const std::string& text, std::function<void()> retry) {
  w_.displayFailure->Show(text, std::move(retry));
}

void WindowDisplay::ClearFailure() { w_.displayFailure->Clear(); }
void WindowDisplay::StopUncoverTimer() {
  w_.uncoverTimer->stop();
  // The two are stopped together so the lead timer cannot fire for an uncover that no longer
  // happens.
  w_.playbackLeadTimer->stop();
}

void WindowDisplay::RestartUncoverTimer(int ms) {
  // Stopping first makes the uncover timer count the new interval from zero rather than continue
  // an old countdown.
  w_.uncoverTimer->stop();
  w_.uncoverTimer->setInterval(ms);
  w_.uncoverTimer->start();
  // The lead timer fires kPlaybackLeadMs before the uncover timer. Clamping at 0 means an ms
  // shorter than the lead, such as 0, starts it at once, and it fires on the next event-loop pass.
  w_.playbackLeadTimer->start(std::max(0, ms - static_cast<int>(kPlaybackLeadMs)));
}

void WindowDisplay::SchedulePlayerStyling() { w_.playerStylingTimer->start(); }
void WindowDisplay::HideCoverAd() { w_.coverAdPanel->hide(); }
void WindowDisplay::HideAdStrip() { w_.adStripPanel->hide(); }
void WindowDisplay::RestartAdStrip() { w_.adRoad->RestartStrip(); }

int WindowMovieListPanel::SourceIndex() const { return w_.movieSourceCombo->currentIndex(); }
int WindowMovieListPanel::SortIndex() const { return w_.movieSortCombo->currentIndex(); }
void WindowMovieListPanel::ScheduleLoad() { w_.loadListTimer->start(); }

void WindowMovieListPanel::ShowWaitPanelInFront() {
  w_.movieListWaitPanel->show();
  w_.movieListWaitPanel->raise();
}

void WindowMovieListPanel::HideWaitPanel() { w_.movieListWaitPanel->hide(); }

void WindowMovieListPanel::ShowFailure(const std::string& text, std::function<void()> retry) {
  w_.movieListFailure->Show(text, std::move(retry));
}

void WindowMovieListPanel::ClearFailure() { w_.movieListFailure->Clear(); }
void WindowMovieListPanel::ClearLines() { w_.movieList->clear(); }

void WindowMovieListPanel::AddLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) w_.movieList->addItem(QString::fromStdString(line));
}

std::optional<std::string> WindowMovieListPanel::SelectedLine() const {
  const QList<QListWidgetItem*> selection = w_.movieList->selectedItems();
  // With several items selected, only the first entry of selectedItems is returned.
  if (w_.movieList->count() == 0 || selection.isEmpty()) return std::nullopt;
  return selection.first()->text().toStdString();
}

bool WindowMovieListPanel::SelectLine(const std::string& line) {
  // MatchExactly compares the whole item text. With duplicate lines, the first one found is
  // chosen.
  const auto found = w_.movieList->findItems(QString::fromStdString(line), Qt::MatchExactly);
  if (found.isEmpty()) return false;
  // The item is made current and also marked selected, because SelectedLine reads the selection
  // and not the current item.
  w_.movieList->setCurrentItem(found.first());
  found.first()->setSelected(true);
  return true;
}

QCoro::Task<std::optional<std::string>> WindowPrompts::ChooseExistingFile(std::string title,
                                                                          std::string filter) {
  // The parameters are copied into the coroutine frame, and both QStrings are built before the
  // first suspension.
  const QString dialogTitle = QString::fromStdString(title);
  const QString dialogFilter = QString::fromStdString(filter);
  co_return co_await flickvane::ChooseExistingFile(&w_, dialogTitle, dialogFilter);
}

// The returned task is discarded, so the box opens without the caller waiting for it to close.
void WindowPrompts::Warn(const std::string& text) {
  (void)ShowMessageBox(&w_, QMessageBox::Warning, QApplication::applicationName(),
                       QString::fromStdString(text));
}

void WindowPrompts::Inform(const std::string& text) {
  (void)ShowMessageBox(&w_, QMessageBox::Information, QApplication::applicationName(),
                       QString::fromStdString(text));
}

// This is the same warning box as Warn, but the caller resumes only after it closes.
QCoro::Task<> WindowPrompts::WarnAndWait(std::string text) {
  co_await ShowMessageBox(&w_, QMessageBox::Warning, QApplication::applicationName(), QString::fromStdString(text));
}

QCoro::Task<bool> WindowPrompts::AskYesNo(std::string question) {
  const QMessageBox::StandardButton answer =
      co_await ShowMessageBox(&w_, QMessageBox::Question, QApplication::applicationName(),
                              QString::fromStdString(question), QMessageBox::Yes | QMessageBox::No);
  // Any answer other than Yes gives false.
  co_return answer == QMessageBox::Yes;
}

QComboBox* WindowSeriesTab::Combo(SeriesGroup group) const {
  // Every group other than TopSeries maps to the show mirror combo.
  return group == SeriesGroup::TopSeries ? w_.topSeriesMirrorCombo : w_.showMirrorCombo;
}

std::string WindowSeriesTab::SearchText() const { return w_.showSearchBox->text().toStdString(); }

void WindowSeriesTab::SetSearchText(const std::string& text) {
  w_.showSearchBox->setText(QString::fromStdString(text));
}

void WindowSeriesTab::ShowMirrors(SeriesGroup group, const std::vector<std::string>& labels) {
  QStringList items;
  items.reserve(static_cast<qsizetype>(labels.size()));
  for (const std::string& label : labels) items << QString::fromStdString(label);
  // The combo is cleared and then refilled in one addItems call. Empty labels leave it with no
  // items and no current index.
  Combo(group)->clear();
  Combo(group)->addItems(items);
}

void WindowSeriesTab::ShowNoMirrors(SeriesGroup group) {
  Combo(group)->clear();
  // kNoMirrors is Latin-1 text. Its single item is made current because ShowsNoMirrors tests the
  // current text.
  Combo(group)->addItem(QString::fromLatin1(kNoMirrors));
  Combo(group)->setCurrentIndex(0);
}

bool WindowSeriesTab::ShowsNoMirrors(SeriesGroup group) const {
  return Combo(group)->currentText() == QLatin1String(kNoMirrors);
}

void WindowSeriesTab::EnableMirrors(SeriesGroup group) {
  // Only the top series group has a source label that also needs enabling.
  if (group == SeriesGroup::TopSeries) w_.topSeriesSourceLabel->setEnabled(true);
  Combo(group)->setEnabled(true);
}

int WindowSeriesTab::ChosenMirror(SeriesGroup group) const { return Combo(group)->currentIndex(); }
int WindowSeriesTab::MirrorCount(SeriesGroup group) const { return Combo(group)->count(); }
void WindowSeriesTab::ChooseMirror(SeriesGroup group, int index) { Combo(group)->setCurrentIndex(index); }

void WindowSeriesTab::ShowFailure(const std::string& text, std::function<void()> retry) {
  w_.seriesFailure->Show(text, std::move(retry));
}

void WindowSeriesTab::ClearFailure() { w_.seriesFailure->Clear(); }
void WindowSeriesTab::Repaint() { w_.seriesTab->repaint(); }

BrowserControl& WindowAdArea::CoverAdBrowser() { return *w_.coverAdBrowser; }
BrowserControl& WindowAdArea::StripAdBrowser() { return *w_.stripAdBrowser; }
void WindowAdArea::ShowCoverAd() { w_.coverAdPanel->show(); }
// isHidden reads the panel's own hidden flag. The strip therefore counts as shown even while a
// parent is hidden.
bool WindowAdArea::StripShown() const { return !w_.adStripPanel->isHidden(); }
int WindowAdArea::StripWidth() const { return w_.adStripPanel->width(); }

}  // namespace flickvane
