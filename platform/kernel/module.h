// The executable's module handle and file name, and the current directory.
#pragma once

#include "platform/windef.h"

// NULL gives the executable's handle; a module name gives NULL with ERROR_MOD_NOT_FOUND, since
// the program loads no libraries.
HMODULE GetModuleHandleA(LPCSTR moduleName);
// The executable's path. A buffer that is too small receives as much as fits with a terminating
// zero; the call then returns `size` with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

// Returns the length, or the size needed (with its terminating zero) when the buffer is too small.
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);

namespace kernel {

// Whether `module` stands for the executable: NULL or GetModuleHandleA(NULL).
bool IsExecutableModule(HMODULE module);

}  // namespace kernel
