// Quillo.exe as built: a 32-bit GUI program that needs no DLL of the compiler's, its version
// information, manifest and icons, the data section that all running copies share with the main
// window's slot in it, and every resource of the resource script with its generated file's content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/wine/pe_image.h"
#include "tests/wine/release_resources.h"
#include "tools/rc/script.h"

namespace {

const uint32_t kSectionShared = 0x10000000;
const uint32_t kSectionWrite = 0x80000000;
const uint16_t kTypeString = 6;

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::u16string Upper(const std::string& text) {
  std::u16string upper;
  for (char c : text) upper += static_cast<char16_t>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

bool Matches(const PeResourceId& found, const rc::ResourceId& wanted) {
  return wanted.name.empty() ? found.name.empty() && found.number == wanted.number
                             : found.name == Upper(wanted.name);
}

class WindowsExecutable : public testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("QUILLO_WINDOWS_PROGRAM");
    ASSERT_NE(path, nullptr) << "QUILLO_WINDOWS_PROGRAM names no executable";
    std::string error;
    ASSERT_TRUE(image_.Read(path, error)) << error;
  }

  const PeResource* Find(const rc::ResourceId& type, const rc::ResourceId& name,
                         uint16_t language) const {
    for (const PeResource& resource : image_.resources)
      if (Matches(resource.type, type) && Matches(resource.name, name) &&
          resource.language == language)
        return &resource;
    return nullptr;
  }

  // String `id` of the string table: entry id % 16 of block id / 16 + 1, each entry a length
  // and as many UTF-16 units.
  std::u16string String(uint16_t id, uint16_t language) const {
    rc::ResourceId type, block;
    type.number = kTypeString;
    block.number = static_cast<uint16_t>(id / 16 + 1);
    const PeResource* found = Find(type, block, language);
    if (found == nullptr) return u"(no block)";
    size_t at = 0;
    auto unit = [&](size_t i) {
      return static_cast<char16_t>(found->data[2 * i] | found->data[2 * i + 1] << 8);
    };
    const size_t units = found->data.size() / 2;
    for (int entry = 0; entry < 16 && at < units; ++entry) {
      const size_t length = unit(at++);
      if (at + length > units) break;
      if (entry == id % 16) {
        std::u16string text;
        for (size_t i = 0; i < length; ++i) text += unit(at + i);
        return text;
      }
      at += length;
    }
    return u"(no entry)";
  }

  PeImage image_;
};

TEST_F(WindowsExecutable, IsA32BitGuiProgramUsingOnlySystemDlls) {
  EXPECT_EQ(image_.machine, 0x14C);        // i386
  EXPECT_EQ(image_.optionalMagic, 0x10B);  // PE32
  EXPECT_EQ(image_.subsystem, 2);          // Windows GUI
  const std::vector<std::string> system = {"COMDLG32.DLL", "DDRAW.DLL",    "GDI32.DLL",
                                           "GDIPLUS.DLL",  "KERNEL32.DLL", "MSVCRT.DLL",
                                           "USER32.DLL",   "WINMM.DLL"};
  ASSERT_FALSE(image_.importedDlls.empty());
  for (std::string dll : image_.importedDlls) {
    std::transform(dll.begin(), dll.end(), dll.begin(), ::toupper);
    EXPECT_NE(std::find(system.begin(), system.end(), dll), system.end())
        << dll << " is not part of Windows (the runtime must be linked in)";
  }
}

TEST_F(WindowsExecutable, CarriesItsVersionManifestAndIconAtEverySize) {
  ExpectReleaseResources(image_, false);
}

TEST_F(WindowsExecutable, SharedSectionHoldsTheMainWindowSlot) {
  const PeSection* shared = image_.SymbolSection("_sharedMainWindow");
  ASSERT_NE(shared, nullptr) << "no symbol _sharedMainWindow";
  EXPECT_EQ(shared->name, ".shared");
  EXPECT_EQ(shared->virtualSize, 4u);
  EXPECT_EQ(shared->characteristics & (kSectionShared | kSectionWrite),
            kSectionShared | kSectionWrite);
}

TEST_F(WindowsExecutable, HoldsEveryResourceOfTheScript) {
  rc::Script script;
  std::string error;
  ASSERT_TRUE(rc::ParseScriptFile(QUILLO_RESOURCE_SCRIPT, QUILLO_ART_DIR, script, error)) << error;
  ASSERT_FALSE(script.files.empty());

  for (const rc::FileResource& file : script.files) {
    const PeResource* found = Find(file.type, file.name, file.language);
    ASSERT_NE(found, nullptr) << file.file;
    // Icons and cursors are stored split into their images and a group; the rest as the file.
    if (!file.type.name.empty() || file.type.number == 2 || file.type.number == 10) {
      std::vector<uint8_t> expected = FileBytes(std::string(QUILLO_ART_DIR) + "/" + file.file);
      if (file.storage == rc::Storage::BitmapBits && expected.size() >= 14)
        expected.erase(expected.begin(), expected.begin() + 14);
      EXPECT_TRUE(found->data == expected) << file.file << " differs from its resource";
    }
  }
  for (const rc::StringEntry& entry : script.strings)
    EXPECT_EQ(String(entry.id, entry.language), entry.text);
}

}  // namespace
