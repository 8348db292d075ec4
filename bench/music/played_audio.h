// Programs run on an X server of the benchmark's own with their audio going to a file through
// SDL's disk driver, and what their processes and threads spend.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class XDisplay;

// Starts `command` in `folder` with DISPLAY set to `server` and its audio written to `audio`, and
// after two seconds gives the input focus to its window (which activates the program).
pid_t StartWithDiskAudio(const XDisplay& server, const std::vector<std::string>& command,
                         const std::filesystem::path& folder, const std::filesystem::path& audio);
void StopProcess(pid_t pid);

// User and system time, in seconds, of the process and of its threads whose names begin with
// `name`.
double ProcessorSeconds(pid_t pid);
double ThreadSeconds(pid_t pid, const std::string& name);

// The left channel of a stereo float file written by SDL's disk driver.
std::vector<float> LeftChannel(const std::filesystem::path& audio);

// The soundfont the program chooses when QUILLO_SOUNDFONT is not set.
std::string ProgramSoundFont();
