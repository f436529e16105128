/*
 * Creates a uniquely named folder and deletes it recursively on destruction, ignoring errors.
 */
#include "harness/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace sumwick::test {

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the X's in pattern in place; when it fails, the throw means no destructor
  // runs.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace sumwick::test
