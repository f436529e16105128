// The program: start-up, the message loop of the main window, and the
// shutdown; see start_program.h.
#include "window/start_program.h"

int main(int argc, char** argv) {
  sumwick::SumwickRuntime runtime(SUMWICK_MAKER_HOME_PAGE);
  return sumwick::runProgram(argc, argv, runtime);
}
