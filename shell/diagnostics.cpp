#include "shell/diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <new>

#include "platform/winapi.h"

namespace {

const char LOG_FILE_NAME[] = "log.txt";

// Only StartLog turns the log on; nothing turns it off.
bool loggingOn = false;
// The millisecond clock in tenths of a second when the log was started.
LONG logTimeBase = 0;

LONG TenthsOfSecondNow() { return static_cast<LONG>(timeGetTime()) / 100; }

}  // namespace

int LogMessage(const char* format, ...) {
  if (!loggingOn) return 1;
  // Opened per entry, so each entry is on disk when the call returns and no handle stays open.
  FILE* file = std::fopen(LOG_FILE_NAME, "a+");
  if (file == nullptr) return 0;
  std::fprintf(file, "%i:  ", static_cast<int>(TenthsOfSecondNow() - logTimeBase));
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(file, format, arguments);
  va_end(arguments);
  std::fputc('\n', file);
  std::fclose(file);
  return 1;
}

int StartLog() {
  FILE* file = std::fopen(LOG_FILE_NAME, "wb");
  if (file == nullptr) return 0;
  std::fclose(file);
  logTimeBase = TenthsOfSecondNow();
  loggingOn = true;
  std::time_t now = std::time(nullptr);
  const char* localTime = std::ctime(&now);  // 24 characters and a line feed
  LogMessage("Log file for Quillo: %s\nTime Message", localTime != nullptr ? localTime : "\n");
  return 1;
}

void LogLastError() {
  DWORD code = GetLastError();
  if (code == 0) return;
  LPSTR text = nullptr;
  DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM,
      nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0,
      nullptr);
  if (length != 0 && text != nullptr) {
    LogMessage("LogLastError: %i: %s", static_cast<int>(code), text);
    LocalFree(text);
  } else {
    LogMessage("Unknown error");
  }
}

void ResetLastError() { SetLastError(0); }

void ReportAssert(const char* expression, const char* fileName, unsigned int lineNumber) {
  const char format[] = "at line %u in file %s: \"%s\": OK to continue.";
  int length = std::snprintf(nullptr, 0, format, lineNumber, fileName, expression);
  char* text = length >= 0 ? new (std::nothrow) char[length + 1] : nullptr;
  if (text != nullptr) std::snprintf(text, length + 1, format, lineNumber, fileName, expression);
  MessageBeep(0);
  MessageBoxA(nullptr, text != nullptr ? text : expression, "ASSERTION FAILURE",
              MB_TASKMODAL | MB_ICONHAND | MB_OKCANCEL);
  delete[] text;
}
