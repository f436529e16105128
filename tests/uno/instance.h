// Another copy of the program, in a process of its own (office_instance),
// driven through its standard input and output.
#pragma once
#include <cstdio>
#include <string>
#include <sys/types.h>

#include "wordout/uno/office_process.h"

namespace sumwick::testing {

class Instance {
 public:
  Instance(const office::OfficeOptions& options, const std::string& templates);
  ~Instance() { end(); }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // A request (see office_instance.cpp) and the instance's answer.
  std::string ask(const std::string& request);
  // Sends a request without waiting for its answer.
  bool send(const std::string& request);
  // The answer to the request sent last.
  std::string answer();
  // Ends the instance as the program ends: "exit 0", or how else it ended
  // ("signal 11 (Segmentation fault)", its stack then on the test's output).
  std::string end();
  // Starts the end without waiting for it.
  void beginEnd();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  std::FILE* fromChild_ = nullptr;
};

}  // namespace sumwick::testing
