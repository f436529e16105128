// The clean-up program, sumwick-office-cleanup: a program that ends while
// the office is busy or stopped starts it, detached, to finish what it left
// there once the office answers again (see office_cleanup.h).
// Usage: sumwick-office-cleanup <pipe> <profile folder> <owner pid> <owner start time>
// Exit status 0 when it tidied the office, 1 when it could not.
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "wordout/uno/office_cleanup.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  // Out of the way of the program that started it, which waits for this
  // first process only.
  const pid_t child = ::fork();
  if (child != 0) ::_exit(child < 0 ? 1 : 0);
  // Nothing of the ended program is kept open: its connection to the office
  // is its own.
  ::close_range(3, ~0U, 0);

  const pid_t owner = static_cast<pid_t>(std::strtol(argv[3], nullptr, 10));
  const auto ownerStart = std::strtoull(argv[4], nullptr, 10);
  // Long, as an office may be busy (loading, printing, a machine that is
  // swapping), but not for ever.
  const bool tidied =
      sumwick::office::finishForEndedProgram(argv[1], argv[2], owner, ownerStart, std::chrono::minutes(10));
  // A call may still wait on a thread of its own: no destructor runs.
  std::_Exit(tidied ? 0 : 1);
}
