// Everything the program keeps from one generation to the next, in one owned
// object instead of globals, so a test can start from a clean run.
#pragma once
#include <memory>
#include <string>

#include "common/random.h"
#include "wordout/word_automation.h"

namespace sumwick {

struct ProgramState {
  // 0 when the window is created, 1 once a generation passed the option checks.
  int generationStarted = 0;
  // Word's Documents collection, counted apart from the window's own holder.
  std::shared_ptr<word::Documents> wordDocuments;
  // Two draws of the latest ordered pair.
  std::string firstDraw;
  std::string secondDraw;
  // Decimal parts for the current question ("" or "." and n digits).
  std::string decimalSuffixFirst;
  std::string decimalSuffixSecond;
  RandomGenerator random;
};

}  // namespace sumwick
