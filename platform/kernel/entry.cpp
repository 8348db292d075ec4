// The process entry: reads the options a family may give, then runs WinMain as Windows would
// start a GUI program, once its display is open.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/display.h"
#include "platform/host/launch_options.h"
#include "platform/winapi.h"

namespace {

const char kUsage[] =
    "Usage: quillo [--window] [--no-music] [--book NAME] [--KEY=VALUE]...\n"
    "\n"
    "Quillo 2 is a colouring book for young children: pick a colour and click inside a part of\n"
    "the picture to fill it.\n"
    "\n"
    "Keys: Enter or Space opens the book; Page Up, Page Down and the Up and Down arrows turn the\n"
    "page; C wipes the page clean; P prints it; I shows who made Quillo 2; Q closes the book.\n"
    "\n"
    "The book is kept in ~/.local/share/quillo ($XDG_DATA_HOME/quillo when XDG_DATA_HOME is set).\n"
    "\n"
    "Options:\n"
    "  --window     run in a 1024 x 768 window instead of full screen (--window=on)\n"
    "  --no-music   start without the background music (--music=off)\n"
    "  --book NAME  the book of the child NAME (--book=NAME)\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Settings, in the [quillo] section of /etc/quillo/quillo.ini (the machine's) and of\n"
    "~/.config/quillo/quillo.ini ($XDG_CONFIG_HOME/quillo; the user's, which wins), or as\n"
    "--KEY=VALUE on the command line, which wins over both:\n"
    "  music=on|off    the background music\n"
    "  sounds=on|off   the sound effects\n"
    "  print=on|off    the print button and P (off: no button)\n"
    "  window=on|off   a window instead of the whole screen\n"
    "  quit=anyone|parent  parent: Q, the door and the window's close do nothing (man quillo\n"
    "                  tells how a parent quits)\n"
    "  grab=on|off     keep the keyboard and the pointer while Quillo 2 is in front\n"
    "  book=NAME       the book of the child NAME (letters, digits, - and _; at most 32),\n"
    "                  kept in books/NAME in the book's folder\n";

// Takes --no-music into host::Options(); the program reads the options again, and --KEY=VALUE
// settings, from its command line. -1 to run the program, otherwise the exit status.
int ReadOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    const bool setting = std::strncmp(option, "--", 2) == 0 && std::strchr(option, '=') != nullptr;
    if (std::strcmp(option, "--no-music") == 0) {
      host::Options().music = false;
    } else if (std::strcmp(option, "--window") == 0 || setting) {
      // The program's own, read from its command line.
    } else if (std::strcmp(option, "--book") == 0) {
      if (++i == argc) {
        std::fprintf(stderr, "quillo: --book needs a name\n\n%s", kUsage);
        return 2;
      }
    } else if (std::strcmp(option, "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (std::strcmp(option, "--version") == 0) {
      std::puts("Quillo 2 " QUILLO_VERSION);
      return 0;
    } else {
      std::fprintf(stderr, "quillo: unknown option '%s'\n\n%s", option, kUsage);
      return 2;
    }
  }
  return -1;
}

// The command line after the program name, each argument quoted if it holds a blank.
std::string CommandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!line.empty()) line += ' ';
    const bool quote = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
    line += quote ? "\"" + argument + "\"" : argument;
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const int status = ReadOptions(argc, argv);
  if (status >= 0) return status;
  // A Windows program always has a desktop; here it may have no display to reach.
  if (!host::OpenDisplay()) return 1;
  std::string commandLine = CommandLineOf(argc, argv);
  return WinMain(GetModuleHandleA(nullptr), nullptr, &commandLine[0], SW_SHOWDEFAULT);
}
