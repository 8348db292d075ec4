// The program's launcher on Linux: its options, its usage, its name and its version, read
// before any display is opened. The options the program itself reads (--window, --no-music,
// --book NAME, --lang CODE, --export DIR and the --KEY=VALUE settings, as Windows passes them to
// WinMain) go on to it in its command line; what they mean is the program's settings' to say.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/entry/launch_plan.h"
#include "platform/winapi.h"

namespace {

constexpr char kProgramName[] = "quillo";
constexpr char kVersion[] = "Quillo 2 " QUILLO_VERSION;

// The usage in the language the resources are looked up in (UTF-8 text, resources/usage.txt
// and its translations).
std::string Usage() {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC usage = FindResourceA(module, "Usage", RT_RCDATA);
  if (usage == nullptr) return "";  // the program links the resources in
  const char* text = static_cast<const char*>(LockResource(LoadResource(module, usage)));
  return std::string(text, SizeofResource(module, usage));
}

// A refusal: what is wrong, then the usage, on standard error; exit status 2.
std::function<int()> Refusal(const std::string& fault) {
  return [fault] {
    std::fprintf(stderr, "%s: %s\n\n%s", kProgramName, fault.c_str(), Usage().c_str());
    return 2;
  };
}

// --lang CODE and --language=CODE choose the language of the resources, --help's text too,
// wherever they stand; the last one counts. The program reads them again.
std::optional<std::string> ChosenLanguage(int argc, char** argv) {
  static const char kSetting[] = "--language=";
  std::optional<std::string> language;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--lang") == 0 && i + 1 < argc) {
      language = argv[++i];
    } else if (std::strncmp(argv[i], kSetting, sizeof kSetting - 1) == 0) {
      language = argv[i] + sizeof kSetting - 1;
    }
  }
  return language;
}

// --export DIR: the program writes its pictures and shows nothing.
bool ExportsPictures(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--export") == 0) return true;
  }
  return false;
}

// What answers the options without running the program (the first of them that does), or
// nothing when the program is to run.
std::function<int()> Answer(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    const bool setting = std::strncmp(option, "--", 2) == 0 && std::strchr(option, '=') != nullptr;
    if (std::strcmp(option, "--lang") == 0 && i + 1 < argc) {
      ++i;  // taken by ChosenLanguage
    } else if (std::strcmp(option, "--window") == 0 || std::strcmp(option, "--no-music") == 0 ||
               setting) {
      // The program's own, read from its command line.
    } else if (std::strcmp(option, "--book") == 0) {
      if (++i == argc) return Refusal("--book needs a name");
    } else if (std::strcmp(option, "--export") == 0) {
      if (++i == argc) return Refusal("--export needs a folder");
    } else if (std::strcmp(option, "--help") == 0) {
      return [] {
        std::fputs(Usage().c_str(), stdout);
        return 0;
      };
    } else if (std::strcmp(option, "--version") == 0) {
      return [] {
        std::puts(kVersion);
        return 0;
      };
    } else {
      return Refusal(std::string("unknown option '") + option + "'");
    }
  }
  return nullptr;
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

namespace entry {

LaunchPlan PlanLaunch(int argc, char** argv) {
  LaunchPlan plan;
  plan.language = ChosenLanguage(argc, argv);
  plan.lockFolder = kProgramName;
  plan.runWithoutDisplay = Answer(argc, argv);
  if (!plan.runWithoutDisplay) plan.commandLine = CommandLineOf(argc, argv);
  plan.needsDisplay = !ExportsPictures(argc, argv);
  return plan;
}

}  // namespace entry
