// The settings a parent or teacher chooses: the [quillo] section of the machine's quillo.ini,
// then of the user's, then the command line, each overriding what came before.
#pragma once

struct Settings {
  int music = 1;   // the background tune
  int sounds = 1;  // the sound effects
  int print = 1;   // the print button and P
  int window = 0;  // a window instead of the whole screen
};

extern Settings settings;

// Reads both files and then the options of `commandLine` (as WinMain receives it) into
// `settings`. An unknown key or a bad value is logged, said on standard error, and ignored.
void ReadSettings(const char* commandLine);
