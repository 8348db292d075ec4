// Text between the ANSI code page and UTF-16. The ANSI code page here is UTF-8, as the Windows
// build's manifest makes it there (activeCodePage).
#pragma once

#include "platform/windef.h"

#define CP_ACP 0
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008

// A length of -1 takes the text up to and with its null. A buffer size of 0 asks for the size
// needed. 0 with the last error on failure: ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER,
// ERROR_INVALID_FLAGS, or ERROR_NO_UNICODE_TRANSLATION for a bad byte with MB_ERR_INVALID_CHARS
// (otherwise it becomes U+FFFD).
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide,
                               int wideSize);
// Only CP_ACP and CP_UTF8, with no flags, default character or used-default flag.
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int length, LPSTR text,
                               int size, LPCSTR defaultChar, LPBOOL usedDefaultChar);
