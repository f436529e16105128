#include "wordout/template_files.h"

#include "common/texts.h"
#include "platform/user_folders.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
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

// File-system bytes (UTF-8) to code page 936; unchanged when they do not
// convert, which only a folder outside GBK's reach can cause.
// mkdir -p with mode 0700 for every folder it has to make.
void makeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (!prefix.empty()) mkdir(prefix.c_str(), 0700);
    if (slash == std::string::npos) break;
  }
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

std::string defaultTemplateFolder() { return programCacheFolder(); }

TemplateFiles::TemplateFiles() : folder_(defaultTemplateFolder()) {}

TemplateFiles::TemplateFiles(std::string folder) : folder_(std::move(folder)) {}

std::string TemplateFiles::templatePath(WorksheetTemplate which) const {
  return utf8ToGbk(folder_ + "/" + templateFileName(which));
}

void TemplateFiles::writeTemplate(WorksheetTemplate which) {
  if (folder_.empty() || folder_[0] != '/') return;
  makeFolders(folder_);

  // The folder must be a real folder of this user's: anyone else who could
  // put entries into it could point the template at another file.
  int dir = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return;
  struct stat st {};
  if (fstat(dir, &st) != 0 || st.st_uid != geteuid()) {
    close(dir);
    return;
  }

  // O_NOFOLLOW: a symbolic link at the path is refused, not written through.
  // O_NONBLOCK: a FIFO planted there fails instead of hanging the window.
  // Truncation waits until the file is known to be a plain, unshared file of
  // ours, so a hard link to another file is not cut either.
  int fd = openat(dir, templateFileName(which),
                  O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  close(dir);
  if (fd < 0) return;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1 &&
      ftruncate(fd, 0) == 0) {
    writeAll(fd, templateDocument(which));
  }
  close(fd);
}

}  // namespace sumwick
