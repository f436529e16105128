// Draw context for question form tests. The range boxes either hold fixed
// texts, or follow a script: each draw (one read of each range box) gets the
// next scripted value as both bounds, so the draws are known exactly and no
// random output is taken.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/ports.h"
#include "common/worksheet_options.h"
#include "generation/operands.h"
#include "generation/program_state.h"

namespace sumwick::testing {

class RangeControls : public OptionControls {
 public:
  RangeControls(std::string from, std::string to) : from_(std::move(from)), to_(std::move(to)) {}
  explicit RangeControls(std::vector<std::string> script) : script_(std::move(script)), scripted_(true) {}

  bool isChecked(std::string_view) const override { return false; }
  void setText(std::string_view, const std::string&) override {}

  std::string text(std::string_view name) const override {
    const bool isFrom = name == WorksheetOptions::rangeFrom;
    const bool isTo = name == WorksheetOptions::rangeTo;
    if (!isFrom && !isTo) return "";
    if (isTo) ++toReads_;
    if (!scripted_) return isFrom ? from_ : to_;
    // The lower box is read first; the upper one ends the draw.
    const std::size_t i = isFrom ? toReads_ : toReads_ - 1;
    return i < script_.size() ? script_[i] : "0";
  }

  // Draws made so far: each reads the upper box once.
  int drawsTaken() const { return toReads_; }

 private:
  std::string from_, to_;
  std::vector<std::string> script_;
  bool scripted_ = false;
  mutable int toReads_ = 0;
};

using Draws = std::vector<std::string>;

struct FormFixture {
  explicit FormFixture(Draws script) : controls(std::move(script)) {}
  FormFixture(std::string from, std::string to) : controls(std::move(from), std::move(to)) {}

  ProgramState state;
  RangeControls controls;
  DrawContext ctx{controls, state};
};

}  // namespace sumwick::testing
