// The program: start-up, the message loop of the main window, and the
// shutdown; see start_program.h.
#include <cstdio>
#include <cstdlib>

#include "window/start_program.h"

int main(int argc, char** argv) {
  int code;
  {
    sumwick::SumwickRuntime runtime(SUMWICK_MAKER_HOME_PAGE);
    code = sumwick::runProgram(argc, argv, runtime);
  }
  // Everything of ours is let go of by now. The office connection's own
  // threads may still be finishing with the office's last messages, and the
  // office libraries' clean-up at exit would take their data from under
  // them (a crash at the end): so no exit-time destructor runs.
  std::fflush(nullptr);
  std::_Exit(code);
}
