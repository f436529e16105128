// stop-office-session <session id>: kills the processes of this user in that
// session (an office started in a session of its own) and removes the pipe
// files they held bound. For scripts that run an office and must not leave
// one behind when it hangs. Exit status 0 when they are gone.
#include <cstdlib>

#include "harness/office_sandbox.h"
#include "platform/processes.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const pid_t session = static_cast<pid_t>(std::strtol(argv[1], nullptr, 10));
  if (session <= 0) return 2;
  return sumwick::test::stopOfficeProcesses(sumwick::userProcessesInSession(session)) ? 0 : 1;
}
