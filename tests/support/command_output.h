// Running a shell command and reading what it writes.
#pragma once

#include <string>

// Its standard output, and its exit status in `status` (-1 when it did not exit).
std::string CommandOutput(const std::string& command, int* status = nullptr);
