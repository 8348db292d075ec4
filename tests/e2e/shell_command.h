// A shell command's standard output, for the tests that ask X tools about the display.
#pragma once

#include <string>

// The output without its trailing newlines and blanks; empty when the command cannot start.
std::string CommandText(const std::string& command);
