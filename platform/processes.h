// This user's running processes, found by the arguments of their command
// lines (read from /proc). Nothing here starts or signals a process.
#pragma once
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace sumwick {

// Processes of this user with at least one argument that `matches` accepts.
std::vector<pid_t> userProcessesWithArgument(const std::function<bool(const std::string&)>& matches);

}  // namespace sumwick
