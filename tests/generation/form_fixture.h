// Draw context for question form tests, over the fake window controls: fixed
// range texts, or queued draws (each draw reads both range boxes once and
// gets the queued value as both bounds, so no random output is taken).
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "common/worksheet_options.h"
#include "generation/operands.h"
#include "generation/program_state.h"
#include "harness/fakes.h"

namespace sumwick::testing {

using Draws = std::vector<long long>;

struct FormFixture {
  explicit FormFixture(const Draws& draws) {
    for (long long v : draws) controls.queuedDraws.push_back(std::to_string(v));
  }
  FormFixture(const std::string& from, const std::string& to) { controls.setRange(from, to); }

  // Draws made so far: each reads the upper range box once.
  int drawsTaken() const {
    return static_cast<int>(std::count(controls.reads.begin(), controls.reads.end(),
                                       std::string(WorksheetOptions::rangeTo)));
  }

  ProgramState state;
  fake::Controls controls;
  DrawContext ctx{controls, state};
};

}  // namespace sumwick::testing
