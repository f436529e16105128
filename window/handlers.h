// The window's own handlers: kind selection, the clock, the run state and the
// exit action. They act on the controls through ControlStates, so they neither
// know nor care whether the controls are real widgets.
#pragma once
#include <string>
#include <string_view>

#include "common/ports.h"
#include "common/question_kind.h"
#include "generation/program_state.h"
#include "platform/desktop.h"

namespace sumwick {

inline constexpr int kClockPane = 0;
inline constexpr int kHintPane = 1;

// The option controls plus what the handlers change besides texts. Setting a
// state from code never runs a handler.
class ControlStates : public OptionControls {
 public:
  virtual void setChecked(std::string_view name, bool checked) = 0;
  virtual void setEnabled(std::string_view name, bool enabled) = 0;
  // An index outside the bar's panes changes nothing.
  virtual void setStatusText(int pane, const std::string& text) = 0;
};

// The status-bar hint of a kind, two blanks first (code page 936).
std::string_view kindHint(QuestionKind kind);

// Click on a kind box, which has already toggled itself.
void selectQuestionKind(ControlStates& controls, QuestionKind kind);

void tickClock(ControlStates& controls, Clock& clock);

void resetRunState(ProgramState& state, Clock& clock);

// "explorer.exe " followed by the address.
std::string exitCommandLine(std::string_view makerHomePage);

void visitMakerPage(const ProgramState& state, Desktop& desktop, std::string_view makerHomePage);

}  // namespace sumwick
