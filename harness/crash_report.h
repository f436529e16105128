// A test program that dies of a signal says so on its standard error, with
// the stack it died on, so that a crash seen once in a CI log can be read
// there; the parent reads the death from the wait status.
#pragma once
#include <string>

namespace sumwick::test {

// Installs the handlers (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT). The
// process still dies of the signal, after the report.
void reportCrashes();

// "exit 0", "exit 3", or "signal 11 (Segmentation fault)".
std::string describeWaitStatus(int status);

}  // namespace sumwick::test
