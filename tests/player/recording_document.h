/*
 * A test double for PageDocument. It turns each successful setter call into a line of text in
 * calls and throws DocumentError where a row asks for a failure. Tests set hasBody, elements and
 * rejected before a run and compare calls afterwards. Reads return empty text, so only the setters
 * are observed.
 */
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
  // When false, every body, element and document call throws.
  bool hasBody = true;
  std::set<std::string> elements;  // ids present in the page
  // Matched exactly as "property=value". Body attributes, body styles and element styles consult
  // it; document properties do not.
  std::set<std::string> rejected;  // "property=value" the page refuses
  // A line is appended only after a call passes its checks, so a refused setting leaves no line.
  std::vector<std::string> calls;

  flickvane::Task<std::string> BodyAttribute(const std::string& name) override {
    RequireBody();
    co_return attributeOf(name);
  }
  flickvane::Task<> SetBodyAttribute(const std::string& name, const std::string& value) override {
    RequireBody();
    Check(name, value);
    calls.push_back("body." + name + "=" + value);
    co_return;
  }
  flickvane::Task<std::string> BodyStyle(const std::string&) override {
    RequireBody();
    co_return {};
  }
  flickvane::Task<> SetBodyStyle(const std::string& property, const std::string& value) override {
    RequireBody();
    Check(property, value);
    calls.push_back("body.style." + property + "=" + value);
    co_return;
  }
  flickvane::Task<> SetDocumentProperty(const std::string& name, const std::string& value) override {
    if (!hasBody) throw flickvane::DocumentError("no document");
    calls.push_back("document." + name + "=" + value);
    co_return;
  }
  flickvane::Task<std::string> ElementStyle(const std::string& id, const std::string&) override {
    RequireElement(id);
    co_return {};
  }
  flickvane::Task<> SetElementStyle(const std::string& id, const std::string& property,
                       const std::string& value) override {
    RequireElement(id);
    Check(property, value);
    calls.push_back("#" + id + ".style." + property + "=" + value);
    co_return;
  }
  // There are no style sheets, and creating one always throws DocumentError.
  flickvane::Task<int> StyleSheetCount() override { co_return 0; }
  flickvane::Task<> CreateStyleSheet(int, const std::string&) override {
    throw flickvane::DocumentError("not used");
    co_return;
  }
  flickvane::Task<std::string> BodyInnerHtml() override {
    RequireBody();
    co_return {};
  }
  flickvane::Task<std::string> BodyText() override {
    RequireBody();
    co_return {};
  }

 private:
  std::string attributeOf(const std::string&) { return {}; }
  void RequireBody() {
    if (!hasBody) throw flickvane::DocumentError("no body");
  }
  void RequireElement(const std::string& id) {
    // An element lookup fails without a body even when its id is listed.
    if (!hasBody || !elements.count(id)) throw flickvane::DocumentError("no element " + id);
  }
  void Check(const std::string& property, const std::string& value) {
    if (rejected.count(property + "=" + value)) throw flickvane::DocumentError("rejected " + property);
  }
};

}  // namespace flickvane::testing_support
