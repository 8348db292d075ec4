// Programs run on an X server of the benchmark's own with their audio going to a file through
// SDL's disk driver.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/process_time.h"

class XDisplay;

// Starts `command` in `folder` with DISPLAY set to `server` and its audio written to `audio`, and
// after two seconds gives the input focus to its window (which activates the program).
pid_t StartWithDiskAudio(const XDisplay& server, const std::vector<std::string>& command,
                         const std::filesystem::path& folder, const std::filesystem::path& audio);
void StopProcess(pid_t pid);

// The left channel of a stereo float file written by SDL's disk driver.
std::vector<float> LeftChannel(const std::filesystem::path& audio);

// The soundfont the program chooses when QUILLO_SOUNDFONT is not set.
std::string ProgramSoundFont();
