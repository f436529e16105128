// This user's running processes, found by the arguments of their command
// lines or by their session, and who a process is (read from /proc).
// Nothing here starts or signals a process.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace sumwick {

// Processes of this user with at least one argument that `matches` accepts.
std::vector<pid_t> userProcessesWithArgument(const std::function<bool(const std::string&)>& matches);

// This user's processes in the session `sid`.
std::vector<pid_t> userProcessesInSession(pid_t sid);

// The folder of this program's executable, with its final "/"; "" when it
// cannot be read.
std::string executableFolder();

// When the process started, in clock ticks after boot: with its pid, it
// names one process for good, as pids are used again. Nothing for a process
// that has ended (a zombie included).
std::optional<std::uint64_t> processStartTime(pid_t pid);

}  // namespace sumwick
