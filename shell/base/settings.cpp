#include "shell/base/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/winapi.h"
#include "shell/base/diagnostics.h"

Settings settings;

static const char SECTION[] = "quillo";

// The keys and the setting each one holds, all of them on or off.
static const struct {
  const char* name;
  int Settings::*value;
} switchKeys[] = {
    {"music", &Settings::music},   {"sounds", &Settings::sounds}, {"print", &Settings::print},
    {"window", &Settings::window}, {"grab", &Settings::grab},
};

// What reading the settings found, for the log, which starts once the book is known.
static std::vector<std::string> notes;

static void Warn(const char* where, const char* format, const char* a, const char* b) {
  char text[512];
  snprintf(text, sizeof text, format, a, b);
  notes.push_back(std::string("settings (") + where + "): " + text);
  fprintf(stderr, "quillo: %s: %s\n", where, text);
}

static int EqualsIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    char x = *a >= 'A' && *a <= 'Z' ? (char)(*a - 'A' + 'a') : *a;
    if (x != *b) return 0;
  }
  return *a == *b;
}

// 1 or 0 for the words of on and off, -1 for anything else.
static int SwitchValue(const char* text) {
  static const char* const onWords[] = {"on", "yes", "true", "1"};
  static const char* const offWords[] = {"off", "no", "false", "0"};
  for (const char* word : onWords)
    if (EqualsIgnoringCase(text, word)) return 1;
  for (const char* word : offWords)
    if (EqualsIgnoringCase(text, word)) return 0;
  return -1;
}

// The language of a code such as "fr" or "pt_BR" (or "pt-BR"); 0 for none.
static LANGID LanguageOfCode(const char* code) {
  WCHAR name[86];
  int length = 0;
  for (; code[length] != '\0'; ++length) {
    const char c = code[length];
    const int letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (length + 1 >= (int)(sizeof name / sizeof name[0]) || (!letter && c != '_' && c != '-'))
      return 0;
    name[length] = (WCHAR)(c == '_' ? '-' : c);
  }
  name[length] = 0;
  return length == 0 ? 0 : LANGIDFROMLCID(LocaleNameToLCID(name, 0));
}

// Sets `key` to `value`; 0, with a warning, for an unknown key or a bad value.
static int ApplySetting(const char* where, const char* key, const char* value) {
  if (EqualsIgnoringCase(key, "quit")) {
    const int parent = EqualsIgnoringCase(value, "parent");
    if (!parent && !EqualsIgnoringCase(value, "anyone")) {
      Warn(where, "'%s' is not anyone or parent for %s; ignored", value, "quit");
      return 0;
    }
    settings.quitByParent = parent;
    return 1;
  }
  // Empty: the system's language.
  if (EqualsIgnoringCase(key, "language")) {
    const LANGID language = LanguageOfCode(value);
    if (language == 0 && *value != '\0') {
      Warn(where, "'%s' is not a language code for %s; ignored", value, "language");
      return 0;
    }
    settings.language = language;
    return 1;
  }
  // The name is checked when the book is opened (book.h).
  if (EqualsIgnoringCase(key, "book")) {
    snprintf(settings.book, sizeof settings.book, "%s", value);
    return 1;
  }
  for (const auto& entry : switchKeys) {
    if (!EqualsIgnoringCase(key, entry.name)) continue;
    const int on = SwitchValue(value);
    if (on < 0) {
      Warn(where, "'%s' is not on or off for %s; ignored", value, entry.name);
      return 0;
    }
    settings.*entry.value = on;
    return 1;
  }
  Warn(where, "unknown setting '%s'%s; ignored", key, "");
  return 0;
}

static void ReadSettingsFile(const std::string& path) {
  // With a null key, the names of the section's keys, each ended by a null.
  std::vector<char> keys(4096);
  if (GetPrivateProfileStringA(SECTION, NULL, "", &keys[0], (DWORD)keys.size(), path.c_str()) == 0)
    return;
  notes.push_back("settings: reading " + path);
  for (const char* key = &keys[0]; *key != '\0'; key += strlen(key) + 1) {
    char value[256];
    GetPrivateProfileStringA(SECTION, key, "", value, sizeof value, path.c_str());
    ApplySetting(path.c_str(), key, value);
  }
}

#ifdef _WIN32
std::string ExecutableFolder() {
  char executable[MAX_PATH];
  const DWORD length = GetModuleFileNameA(NULL, executable, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return "";
  const std::string path(executable, length);
  return path.substr(0, path.find_last_of("\\/") + 1);
}
#endif

static std::string MachineSettingsPath() {
#ifdef _WIN32
  const std::string folder = ExecutableFolder();
  return folder.empty() ? "" : folder + "quillo.ini";
#else
  return "/etc/quillo/quillo.ini";
#endif
}

static std::string UserSettingsPath() {
#ifdef _WIN32
  const char* appData = getenv("APPDATA");
  if (appData == NULL || *appData == '\0') return "";
  return std::string(appData) + "\\Quillo 2\\quillo.ini";
#else
  // A relative XDG_CONFIG_HOME is not valid and is passed over.
  const char* configHome = getenv("XDG_CONFIG_HOME");
  if (configHome != NULL && configHome[0] == '/')
    return std::string(configHome) + "/quillo/quillo.ini";
  const char* home = getenv("HOME");
  if (home == NULL || *home == '\0') return "";
  return std::string(home) + "/.config/quillo/quillo.ini";
#endif
}

// The words of a command line, split at blanks outside double quotes.
static std::vector<std::string> CommandLineWords(const char* line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char* c = line; *c != '\0'; ++c) {
    if (*c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((*c == ' ' || *c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += *c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

static void ReadCommandLine(const char* commandLine) {
  const std::vector<std::string> words = CommandLineWords(commandLine);
  for (size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    if (word == "--book" && at + 1 < words.size()) {
      ApplySetting("command line", "book", words[++at].c_str());
    } else if (word == "--lang" && at + 1 < words.size()) {
      ApplySetting("command line", "language", words[++at].c_str());
    } else if (word == "--export" && at + 1 < words.size()) {
      settings.exportPictures = 1;
      snprintf(settings.exportFolder, sizeof settings.exportFolder, "%s", words[++at].c_str());
    } else if (word == "--window") {
      settings.window = 1;
    } else if (word == "--no-music") {
      settings.music = 0;
    } else if (word.compare(0, 2, "--") == 0 && word.find('=') != std::string::npos) {
      const size_t equals = word.find('=');
      ApplySetting("command line", word.substr(2, equals - 2).c_str(),
                   word.substr(equals + 1).c_str());
    } else {
      Warn("command line", "unknown option '%s'%s; ignored", word.c_str(), "");
    }
  }
}

void ReadSettings(const char* commandLine) {
  // The user's file is read after the machine's, so that its keys win.
  const std::string files[] = {MachineSettingsPath(), UserSettingsPath()};
  for (const std::string& path : files)
    if (!path.empty()) ReadSettingsFile(path);
  ReadCommandLine(commandLine != NULL ? commandLine : "");
  if (settings.language != 0) SetThreadUILanguage(settings.language);
}

void LogSettings() {
  for (const std::string& note : notes) LogMessage("%s", note.c_str());
}
