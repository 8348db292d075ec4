#include "platform/kernel/critical_section.h"

#include <mutex>

namespace {

std::recursive_mutex& Lock(LPCRITICAL_SECTION section) {
  return *static_cast<std::recursive_mutex*>(section->LockSemaphore);
}

}  // namespace

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION section) {
  *section = CRITICAL_SECTION{};
  section->LockSemaphore = new std::recursive_mutex;
}

void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION section) {
  delete &Lock(section);
  section->LockSemaphore = nullptr;
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION section) { Lock(section).lock(); }

BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  return Lock(section).try_lock() ? TRUE : FALSE;
}

void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION section) { Lock(section).unlock(); }
