// Kernel: files, last errors and their texts, memory, mutexes, resources, the profile (INI)
// files, the tick count, the module and the current directory.
#pragma once

#include "platform/kernel/code_pages.h"
#include "platform/kernel/critical_section.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/memory.h"
#include "platform/kernel/module.h"
#include "platform/kernel/nls.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/resources.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/ticks.h"
#include "platform/windef.h"

// A variable in the data section that every running copy of the executable shares. Here each
// copy has its own section, and the sharing covers the use the program makes of it: a copy that
// opens a named mutex held by another copy receives that copy's section contents, as they are at
// that moment, before CreateMutexA returns. Later changes are not seen by the other copy.
#define SHARED_SECTION_VARIABLE __attribute__((section("shared_section_data"), used))

// The program's entry, called by main() with the executable's module handle, the command line
// without the program name, and SW_SHOWDEFAULT.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                   int showCommand);
