// The processor time a process and its threads have spent, from /proc.
#pragma once

#include <sys/types.h>

#include <string>

// User and system time, in seconds, of the process (all its threads), of its thread `task` (the
// main thread's is the process's id), and of its threads whose names begin with `name`.
double ProcessorSeconds(pid_t pid);
double TaskSeconds(pid_t pid, pid_t task);
double ThreadSeconds(pid_t pid, const std::string& name);
