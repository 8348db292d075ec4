// The settings a parent or teacher chooses: the [quillo] section of the machine's quillo.ini,
// then of the user's, then the command line, each overriding what came before.
#pragma once

#include <string>

#include "platform/winapi.h"

struct Settings {
  int music = 1;   // the background tune
  int sounds = 1;  // the sound effects
  int print = 1;   // the print button and P
  int window = 0;  // a window instead of the whole screen
  int grab = 0;    // the keyboard and the pointer kept while the program is in front
  // quit=parent: Q, the door and the window's close do nothing; the parent's keys end the program
  int quitByParent = 0;
  char book[256] = "";  // a child's own book ("" for the book of the data folder)
  LANGID language = 0;  // of the resources; 0 for the system's choice
  // --export DIR: the pages written into the folder as pictures, and nothing shown
  int exportPictures = 0;
  char exportFolder[1024] = "";
};

extern Settings settings;

// Reads both files and then the options of `commandLine` (as WinMain receives it) into
// `settings`, and makes the language chosen the resources' before any is looked up. An unknown
// key or a bad value is said on standard error and ignored.
void ReadSettings(const char* commandLine);

// Logs the files read and what was ignored in them, once the log has started.
void LogSettings();

#ifdef _WIN32
// The folder of Quillo.exe, with its separator; "" when unknown.
std::string ExecutableFolder();
#endif
