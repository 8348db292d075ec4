#include "tests/wine/release_resources.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

const uint16_t kTypeIcon = 3, kTypeGroupIcon = 14, kTypeVersion = 16, kTypeManifest = 24;

const PeResource* Find(const PeImage& image, uint16_t type, const PeResourceId& name) {
  for (const PeResource& resource : image.resources)
    if (resource.type.name.empty() && resource.type.number == type &&
        resource.name.name == name.name &&
        (!name.name.empty() || resource.name.number == name.number))
      return &resource;
  return nullptr;
}

PeResourceId Number(uint16_t number) {
  PeResourceId id;
  id.number = number;
  return id;
}

uint32_t U16(const std::vector<uint8_t>& data, size_t at) {
  return at + 2 <= data.size() ? data[at] | data[at + 1] << 8 : 0;
}
uint32_t U32(const std::vector<uint8_t>& data, size_t at) {
  return U16(data, at) | U16(data, at + 2) << 16;
}

std::string Narrow(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

// One block of the version information at `at`: wLength, wValueLength, wType, the key in UTF-16,
// the value and the child blocks, each on a 4-byte boundary. Collects the fixed part (the value of
// VS_VERSION_INFO) and the strings (the values of the blocks under a StringFileInfo's table).
struct VersionInfo {
  std::vector<uint8_t> fixed;
  std::map<std::string, std::string> strings;
};

void ReadBlock(const std::vector<uint8_t>& data, size_t at, size_t end, int depth,
               VersionInfo& info) {
  const size_t length = U16(data, at), valueLength = U16(data, at + 2), type = U16(data, at + 4);
  if (length < 6 || at + length > end) {
    ADD_FAILURE() << "version block at " << at << " overruns its parent";
    return;
  }
  const size_t blockEnd = at + length;
  size_t next = at + 6;
  std::u16string key;
  for (; next + 2 <= blockEnd && U16(data, next) != 0; next += 2) key += char16_t(U16(data, next));
  next = (next + 2 + 3) & ~size_t(3);
  // Text values count UTF-16 units, binary ones bytes.
  const size_t valueBytes = type == 1 ? 2 * valueLength : valueLength;
  if (depth == 0)
    info.fixed.assign(data.begin() + next, data.begin() + std::min(blockEnd, next + valueBytes));
  if (depth == 3) {
    std::u16string value;
    for (size_t i = 0; i + 1 < valueLength; ++i) value += char16_t(U16(data, next + 2 * i));
    info.strings[Narrow(key)] = Narrow(value);
  }
  for (size_t child = (next + valueBytes + 3) & ~size_t(3); child + 6 <= blockEnd;) {
    const size_t childLength = U16(data, child);
    if (childLength == 0) break;
    if (depth < 3) ReadBlock(data, child, blockEnd, depth + 1, info);
    child = (child + childLength + 3) & ~size_t(3);
  }
}

}  // namespace

void ExpectReleaseResources(const PeImage& image, bool stripped) {
  const PeResource* version = Find(image, kTypeVersion, Number(1));
  ASSERT_NE(version, nullptr) << "no version information";
  VersionInfo info;
  ReadBlock(version->data, 0, version->data.size(), 0, info);
  ASSERT_EQ(info.fixed.size(), 52u);
  EXPECT_EQ(U32(info.fixed, 0), 0xFEEF04BDu);
  int major = 0, minor = 0, patch = 0;
  ASSERT_EQ(std::sscanf(QUILLO_VERSION, "%d.%d.%d", &major, &minor, &patch), 3);
  EXPECT_EQ(U32(info.fixed, 8), uint32_t(major << 16 | minor));  // file version
  EXPECT_EQ(U32(info.fixed, 12), uint32_t(patch << 16));
  EXPECT_EQ(U32(info.fixed, 16), uint32_t(major << 16 | minor));  // product version
  EXPECT_EQ(U32(info.fixed, 36), 1u);                             // VFT_APP
  EXPECT_EQ(info.strings["ProductName"], "Quillo 2");
  EXPECT_EQ(info.strings["ProductVersion"], QUILLO_VERSION);
  EXPECT_EQ(info.strings["FileVersion"], QUILLO_VERSION);
  EXPECT_NE(info.strings["FileDescription"].find("Quillo 2"), std::string::npos);
  EXPECT_NE(info.strings["LegalCopyright"].find("Copyright The Quillo 2 developers"),
            std::string::npos);
  EXPECT_EQ(info.strings["OriginalFilename"], "Quillo.exe");

  const PeResource* manifest = Find(image, kTypeManifest, Number(1));
  ASSERT_NE(manifest, nullptr) << "no manifest";
  const std::string text(manifest->data.begin(), manifest->data.end());
  EXPECT_NE(text.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
  for (const char* windows :
       {"e2011457-1546-43c5-a5fe-008deee3d3f0", "35138b9a-5d96-4fbd-8e2d-a2440225f93a",
        "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38", "1f676c76-80e1-4239-95bb-83d0f6d0da78",
        "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
    EXPECT_NE(text.find(std::string("<supportedOS Id=\"{") + windows + "}\"/>"), std::string::npos)
        << windows;
  EXPECT_NE(text.find(">true/pm</dpiAware>"), std::string::npos);
  EXPECT_NE(text.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
  EXPECT_NE(text.find(">UTF-8</activeCodePage>"), std::string::npos);
  EXPECT_NE(text.find("version=\"" + std::string(QUILLO_VERSION) + ".0\""), std::string::npos);

  // The icon group: a 6-byte header, then 14-byte entries naming the icon images by number.
  PeResourceId iconName;
  iconName.name = u"QLOICON";
  const PeResource* group = Find(image, kTypeGroupIcon, iconName);
  ASSERT_NE(group, nullptr) << "no icon QLOIcon";
  const std::vector<uint8_t>& entries = group->data;
  ASSERT_EQ(U16(entries, 4), 5u);
  const int sizes[] = {16, 24, 32, 48, 256};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(sizes[i]);
    const size_t entry = 6 + 14 * i;
    ASSERT_LE(entry + 14, entries.size());
    EXPECT_EQ(entries[entry], sizes[i] % 256);  // 256 is written as 0
    EXPECT_EQ(U16(entries, entry + 6), 32u);
    const PeResource* icon = Find(image, kTypeIcon, Number(uint16_t(U16(entries, entry + 12))));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->data.size(), U32(entries, entry + 8));
    EXPECT_EQ(U32(icon->data, 4), uint32_t(sizes[i]));  // the image's own width and height
    EXPECT_EQ(U32(icon->data, 8), uint32_t(2 * sizes[i]));
  }

  if (!stripped) return;
  for (const PeSection& section : image.sections)
    EXPECT_NE(section.name.rfind(".debug", 0), 0u) << section.name;
}
