#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace flickvane {

// The questions and notices a road puts to the user in the window's own
// dialogs (a test answers them in advance). Texts are already translated.
class Prompts {
 public:
  virtual ~Prompts() = default;

  // An existing file the user chose (title and filter of the dialog); none
  // when the dialog was cancelled. By value: the dialog outlives the call.
  virtual QCoro::Task<std::optional<std::string>> ChooseExistingFile(std::string title,
                                                                     std::string filter) = 0;
  // A warning or a notice under the application's name; the road does not
  // wait for the answer.
  virtual void Warn(const std::string& text) = 0;
  virtual void Inform(const std::string& text) = 0;
  // A warning the road waits on until the user has closed it.
  virtual QCoro::Task<> WarnAndWait(std::string text) = 0;
  // A question with Yes and No; true for Yes.
  virtual QCoro::Task<bool> AskYesNo(std::string question) = 0;
};

}  // namespace flickvane
