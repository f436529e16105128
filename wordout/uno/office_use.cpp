/*
 * Takes and gives up the holds on the office's profile folder as flock locks on an open descriptor
 * of it. A click makes the folder, checks it is private and polls for a shared lock until its
 * deadline. An end tries once for an exclusive lock. Releasing closes the descriptor, which drops
 * the lock.
 */
#include "wordout/uno/office_use.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "platform/private_folder.h"

namespace sumwick::office {
namespace {

int openFolder(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool lock(int fd, int how) {
  int result;
  // LOCK_NB makes a conflicting lock fail at once; only an interrupted call is retried.
  while ((result = ::flock(fd, how | LOCK_NB)) != 0 && errno == EINTR) {
  }
  return result == 0;
}

}  // namespace

OfficeUse OfficeUse::forClick(const std::string& profileDir, std::chrono::milliseconds wait) {
  // made as the office's start makes it: the first click holds it too
  makeFolders(profileDir);
  const int fd = openFolder(profileDir);
  if (fd < 0) return OfficeUse();
  if (!isPrivateFolder(fd)) {
    ::close(fd);
    return OfficeUse();
  }
  const auto until = std::chrono::steady_clock::now() + wait;
  // A shared lock fails only while an exclusive one is held. With a wait of 0 there is exactly one
  // try.
  while (!lock(fd, LOCK_SH)) {
    if (std::chrono::steady_clock::now() >= until) {
      ::close(fd);
      return OfficeUse();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return OfficeUse(fd);
}

std::optional<OfficeUse> OfficeUse::forEnd(const std::string& profileDir) {
  const int fd = openFolder(profileDir);
  if (fd < 0) return OfficeUse();  // no profile, so no click on it either
  // Fails at once while any click holds its shared lock.
  if (!lock(fd, LOCK_EX)) {
    ::close(fd);
    return std::nullopt;
  }
  return OfficeUse(fd);
}

OfficeUse& OfficeUse::operator=(OfficeUse&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    // Left at -1, the moved-from object's destructor closes nothing.
    other.fd_ = -1;
  }
  return *this;
}

void OfficeUse::release() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
  fd_ = -1;
}

}  // namespace sumwick::office
