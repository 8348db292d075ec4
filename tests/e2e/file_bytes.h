// A file's bytes, for comparing what the program wrote; empty when it cannot be read.
#pragma once

#include <string>
#include <vector>

std::vector<char> FileBytes(const std::string& path);
