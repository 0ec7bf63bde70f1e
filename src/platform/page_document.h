#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/cancel_token.h"
#include "platform/task.h"

namespace flickvane {

// A missing document, body, element or property, or a value the page rejects.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The document of the page a browser control shows, as the page styling and
// the resolvers use it. Every call is awaited (the page answers through the
// event loop); property names are matched
// without regard to letter case ("overflowX" finds overflow-x, "bgColor"
// finds bgcolor). Every failure throws DocumentError, which callers guard.
class PageDocument {
 public:
  virtual ~PageDocument() = default;

  virtual Task<std::string> BodyAttribute(const std::string& name) = 0;
  virtual Task<> SetBodyAttribute(const std::string& name, const std::string& value) = 0;
  virtual Task<std::string> BodyStyle(const std::string& property) = 0;
  virtual Task<> SetBodyStyle(const std::string& property, const std::string& value) = 0;
  virtual Task<> SetDocumentProperty(const std::string& name, const std::string& value) = 0;  // "bgColor"
  virtual Task<std::string> ElementStyle(const std::string& id, const std::string& property) = 0;
  virtual Task<> SetElementStyle(const std::string& id, const std::string& property,
                               const std::string& value) = 0;
  virtual Task<int> StyleSheetCount() = 0;
  // A new style sheet at position (0 = first) holding cssText.
  virtual Task<> CreateStyleSheet(int position, const std::string& cssText) = 0;
  virtual Task<std::string> BodyInnerHtml() = 0;
  // The body's text as a reader gets it: character references resolved, the
  // contents of script and style elements left out.
  virtual Task<std::string> BodyText() = 0;
};

// A road's fixed wait between steps on a page (a cancelled road's wait
// throws RoadCancelled).
using WaitFunction = std::function<Task<>(unsigned ms)>;

// A document whose every call first and last asks whether its road is still
// wanted: a road cancelled while the page answered stops there (RoadCancelled)
// and touches the page no more.
class CancellableDocument final : public PageDocument {
 public:
  CancellableDocument(PageDocument& inner, CancelToken token) : inner_(inner), token_(std::move(token)) {}

  Task<std::string> BodyAttribute(const std::string& name) override;
  Task<> SetBodyAttribute(const std::string& name, const std::string& value) override;
  Task<std::string> BodyStyle(const std::string& property) override;
  Task<> SetBodyStyle(const std::string& property, const std::string& value) override;
  Task<> SetDocumentProperty(const std::string& name, const std::string& value) override;
  Task<std::string> ElementStyle(const std::string& id, const std::string& property) override;
  Task<> SetElementStyle(const std::string& id, const std::string& property, const std::string& value) override;
  Task<int> StyleSheetCount() override;
  Task<> CreateStyleSheet(int position, const std::string& cssText) override;
  Task<std::string> BodyInnerHtml() override;
  Task<std::string> BodyText() override;

 private:
  void StopIfCancelled() const;
  PageDocument& inner_;
  CancelToken token_;
};

}  // namespace flickvane
