#include "shell/base/diagnostics.h"

#include <algorithm>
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

// The log goes through the file calls, which refuse a log.txt that is not a file (a FIFO would
// block for ever). Text mode: on Windows a line feed is written as CR LF.
HANDLE OpenLog(DWORD disposition) {
  return CreateFileA(LOG_FILE_NAME, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void WriteLogText(HANDLE file, const char* text, size_t length) {
  DWORD written = 0;
#ifdef _WIN32
  size_t start = 0;
  for (size_t at = 0; at <= length; ++at) {
    if (at < length && text[at] != '\n') continue;
    WriteFile(file, text + start, static_cast<DWORD>(at - start), &written, nullptr);
    if (at < length) WriteFile(file, "\r\n", 2, &written, nullptr);
    start = at + 1;
  }
#else
  WriteFile(file, text, static_cast<DWORD>(length), &written, nullptr);
#endif
}

}  // namespace

int LogMessage(const char* format, ...) {
  if (!loggingOn) return 1;
  // The caller's last error is kept: it may be logged next.
  const DWORD lastError = GetLastError();
  // Opened per entry, so each entry is on disk when the call returns and no handle stays open.
  HANDLE file = OpenLog(OPEN_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) {
    SetLastError(lastError);
    return 0;
  }
  SetFilePointer(file, 0, nullptr, FILE_END);
  char prefix[16];
  const int prefixLength = std::snprintf(
      prefix, sizeof prefix, "%i:  ", static_cast<int>(TenthsOfSecondNow() - logTimeBase));
  WriteLogText(file, prefix, static_cast<size_t>(prefixLength));
  // Most entries fit the buffer on the stack: logging needs no memory when memory has run out.
  char shortText[512];
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(shortText, sizeof shortText, format, arguments);
  char* longText = length >= static_cast<int>(sizeof shortText)
                       ? new (std::nothrow) char[static_cast<size_t>(length) + 1]
                       : nullptr;
  if (longText != nullptr) std::vsnprintf(longText, static_cast<size_t>(length) + 1, format, again);
  va_end(again);
  va_end(arguments);
  if (length > 0) {
    const size_t written = longText != nullptr
                               ? static_cast<size_t>(length)
                               : std::min(static_cast<size_t>(length), sizeof shortText - 1);
    WriteLogText(file, longText != nullptr ? longText : shortText, written);
  }
  delete[] longText;
  WriteLogText(file, "\n", 1);
  CloseHandle(file);
  SetLastError(lastError);
  return 1;
}

int StartLog() {
  HANDLE file = OpenLog(CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return 0;
  CloseHandle(file);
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
