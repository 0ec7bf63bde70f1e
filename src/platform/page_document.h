#pragma once

#include <stdexcept>
#include <string>

namespace flickvane {

// A missing document, body, element or property, or a value the page rejects.
class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The document of the page a browser control shows, as the page styling and
// the resolvers use it. Every call is synchronous; property names are matched
// without regard to letter case ("overflowX" finds overflow-x, "bgColor"
// finds bgcolor). Every failure throws DocumentError, which callers guard.
class PageDocument {
 public:
  virtual ~PageDocument() = default;

  virtual std::string BodyAttribute(const std::string& name) = 0;
  virtual void SetBodyAttribute(const std::string& name, const std::string& value) = 0;
  virtual std::string BodyStyle(const std::string& property) = 0;
  virtual void SetBodyStyle(const std::string& property, const std::string& value) = 0;
  virtual void SetDocumentProperty(const std::string& name, const std::string& value) = 0;  // "bgColor"
  virtual std::string ElementStyle(const std::string& id, const std::string& property) = 0;
  virtual void SetElementStyle(const std::string& id, const std::string& property,
                               const std::string& value) = 0;
  virtual int StyleSheetCount() = 0;
  // A new style sheet at position (0 = first) holding cssText.
  virtual void CreateStyleSheet(int position, const std::string& cssText) = 0;
  virtual std::string BodyInnerHtml() = 0;
  // The body's text as a reader gets it: character references resolved, the
  // contents of script and style elements left out.
  virtual std::string BodyText() = 0;
};

}  // namespace flickvane
