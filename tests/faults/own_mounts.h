// File systems of a test's own: the process moves into a user and mount namespace of its own,
// where it may mount a small tmpfs (a disk that fills up) or make one read-only, without
// privileges and without any other process seeing them.
#pragma once

#include <cstddef>
#include <string>

// Only a process with a single thread can move; an empty text when it did, or why not.
std::string EnterOwnMountNamespace();

// A tmpfs of `bytes` over `directory`; an empty text, or what failed.
std::string MountTmpfs(const std::string& directory, size_t bytes);
std::string RemountReadOnly(const std::string& directory);

// The bytes that can still be written under `directory`.
size_t FreeBytes(const std::string& directory);
