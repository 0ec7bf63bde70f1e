/*
 * Wraps another PageDocument so that each call checks the cancel token before it reaches the inner
 * document and again once the answer arrives. A cancelled token throws RoadCancelled at either
 * check. A cancelled road therefore starts no new page call, and an answer that arrives after
 * cancellation is thrown away instead of returned. DocumentError from the inner document passes
 * through unchanged.
 */
#include "platform/page_document.h"

namespace flickvane {

void CancellableDocument::StopIfCancelled() const {
  // Throwing rather than returning a flag unwinds the coroutine, so the caller's remaining steps
  // on the page are skipped.
  if (token_.Cancelled()) throw RoadCancelled{};
}

Task<std::string> CancellableDocument::BodyAttribute(const std::string& name) {
  StopIfCancelled();
  std::string value = co_await inner_.BodyAttribute(name);
  // The road may have been cancelled while the page was answering, so the token is read again
  // before the value is handed back.
  StopIfCancelled();
  co_return value;
}

Task<> CancellableDocument::SetBodyAttribute(const std::string& name, const std::string& value) {
  StopIfCancelled();
  co_await inner_.SetBodyAttribute(name, value);
  // A change the page already applied stays applied; this check stops only what the caller would
  // do next.
  StopIfCancelled();
}

Task<std::string> CancellableDocument::BodyStyle(const std::string& property) {
  StopIfCancelled();
  std::string value = co_await inner_.BodyStyle(property);
  StopIfCancelled();
  co_return value;
}

Task<> CancellableDocument::SetBodyStyle(const std::string& property, const std::string& value) {
  StopIfCancelled();
  co_await inner_.SetBodyStyle(property, value);
  StopIfCancelled();
}

Task<> CancellableDocument::SetDocumentProperty(const std::string& name, const std::string& value) {
  StopIfCancelled();
  co_await inner_.SetDocumentProperty(name, value);
  StopIfCancelled();
}

Task<std::string> CancellableDocument::ElementStyle(const std::string& id, const std::string& property) {
  StopIfCancelled();
  std::string value = co_await inner_.ElementStyle(id, property);
  StopIfCancelled();
  co_return value;
}

Task<> CancellableDocument::SetElementStyle(const std::string& id, const std::string& property,
                                            const std::string& value) {
  StopIfCancelled();
  co_await inner_.SetElementStyle(id, property, value);
  StopIfCancelled();
}

Task<int> CancellableDocument::StyleSheetCount() {
  StopIfCancelled();
  const int count = co_await inner_.StyleSheetCount();
  StopIfCancelled();
  co_return count;
}

Task<> CancellableDocument::CreateStyleSheet(int position, const std::string& cssText) {
  StopIfCancelled();
  co_await inner_.CreateStyleSheet(position, cssText);
  StopIfCancelled();
}

Task<std::string> CancellableDocument::BodyInnerHtml() {
  StopIfCancelled();
  std::string value = co_await inner_.BodyInnerHtml();
  StopIfCancelled();
  co_return value;
}

Task<std::string> CancellableDocument::BodyText() {
  StopIfCancelled();
  std::string value = co_await inner_.BodyText();
  StopIfCancelled();
  co_return value;
}

}  // namespace flickvane
