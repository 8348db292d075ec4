// What a shell command writes to its standard output.
#pragma once

#include <string>

std::string CommandOutput(const std::string& command);
