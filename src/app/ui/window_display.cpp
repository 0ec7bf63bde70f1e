#include "app/ui/window_display.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "app/ui/failure_notice.h"
#include "app/ui/main_window.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"

namespace flickvane {

void WindowDisplay::ShowCover() { w_.coverPanel->show(); }
void WindowDisplay::HideCover() { w_.coverPanel->hide(); }
void WindowDisplay::ShowLogo() { w_.logoLabel->show(); }
void WindowDisplay::HideLogo() { w_.logoLabel->hide(); }

void WindowDisplay::SetWaitCaption(const std::string& text) {
  w_.waitTitleLabel->setText(QString::fromStdString(text));
}

void WindowDisplay::ShowWaitPanelInFront() {
  w_.waitPanel->show();
  w_.waitPanel->raise();
}

void WindowDisplay::ShowWaitPanelFor(int ms) {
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
void WindowDisplay::StopUncoverTimer() { w_.uncoverTimer->stop(); }
void WindowDisplay::HideCoverAd() { w_.coverAdPanel->hide(); }
void WindowDisplay::HideAdStrip() { w_.adStripPanel->hide(); }
void WindowDisplay::RestartAdStrip() { w_.RestartAdStrip(); }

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
  if (w_.movieList->count() == 0 || selection.isEmpty()) return std::nullopt;
  return selection.first()->text().toStdString();
}

bool WindowMovieListPanel::SelectLine(const std::string& line) {
  const auto found = w_.movieList->findItems(QString::fromStdString(line), Qt::MatchExactly);
  if (found.isEmpty()) return false;
  w_.movieList->setCurrentItem(found.first());
  found.first()->setSelected(true);
  return true;
}

QCoro::Task<std::optional<std::string>> WindowPrompts::ChooseExistingFile(std::string title,
                                                                          std::string filter) {
  const QString dialogTitle = QString::fromStdString(title);
  const QString dialogFilter = QString::fromStdString(filter);
  co_return co_await flickvane::ChooseExistingFile(&w_, dialogTitle, dialogFilter);
}

void WindowPrompts::Warn(const std::string& text) {
  (void)ShowMessageBox(&w_, QMessageBox::Warning, QApplication::applicationName(),
                       QString::fromStdString(text));
}

void WindowPrompts::Inform(const std::string& text) {
  (void)ShowMessageBox(&w_, QMessageBox::Information, QApplication::applicationName(),
                       QString::fromStdString(text));
}

}  // namespace flickvane
