// National language support: a locale's identifier from its name, and the language the
// resources of the thread are looked up in.
#pragma once

#include "platform/windef.h"

typedef WORD LANGID;
typedef DWORD LCID;
#define LANGIDFROMLCID(lcid) ((WORD)(lcid))

// The identifier of a locale name such as "fr", "fr-CA" or "pt-BR" (here of some forty
// languages); 0, with ERROR_INVALID_PARAMETER, for any other.
LCID WINAPI LocaleNameToLCID(LPCWSTR name, DWORD flags);

// Makes `language`, then its neutral form and English, the languages FindResourceA looks in;
// gives `language`.
LANGID WINAPI SetThreadUILanguage(LANGID language);
