// The developer's log ("log.txt" in the current directory, off unless started), the logging of
// the system's last-error text, and the assertion box.
#pragma once

// Appends one entry: tenths of a second since StartLog, "%i:  ", the message and a line feed.
// Returns 1 when the entry was written or logging is off, 0 when the file could not be opened.
int LogMessage(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Empties "log.txt", turns logging on and writes the header entry. 0 if the file cannot be created.
int StartLog();

// Logs the text of the calling thread's last system error, if there is one.
void LogLastError();

// Clears the last system error, so that a later LogLastError reports only what failed since.
void ResetLastError();

// Shows the assertion box for a failed expression; the program goes on whichever button is pressed.
void ReportAssert(const char* expression, const char* fileName, unsigned int lineNumber);
