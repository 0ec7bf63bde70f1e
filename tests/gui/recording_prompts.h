#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "player/prompts.h"

namespace flickvane {

// Records every question and notice by name, in order, and answers them as
// the test set: the file dialog with answer, the Yes/No question with yes.
class RecordingPrompts : public Prompts {
 public:
  QCoro::Task<std::optional<std::string>> ChooseExistingFile(std::string title, std::string filter) override {
    calls.push_back("ChooseExistingFile " + title + " | " + filter);
    if (whileOpen) whileOpen();
    co_return answer;
  }
  void Warn(const std::string& text) override { calls.push_back("Warn " + text); }
  void Inform(const std::string& text) override { calls.push_back("Inform " + text); }
  QCoro::Task<> WarnAndWait(std::string text) override {
    calls.push_back("WarnAndWait " + text);
    co_return;
  }
  QCoro::Task<bool> AskYesNo(std::string question) override {
    calls.push_back("AskYesNo " + question);
    co_return yes;
  }

  std::optional<std::string> answer;
  std::function<void()> whileOpen;  // runs while the dialog is open
  bool yes = true;
  std::vector<std::string> calls;
};

}  // namespace flickvane
