// The profile calls: reading a key of a section of an initialization (INI) file.
#pragma once

#include "platform/windef.h"

// The value of `key` in `section` of `path`, or with a null key the names of the section's keys,
// each ended by a null and the list by a second one. Returns the characters copied, without the
// final null.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                               DWORD size, LPCSTR path);
// The value of `key` read as a number, or `defaultValue` when the key is missing or empty.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR path);
