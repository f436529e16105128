#include "common/numbers.h"
#include "common/worksheet_options.h"
#include "generation/generate_worksheet.h"

namespace sumwick {
namespace {

struct PlacesRow {
  std::string_view text;
  int32_t lower;
  int32_t upper;
};

// The places text picks the bounds, so the first digit is never 0.
constexpr PlacesRow kPlaces[] = {
    {"1", 1, 9}, {"2", 10, 99}, {"3", 100, 999}, {"4", 1000, 9999}, {"5", 10000, 99999}};

// Leaves the suffix as it was when the places text is none of "1".."5".
void drawSuffix(std::string& suffix, ProgramState& state, const OptionControls& controls) {
  for (const auto& row : kPlaces) {
    if (controls.text(WorksheetOptions::decimalPlaces) == row.text) {
      suffix = "." + toText(state.random.randomInRange(row.lower, row.upper));
      return;
    }
  }
}

}  // namespace

void drawDecimalSuffixes(ProgramState& state, const OptionControls& controls, Clock& clock) {
  state.random.setRandomSeed(clock.uptimeTicks());
  if (!controls.isChecked(WorksheetOptions::withDecimals)) {
    state.decimalSuffixFirst.clear();
    state.decimalSuffixSecond.clear();
    return;
  }
  drawSuffix(state.decimalSuffixFirst, state, controls);
  drawSuffix(state.decimalSuffixSecond, state, controls);
}

}  // namespace sumwick
