// Copies of the program that share one office take turns with its end. A
// click holds the office in use from its first call until its sheet is
// shown; the office is asked to end only by whoever has it to itself, and
// kept so until it has gone. So no copy ends the office under another's
// click, and no click meets an office half ended: it waits for the end and
// then starts a new office. The hold is a lock on the office's profile folder
// (flock): it goes with its process however that ends, a killed copy
// included, and the office itself never holds it.
#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace sumwick::office {

class OfficeUse {
 public:
  // In use for a click, shared with other clicks. Waits up to `wait` for an
  // end under way; holds nothing when that is over, or when the profile
  // folder is not a private folder of ours.
  static OfficeUse forClick(const std::string& profileDir, std::chrono::milliseconds wait);
  // The office to itself, to end it; nullopt while a click holds it in use.
  static std::optional<OfficeUse> forEnd(const std::string& profileDir);

  OfficeUse() = default;
  OfficeUse(OfficeUse&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  OfficeUse& operator=(OfficeUse&& other) noexcept;
  ~OfficeUse() { release(); }

  bool held() const { return fd_ >= 0; }
  void release();

 private:
  explicit OfficeUse(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace sumwick::office
