#include "platform/kernel/code_pages.h"

#include <cstring>
#include <string>

#include "platform/kernel/errors.h"
#include "platform/kernel/utf8.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The code point of the UTF-8 sequence at `at`, moving past it; false for a bad sequence (an
// overlong form, a surrogate, past U+10FFFF, cut short), past its first byte only.
bool NextCodePoint(const unsigned char* text, size_t size, size_t& at, uint32_t& code) {
  const unsigned char lead = text[at++];
  if (lead < 0x80) {
    code = lead;
    return true;
  }
  const int length = lead >= 0xC2 && lead < 0xE0   ? 2
                     : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5 ? 4
                                                   : 0;
  if (length == 0) return false;
  uint32_t value = lead & (0x7F >> length);
  for (int next = 1; next < length; ++next) {
    if (at >= size || (text[at] & 0xC0) != 0x80) return false;
    value = value << 6 | (text[at++] & 0x3F);
  }
  const uint32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) return false;
  code = value;
  return true;
}

bool KnownCodePage(UINT codePage) { return codePage == CP_ACP || codePage == CP_UTF8; }

// The converted text into the caller's buffer, or its size when the buffer's size is 0.
template <typename Char>
int Deliver(const std::basic_string<Char>& converted, Char* out, int outSize) {
  const int size = static_cast<int>(converted.size());
  if (outSize == 0) return size;
  if (size > outSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, converted.data(), converted.size() * sizeof(Char));
  return size;
}

}  // namespace

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide,
                               int wideSize) {
  if (text == nullptr || length == 0 || length < -1 || wideSize < 0 ||
      (wideSize > 0 && wide == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!KnownCodePage(codePage) || (flags & ~MB_ERR_INVALID_CHARS) != 0) {
    SetLastError(KnownCodePage(codePage) ? ERROR_INVALID_FLAGS : ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t size = length == -1 ? std::strlen(text) + 1 : static_cast<size_t>(length);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::u16string converted;
  for (size_t at = 0; at < size;) {
    uint32_t code = 0;
    if (!NextCodePoint(bytes, size, at, code)) {
      if ((flags & MB_ERR_INVALID_CHARS) != 0) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
      }
      converted += kReplacement;
    } else if (code >= 0x10000) {
      converted += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      converted += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      converted += static_cast<char16_t>(code);
    }
  }
  return Deliver(converted, wide, wideSize);
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int length, LPSTR text,
                               int size, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  if (wide == nullptr || length == 0 || length < -1 || size < 0 || (size > 0 && text == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // UTF-8 takes neither a default character nor its flag.
  if (!KnownCodePage(codePage) || defaultChar != nullptr || usedDefaultChar != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (flags != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  size_t units = 0;
  if (length == -1) {
    while (wide[units] != 0) ++units;
    ++units;
  } else {
    units = static_cast<size_t>(length);
  }
  std::string converted;
  for (size_t at = 0; at < units; ++at) {
    uint32_t code = wide[at];
    const bool high = code >= 0xD800 && code < 0xDC00;
    if (high && at + 1 < units && wide[at + 1] >= 0xDC00 && wide[at + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (wide[++at] - 0xDC00);
    } else if (code >= 0xD800 && code < 0xE000) {
      code = kReplacement;  // a lone surrogate
    }
    kernel::AppendUtf8(code, converted);
  }
  return Deliver(converted, text, size);
}
