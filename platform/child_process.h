// Running another program with a given environment, working folder and standard input, and
// collecting what it writes (for the end-to-end tests).
#pragma once

#include <string>
#include <vector>

namespace rtl {

struct ChildResult {
  bool started = false;
  int exitStatus = -1;  // the exit status, or 128 + the signal when a signal ended it
  std::string output;   // standard output
  std::string errors;   // standard error
};

// environment: "NAME=VALUE" texts, the child's whole environment.
ChildResult runChild(const std::string& program, const std::vector<std::string>& environment,
                     const std::string& folder, const std::string& input);

}  // namespace rtl
