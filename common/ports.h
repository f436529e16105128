// Narrow interfaces to the services the generate command uses. The window and
// the platform layer implement them for real; tests hand in plain fakes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "common/date_time.h"

namespace sumwick {

// The option controls of the main window, by control name ("选择框1", ...).
class OptionControls {
 public:
  virtual ~OptionControls() = default;
  // Check boxes and radio buttons: checked or not.
  virtual bool isChecked(std::string_view name) const = 0;
  // Edit boxes: a fresh copy of the current text (code page 936).
  virtual std::string text(std::string_view name) const = 0;
  // Replaces an edit box's text without running any handler.
  virtual void setText(std::string_view name, const std::string& text) = 0;
};

// Task-modal, OK only, no icon; returns when closed.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void show(const std::string& text, const std::string& title) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seed source for the random generator: time since system start, read at
  // the finest resolution the platform has (low 32 bits).
  virtual uint32_t uptimeTicks() = 0;
  virtual LocalDateTime localNow() = 0;
  virtual void sleepMs(unsigned ms) = 0;
};

// Read-only registry: a string value under HKEY_LOCAL_MACHINE, expanded;
// empty when the key or value is missing or not a string.
class Registry {
 public:
  virtual ~Registry() = default;
  virtual std::string readLocalMachineString(std::string_view key, std::string_view valueName) = 0;
};

}  // namespace sumwick
