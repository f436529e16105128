// The file URL of a path, as the office is handed every file and folder.
#pragma once
#include <string>

namespace sumwick {

// file:// URL of an absolute path built from the path's own bytes: every byte
// outside the unreserved set is percent-encoded, so the URL is plain ASCII.
std::string fileUrl(const std::string& path);

}  // namespace sumwick
