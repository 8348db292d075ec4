// The executable's resources, compiled in from the resource script, and its string table.
// Names and type names compare without regard to case; "#123" names the number 123.
#pragma once

#include "platform/windef.h"

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// `module` is NULL or the executable's handle. A BITMAP is its .bmp file without the 14-byte
// BITMAPFILEHEADER, as Windows stores it; an ICON or CURSOR is its whole .ico or .cur file, under
// RT_GROUP_ICON or RT_GROUP_CURSOR; a string-table block (RT_STRING, number id / 16 + 1) holds
// 16 strings, each a UTF-16 length followed by its characters.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
// The resource in `language` (MAKELANGID), as FindResourceA when it is 0.
HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL resource);  // resources are never freed: FALSE, as on Win32

// Copies string `id` of the string table, in UTF-8, cut to `bufferMax` - 1 bytes, and terminates
// it. Returns the number of bytes copied; 0 for an empty or missing string.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);
