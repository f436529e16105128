// Starting other programs the way the window needs it: the exit command line
// and the link label's "open" of a web address. On Linux the desktop's opener
// (xdg-open) stands in for both Windows Explorer and the shell's "open" verb.
// Texts are passed to the new process as they are (the address is ASCII).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sumwick {

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Starts a command line as a new process, without a shell, and waits at
  // most one second for it to get going; never for it to end. True when it
  // started and did not fail within that second.
  virtual bool runProgram(const std::string& commandLine) = 0;
  // The shell's "open" verb for a web address.
  virtual bool openAddress(const std::string& address) = 0;
  // The command registered for opening .htm (text/html) files, with its
  // placeholder for the file removed; empty when none is registered.
  virtual std::string htmlOpenCommand() = 0;
};

class PosixDesktop final : public Desktop {
 public:
  bool runProgram(const std::string& commandLine) override;
  bool openAddress(const std::string& address) override;
  std::string htmlOpenCommand() override;
};

// Words of a command line: split at blanks, double quotes group a word.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// A desktop entry's Exec value without its field codes (%u, %U, %f, %F, ...);
// "%%" stays as one "%".
std::string removeFieldCodes(std::string_view exec);

// Starts argv[0] from PATH with the given arguments (no shell) in its own
// session and waits up to readyWaitMs: true when it started and either is
// still running then or has ended with status 0.
bool startProcess(const std::vector<std::string>& argv, unsigned readyWaitMs);

}  // namespace sumwick
