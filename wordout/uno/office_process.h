// Finding, naming, starting and stopping the office program (LibreOffice's soffice)
// that stands in for Word. Plain POSIX; no UNO here.
#pragma once
#include <optional>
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
  std::string profileDir;       // absolute folder of our own, never the user's profile
  std::string pipeName;         // the office listens on this pipe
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

// The options of the real program for its office in `folder` (the program's
// folder): the pipe sumwick-<id> and the profile office-<id> in the folder,
// <id> 32 random hex digits kept in its file office-id, so that a later run
// finds the office of an earlier one, while nobody else can tell the names
// before that office runs. When someone else's file lies at the path of
// either pipe, a new <id> is made and the old one is never used again.
// nullopt when there is no folder or no id can be kept in it: then there is
// no office of our own to use.
std::optional<OfficeOptions> ownOfficeOptions(const std::string& folder);

// The environment the office is started with: the program's, but with a
// UTF-8 character type (LC_CTYPE=C.UTF-8) when the program's own is not
// UTF-8 (no locale at all, C, or one that is not installed), since the office
// reads the paths in its file URLs back with it. The language settings stay
// as they are; a set LC_ALL is spelt out category by category.
std::vector<std::string> officeEnvironment(const std::vector<std::string>& environment);

// Version of the installed office ("7.4"), read from its configuration; "".
std::string officeSetupVersion(const std::string& program);

// A profile that has never run with a window repeats a ~3 s self-test at every
// start; recording the last setup version in advance skips it. Does nothing
// when the profile already has its settings file.
void seedProfile(const std::string& profileDir, const std::string& program);

// Starts the office in a session of its own, output to /dev/null, not as our
// child (it outlives the program and never becomes our zombie), with
// officeEnvironment, none of the program's open files and the program's
// umask plus 022: the office's sockets are then never writable, so never
// connectable, by anyone but the user; files the office makes lose only group
// and others' write. The profile folder is made when missing and must then be
// a private folder of ours. Throws std::runtime_error when there is no
// profile folder (never the user's own profile), when it is not private, when
// someone else's file lies at the path of either of its pipes, or when the
// office cannot even be started. Returns the session the office runs in: all
// its processes and only they are in it.
pid_t startOffice(const OfficeOptions& options);

// This user's processes whose command line carries the pipe's --accept
// argument: the office (launcher and main process) listening on that pipe.
std::vector<pid_t> findOfficeProcesses(const std::string& pipeName);

// Waits (up to deadlineMs) until no process of the office on the pipe is
// left; false when some still run.
bool officeGoneWithin(const std::string& pipeName, int deadlineMs);

// SIGKILLs the given processes and waits (up to deadlineMs) until they are
// gone. The program uses it only on an office it started that never
// answered, which cannot hold a sheet; any other office may hold the user's
// sheets.
bool killAndWait(const std::vector<pid_t>& pids, int deadlineMs);

}  // namespace sumwick::office
