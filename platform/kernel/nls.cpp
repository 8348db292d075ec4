/*
 * Rewrites a Windows locale name in the POSIX spelling that the resource language table knows, and
 * passes a language number on to the process-wide resource list.
 */
#include "platform/kernel/nls.h"

#include <string>

#include "platform/kernel/code_pages.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/resource_language.h"

LCID WINAPI LocaleNameToLCID(LPCWSTR name, DWORD) {
  const int size =
      name != nullptr ? WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr) : 0;
  // The size counts the final null, which the resize below drops. A null name still gets one
  // character, so the resize gives an empty text, not a size below zero.
  std::string text(size > 0 ? size : 1, '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, name, -1, &text[0], size, nullptr, nullptr);
  text.resize(text.size() - 1);
  // Windows writes "pt-BR" where a POSIX locale writes "pt_BR"; neither takes a code set.
  for (char& c : text) {
    if (c == '-') c = '_';
  }
  const LCID language =
      text.find_first_of(".@") == std::string::npos ? kernel::LanguageOfLocaleName(text) : 0;
  if (language == 0) SetLastError(ERROR_INVALID_PARAMETER);
  return language;
}

LANGID WINAPI SetThreadUILanguage(LANGID language) {
  kernel::UseLanguage(language);
  return language;
}
