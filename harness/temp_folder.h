// A folder of a test's (or a tool's) own in the system's temporary folder,
// removed with everything in it when the object goes, whether the test
// passed or not. It does not clean up after processes that write elsewhere.
#pragma once
#include <string>

namespace sumwick::test {

class TempFolder {
 public:
  // Made as <TMPDIR or /tmp>/<prefix>-XXXXXX, mode 0700.
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace sumwick::test
