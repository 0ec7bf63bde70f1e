#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace flickvane {

// A stored value that is not a number where a number is read.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The configuration file "Flickvane.xml": root "Configuration", keys such as
// "Settings\UsedSkin" as child elements in order of creation. Read once by
// Load; every write stays in memory until Flush. A read-only file ignores
// every write. Flush writes atomically (temporary file + rename) and creates a
// missing directory; a malformed file is kept as "<file>.bak" before the
// first flush replaces it.
class ConfigStore {
 public:
  ConfigStore();
  ~ConfigStore();  // flushes once more
  ConfigStore(const ConfigStore&) = delete;
  ConfigStore& operator=(const ConfigStore&) = delete;

  void Load(const std::string& path);
  const std::string& Path() const;
  // The file was marked read-only at Load: every write is ignored.
  bool ReadOnly() const;
  // The file was not a well-formed configuration; the run started on defaults.
  bool LoadedMalformedFile() const;

  int ReadInteger(const std::string& key, int defaultValue) const;  // throws ConversionError
  void WriteInteger(const std::string& key, int value);
  std::string ReadString(const std::string& key, const std::string& defaultValue) const;
  bool ReadBoolean(const std::string& key, bool defaultValue) const;  // throws ConversionError
  void WriteBoolean(const std::string& key, bool value);
  void WriteString(const std::string& key, const std::string& value);

  // Writes the document to the file; false when nothing could be written
  // (read-only file, unwritable folder). Never throws.
  bool Flush();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace flickvane
