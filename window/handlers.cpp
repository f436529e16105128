/*
 * Handlers that reach the window only through ControlStates, Clock, ProgramState and Desktop.
 * selectQuestionKind makes the kind boxes act as a one-of-many choice and ties the question-count
 * options to the chosen kind; tickClock writes the local time into the clock pane; resetRunState
 * reseeds the random numbers and clears the generation flag that visitMakerPage checks before it
 * starts the browser command.
 */
#include "window/handlers.h"

#include <array>

#include "common/date_time.h"
#include "common/worksheet_options.h"

namespace sumwick {

std::string_view kindHint(QuestionKind kind) {
  // The chained kinds' hints do not follow their captions' wording.
  static constexpr std::array<std::string_view, kQuestionKindCount> hints = {
      "  选择加法题库",       "  选择减法题库",           "  选择乘法题库",
      "  选择除法题库",       "  选择加减混合题库",       "  选择乘除混合题库",
      "  选择加减乘除混合题库", "  选择加法连续运算题库",   "  选择加减法连续运算题库",
      "  选择分数题库",       "  选择逆向加法题库",       "  选择逆向减法题库",
      "  选择分解题库"};
  // Indexed by the kind's value, so every kind must lie below kQuestionKindCount, the array's
  // size.
  return hints[static_cast<size_t>(kind)];
}

void selectQuestionKind(ControlStates& controls, QuestionKind kind) {
  // A click that cleared the box changes nothing else.
  if (!controls.isChecked(kindBoxName(kind))) return;
  controls.setStatusText(kHintPane, std::string(kindHint(kind)));
  // Clearing every other kind box leaves the clicked one as the only one checked.
  for (QuestionKind other : kAllQuestionKinds)
    if (other != kind) controls.setChecked(kindBoxName(other), false);
  using namespace WorksheetOptions;
  if (kind == QuestionKind::Decomposition) {
    // Decomposition sheets always have 24 questions.
    controls.setChecked(count24, true);
    controls.setChecked(count18, false);
    controls.setChecked(count30, false);
    controls.setEnabled(count18, false);
    controls.setEnabled(count30, false);
  } else {
    // For the other kinds 18 and 30 are only enabled again; which count is checked stays as it
    // was.
    controls.setEnabled(count18, true);
    controls.setEnabled(count30, true);
  }
}

void tickClock(ControlStates& controls, Clock& clock) {
  controls.setStatusText(kClockPane, dateTimeText(clock.localNow()));
}

void resetRunState(ProgramState& state, Clock& clock) {
  // The seed is taken from the clock's uptime ticks; generationStarted returns to 0, so
  // visitMakerPage does nothing until a generation sets it to 1 again.
  state.random.setRandomSeed(clock.uptimeTicks());
  state.generationStarted = 0;
}

std::string exitCommandLine(std::string_view makerHomePage) {
  return "explorer.exe " + std::string(makerHomePage);
}

void visitMakerPage(const ProgramState& state, Desktop& desktop, std::string_view makerHomePage) {
  // Only the value 1 runs the command; 0 or any other value does nothing.
  if (state.generationStarted != 1) return;
  // Whether the start worked is not looked at.
  desktop.runProgram(exitCommandLine(makerHomePage));
}

}  // namespace sumwick
