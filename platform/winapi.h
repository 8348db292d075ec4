// The one platform header of the program. On Windows it is the real interface; elsewhere it is
// our own implementation of the part of it that the program uses, with the same names and values.
#pragma once

// windows.h and windef.h come first: the other headers need their types.
// clang-format off
#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#include <commdlg.h>
#include <ddraw.h>
#include <gdiplus.h>
// A variable in the data section that every running copy of the executable shares.
#define SHARED_SECTION_VARIABLE __attribute__((section(".shared"), shared))
#else
#include "platform/windef.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "platform/gdi/gdi.h"
#include "platform/winmm/winmm.h"
#include "platform/comdlg/comdlg.h"
#include "platform/ddraw/ddraw.h"
#include "platform/gdiplus/gdiplus.h"
#endif
// clang-format on
