// The processor time a process and its threads have spent, from /proc.
#pragma once

#include <sys/types.h>

#include <string>

// User and system time, in seconds, of the process (all its threads), of its thread `task` (the
// main thread's is the process's id), and of its threads whose names begin with `name`.
double ProcessorSeconds(pid_t pid);
double TaskSeconds(pid_t pid, pid_t task);
double ThreadSeconds(pid_t pid, const std::string& name);

// The processor time of the whole process, ended threads included, to the nanosecond (its CPU
// clock; /proc counts in 10 ms ticks): -1 when there is no such process.
double ProcessClockSeconds(pid_t pid);

// The X server this process started (its child Xvfb, Xvnc or Xorg), -1 when there is none.
pid_t ChildXServerPid();
