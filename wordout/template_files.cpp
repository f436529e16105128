#include "wordout/template_files.h"

#include "platform/file_url.h"
#include "platform/private_folder.h"
#include "platform/program_folder.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sumwick {

namespace carried {
// Generated from the .doc files at build time.
extern const unsigned char doc[];
extern const std::size_t docSize;
extern const unsigned char d24[];
extern const std::size_t d24Size;
extern const unsigned char doc24[];
extern const std::size_t doc24Size;
extern const unsigned char d30[];
extern const std::size_t d30Size;
}  // namespace carried

namespace {

std::string_view bytes(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A new file of mode 0600 under a random name in the folder; -1 on failure.
int createNewFile(int dir, const char* name, std::string& made) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    unsigned char random[8];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    char suffix[sizeof random * 2 + 1];
    for (std::size_t i = 0; i < sizeof random; ++i) std::snprintf(suffix + 2 * i, 3, "%02x", random[i]);
    made = std::string(".") + name + "." + suffix;
    int fd = openat(dir, made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The document under a new name, then renamed over the template's name.
bool replaceFile(int dir, const char* name, std::string_view document) {
  std::string made;
  const int fd = createNewFile(dir, name, made);
  if (fd < 0) return false;
  const bool written = writeAll(fd, document);
  if (close(fd) == 0 && written && renameat(dir, made.c_str(), dir, name) == 0) return true;
  unlinkat(dir, made.c_str(), 0);
  return false;
}

int slot(WorksheetTemplate which) { return static_cast<int>(which); }

}  // namespace

std::string_view templateDocument(WorksheetTemplate which) {
  switch (which) {
    case WorksheetTemplate::Questions18: return bytes(carried::doc, carried::docSize);
    case WorksheetTemplate::Questions24: return bytes(carried::d24, carried::d24Size);
    case WorksheetTemplate::Decomposition24: return bytes(carried::doc24, carried::doc24Size);
    case WorksheetTemplate::Questions30: return bytes(carried::d30, carried::d30Size);
  }
  return {};
}

const char* templateFileName(WorksheetTemplate which) {
  switch (which) {
    case WorksheetTemplate::Questions18: return "doc.doc";
    case WorksheetTemplate::Questions24: return "d24.doc";
    case WorksheetTemplate::Decomposition24: return "doc24.doc";
    case WorksheetTemplate::Questions30: return "d30.doc";
  }
  return "";
}

TemplateFiles::TemplateFiles() : inProgramFolder_(true) {}

TemplateFiles::TemplateFiles(std::string folder) : folder_(std::move(folder)) {}

std::string TemplateFiles::templatePath(WorksheetTemplate which) const {
  // Nothing but the file this store has just written goes to the office.
  if (!written_[slot(which)]) return {};
  return fileUrl(folder_ + "/" + templateFileName(which));
}

void TemplateFiles::writeTemplate(WorksheetTemplate which) {
  written_[slot(which)] = false;
  if (inProgramFolder_ && folder_.empty()) folder_ = programFolder().path;
  if (folder_.empty() || folder_[0] != '/') return;
  makeFolders(folder_);
  // Anyone else who could put names into the folder could swap the file
  // between the write and the office reading it.
  const int dir = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return;
  if (isPrivateFolder(dir))
    written_[slot(which)] = replaceFile(dir, templateFileName(which), templateDocument(which));
  close(dir);
}

}  // namespace sumwick
