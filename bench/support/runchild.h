#pragma once

// A child program run to its end from a benchmark's set-up, its arguments
// passed as they stand (no shell in between).

#include <string>

namespace benchsupport {

// Runs argv[0] (a path) with its standard output into the file `output`
// and its errors into /dev/null; its exit status, or -1 if it could not
// run or did not exit.
int RunInto(const char* const* argv, const std::string& output);

}  // namespace benchsupport
