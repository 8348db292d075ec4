// Programs run on an X server of the benchmark's own with their audio going to a file through
// SDL's disk driver, or to another output.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/process_time.h"

class XDisplay;

// Starts `command` in `folder` with DISPLAY set to `server` and the variables `audio` (which choose
// SDL's audio driver and its output), and after two seconds gives the input focus to its window
// (which activates the program).
pid_t StartWithAudio(const XDisplay& server, const std::vector<std::string>& command,
                     const std::filesystem::path& folder,
                     const std::vector<std::pair<std::string, std::string>>& audio);
// The same with its audio written to the file `audio` by SDL's disk driver.
pid_t StartWithDiskAudio(const XDisplay& server, const std::vector<std::string>& command,
                         const std::filesystem::path& folder, const std::filesystem::path& audio);
void StopProcess(pid_t pid);

// The left channel of a stereo float file, as SDL's disk driver and a recording write it.
std::vector<float> LeftChannel(const std::filesystem::path& audio);

// The soundfont the program chooses when QUILLO_SOUNDFONT is not set.
std::string ProgramSoundFont();
