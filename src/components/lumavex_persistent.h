#pragma once

#include <stdexcept>
#include <string>

namespace flickvane {

// The conversion error of the component platform: a text that is no colour,
// or a copy between objects that do not know each other.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of the components' persistent objects: a class name, and a copy that
// refuses by default ("Cannot assign a X to a Y"), as the platform's does for
// objects that do not know each other.
class LumavexPersistent {
 public:
  virtual ~LumavexPersistent() = default;
  virtual const char* ClassName() const = 0;
  virtual void Assign(const LumavexPersistent& source) { RefuseAssign(source); }

 protected:
  [[noreturn]] void RefuseAssign(const LumavexPersistent& source) const {
    throw EConvertError(std::string("Cannot assign a ") + source.ClassName() + " to a " + ClassName());
  }
};

}  // namespace flickvane
