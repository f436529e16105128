// Plain stand-ins for the window's controls, message boxes, clock, registry
// and template store, for the tests and timing tools of the generate command.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/ports.h"
#include "common/question_kind.h"
#include "wordout/template_store.h"

namespace sumwick::fake {

// The option controls as a table, starting in the window's initial state.
class Controls : public OptionControls {
 public:
  Controls();
  bool isChecked(std::string_view name) const override;
  std::string text(std::string_view name) const override;
  void setText(std::string_view name, const std::string& text) override;

  void check(std::string_view name, bool on = true) { checked_[std::string(name)] = on; }
  // Checks one kind box and clears the other twelve.
  void selectKind(QuestionKind kind);
  // Checks one of the three count buttons (18, 24, 30) and clears the others.
  void selectCount(int questionCount);
  void setDecimals(bool on, const std::string& places);
  void setRange(const std::string& from, const std::string& to);
  // Makes the next draws give these numbers: each draw reads the two range
  // boxes once, and both readings give the queued value.
  void queueDraws(std::initializer_list<long long> values);

  mutable std::vector<std::string> reads;  // every control read, in order
  mutable std::deque<std::string> queuedDraws;

 private:
  std::map<std::string, bool> checked_;
  std::map<std::string, std::string> texts_;
};

class Messages : public MessageBoxes {
 public:
  void show(const std::string& text, const std::string& title) override {
    shown.emplace_back(text, title);
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

class FixedClock : public Clock {
 public:
  uint32_t uptimeTicks() override {
    ++uptimeReads;
    return ticks;
  }
  LocalDateTime localNow() override { return now; }
  void sleepMs(unsigned ms) override { sleeps.push_back(ms); }

  uint32_t ticks = 123456;
  int uptimeReads = 0;
  LocalDateTime now{2013, 3, 4, 9, 30, 0};
  std::vector<unsigned> sleeps;
};

class FixedRegistry : public Registry {
 public:
  std::string readLocalMachineString(std::string_view key, std::string_view valueName) override {
    lastKey = key;
    lastValue = valueName;
    return value;
  }
  std::string value = "/usr/lib/libreoffice/program/soffice";
  std::string lastKey, lastValue;
};

// Records which template was written; writes no file.
class Templates : public TemplateStore {
 public:
  std::string templatePath(WorksheetTemplate which) const override;
  void writeTemplate(WorksheetTemplate which) override { written.push_back(which); }
  std::vector<WorksheetTemplate> written;
};

}  // namespace sumwick::fake
