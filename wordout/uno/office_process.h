// Finding, starting and stopping the office program (LibreOffice's soffice)
// that stands in for Word. Plain POSIX; no UNO here.
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace sumwick::office {

// The office program found on PATH, symlinks resolved, e.g.
// /usr/lib/libreoffice/program/soffice; "" when there is none.
std::string findOfficeProgram();

// How the backend reaches its office.
struct OfficeOptions {
  std::string program;          // soffice; "" = findOfficeProgram() at start
  std::string profileDir;       // absolute folder; "" = the user's own profile
  std::string pipeName;         // the office listens on this per-user pipe
  bool headless = false;        // tests and the benchmark need no display
  int startDeadlineMs = 8000;  // start to connected
  int callDeadlineMs = 4000;   // any single call into the office, and reaching a running one
  // As Word started by automation: when the program lets go of the office
  // and it holds no document any more, it is asked to end. Test binaries
  // that share one office among many connections turn it off.
  bool endUnusedOffice = true;
  // The program that finishes, once the office answers again, what an
  // ending program left with it; "" = sumwick-office-cleanup beside the
  // running program.
  std::string cleanupProgram;
};

// The program's pipe: one per user, so a user's sheets share one office.
std::string defaultPipeName();
// The options of the real program: its pipe and the profile it runs with,
// "office" in the program's folder.
OfficeOptions defaultOfficeOptions();

// Version of the installed office ("7.4"), read from its configuration; "".
std::string officeSetupVersion(const std::string& program);

// A profile that has never run with a window repeats a ~3 s self-test at every
// start; recording the last setup version in advance skips it. Does nothing
// when the profile already has its settings file.
void seedProfile(const std::string& profileDir, const std::string& program);

// Starts the office in a session of its own, output to /dev/null, not as our
// child (it outlives the program and never becomes our zombie). The profile
// folder is made when missing and must then be a private folder of ours.
// Throws std::runtime_error when it is not, or the office cannot even be
// started. Returns the session the office runs in: all its processes and
// only they are in it.
pid_t startOffice(const OfficeOptions& options);

// This user's processes whose command line carries the pipe's --accept
// argument: the office (launcher and main process) listening on that pipe.
std::vector<pid_t> findOfficeProcesses(const std::string& pipeName);

// SIGKILLs the given processes and waits (up to deadlineMs) until they are
// gone. The program uses it only on an office it started that never
// answered, which cannot hold a sheet; any other office may hold the user's
// sheets.
bool killAndWait(const std::vector<pid_t>& pids, int deadlineMs);

}  // namespace sumwick::office
