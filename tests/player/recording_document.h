#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/page_document.h"

namespace flickvane::testing_support {

// A page document that records every successful setting as text
// ("body.style.overflowX=hidden", "#header.style.display=none",
// "document.bgColor=#000000", "body.scroll=no") and throws DocumentError as the
// browser control does: for a missing body, a missing element, or a value the
// page rejects.
class RecordingDocument : public flickvane::PageDocument {
 public:
  bool hasBody = true;
  std::set<std::string> elements;  // ids present in the page
  std::set<std::string> rejected;  // "property=value" the page refuses
  std::vector<std::string> calls;

  std::string BodyAttribute(const std::string& name) override {
    RequireBody();
    return attributeOf(name);
  }
  void SetBodyAttribute(const std::string& name, const std::string& value) override {
    RequireBody();
    Check(name, value);
    calls.push_back("body." + name + "=" + value);
  }
  std::string BodyStyle(const std::string&) override {
    RequireBody();
    return {};
  }
  void SetBodyStyle(const std::string& property, const std::string& value) override {
    RequireBody();
    Check(property, value);
    calls.push_back("body.style." + property + "=" + value);
  }
  void SetDocumentProperty(const std::string& name, const std::string& value) override {
    if (!hasBody) throw flickvane::DocumentError("no document");
    calls.push_back("document." + name + "=" + value);
  }
  std::string ElementStyle(const std::string& id, const std::string&) override {
    RequireElement(id);
    return {};
  }
  void SetElementStyle(const std::string& id, const std::string& property,
                       const std::string& value) override {
    RequireElement(id);
    Check(property, value);
    calls.push_back("#" + id + ".style." + property + "=" + value);
  }
  int StyleSheetCount() override { return 0; }
  void CreateStyleSheet(int, const std::string&) override { throw flickvane::DocumentError("not used"); }
  std::string BodyInnerHtml() override {
    RequireBody();
    return {};
  }
  std::string BodyText() override {
    RequireBody();
    return {};
  }

 private:
  std::string attributeOf(const std::string&) { return {}; }
  void RequireBody() {
    if (!hasBody) throw flickvane::DocumentError("no body");
  }
  void RequireElement(const std::string& id) {
    if (!hasBody || !elements.count(id)) throw flickvane::DocumentError("no element " + id);
  }
  void Check(const std::string& property, const std::string& value) {
    if (rejected.count(property + "=" + value)) throw flickvane::DocumentError("rejected " + property);
  }
};

}  // namespace flickvane::testing_support
