// The automation interface of the word processor, shaped like Word's COM
// objects: an automation server makes an Application from a ProgID, and the
// Application, Documents, Selection and Font objects are reached from it.
// References are counted (shared_ptr), so holding and releasing them is real.
// Every call may throw AutomationError; the holders drop it.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace sumwick::word {

struct AutomationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Selection move units, as Word numbers them.
inline constexpr int wdParagraph = 4;
inline constexpr int wdScreen = 7;
inline constexpr int wdCell = 12;

class Font {
 public:
  virtual ~Font() = default;
  virtual void setSize(float points) = 0;
};

class Selection {
 public:
  virtual ~Selection() = default;
  virtual void moveUp(int unit, int count, int extend) = 0;
  virtual void moveDown(int unit, int count, int extend) = 0;
  virtual void moveRight(int unit, int count, int extend) = 0;
  virtual void typeText(const std::u16string& text) = 0;
  virtual std::shared_ptr<Font> font() = 0;
};

class Application;

class Documents {
 public:
  virtual ~Documents() = default;
  // Reached late-bound by the member name "add": a new untitled document made
  // from the file at path becomes the active document.
  virtual void add(const std::u16string& path) = 0;
  virtual std::shared_ptr<Application> parent() = 0;
};

class Application {
 public:
  virtual ~Application() = default;
  virtual void setVisible(bool visible) = 0;
  virtual std::shared_ptr<Documents> documents() = 0;
  virtual std::shared_ptr<Selection> selection() = 0;
};

class AutomationServer {
 public:
  virtual ~AutomationServer() = default;
  // "Word.Application"
  virtual std::shared_ptr<Application> createObject(const std::string& progId) = 0;
};

}  // namespace sumwick::word
