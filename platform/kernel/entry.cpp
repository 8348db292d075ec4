// The process entry: reads the options a family may give, then runs WinMain as Windows would
// start a GUI program, once its display is open.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/display.h"
#include "platform/host/launch_options.h"
#include "platform/kernel/resource_language.h"
#include "platform/user/host_input.h"
#include "platform/winapi.h"

namespace {

// The usage in the language the resources are looked up in (UTF-8 text, resources/usage.txt
// and its translations).
std::string Usage() {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC usage = FindResourceA(module, "Usage", RT_RCDATA);
  if (usage == nullptr) return "";  // the program links the resources in
  const char* text = static_cast<const char*>(LockResource(LoadResource(module, usage)));
  return std::string(text, SizeofResource(module, usage));
}

// --lang CODE and --language=CODE choose the language of the resources before anything is
// looked up, --help's text too, wherever they stand; the program reads them again.
void ChooseLanguage(int argc, char** argv) {
  static const char kSetting[] = "--language=";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc) {
      kernel::UseLanguage(argv[++i]);
    } else if (std::strncmp(argv[i], kSetting, sizeof kSetting - 1) == 0) {
      // A setting that names no language is passed over, as the program passes it over.
      const char* code = argv[i] + sizeof kSetting - 1;
      if (kernel::LanguageOfLocaleName(code) != 0) kernel::UseLanguage(code);
    }
  }
}

// --export DIR: the program writes its pictures and shows nothing.
bool ExportsPictures(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--export") == 0) return true;
  }
  return false;
}

// Takes --no-music into host::Options(); the program reads the options again, and --KEY=VALUE
// settings, from its command line. -1 to run the program, otherwise the exit status.
int ReadOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    const bool setting = std::strncmp(option, "--", 2) == 0 && std::strchr(option, '=') != nullptr;
    if (std::strcmp(option, "--lang") == 0 && i + 1 < argc) {
      ++i;  // taken by ChooseLanguage
    } else if (std::strcmp(option, "--export") == 0) {
      if (++i == argc) {
        std::fprintf(stderr, "quillo: --export needs a folder\n\n%s", Usage().c_str());
        return 2;
      }
    } else if (std::strcmp(option, "--no-music") == 0) {
      host::Options().music = false;
    } else if (std::strcmp(option, "--window") == 0 || setting) {
      // The program's own, read from its command line.
    } else if (std::strcmp(option, "--book") == 0) {
      if (++i == argc) {
        std::fprintf(stderr, "quillo: --book needs a name\n\n%s", Usage().c_str());
        return 2;
      }
    } else if (std::strcmp(option, "--help") == 0) {
      std::fputs(Usage().c_str(), stdout);
      return 0;
    } else if (std::strcmp(option, "--version") == 0) {
      std::puts("Quillo 2 " QUILLO_VERSION);
      return 0;
    } else {
      std::fprintf(stderr, "quillo: unknown option '%s'\n\n%s", option, Usage().c_str());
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
  ChooseLanguage(argc, argv);
  const int status = ReadOptions(argc, argv);
  if (status >= 0) return status;
  // A Windows program always has a desktop; here it may have no display to reach, which the
  // pictures do not need.
  if (!ExportsPictures(argc, argv) && !host::OpenDisplay()) return 1;
  host::SetSessionEndHandler(user::EndSession);
  std::string commandLine = CommandLineOf(argc, argv);
  return WinMain(GetModuleHandleA(nullptr), nullptr, &commandLine[0], SW_SHOWDEFAULT);
}
