#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "art/little_endian.h"
#include "tests/platform/user/test_windows.h"

namespace {

// Writes a template as a program builds it in memory.
class TemplateBytes {
 public:
  void Dword(DWORD value) { little_endian::Put32(bytes_, value); }
  void Word(WORD value) { little_endian::Put16(bytes_, value); }
  void Short(short value) { little_endian::Put16(bytes_, static_cast<WORD>(value)); }
  void Text(const char16_t* text) {
    do {
      Word(static_cast<WORD>(*text));
    } while (*text++ != 0);
  }
  void Align() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }
  size_t Size() const { return bytes_.size(); }
  LPCDLGTEMPLATEA Template() {
    aligned_.assign((bytes_.size() + 3) / 4, 0);
    std::memcpy(aligned_.data(), bytes_.data(), bytes_.size());
    return reinterpret_cast<LPCDLGTEMPLATEA>(aligned_.data());
  }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<DWORD> aligned_;
};

// A 180 x 180 unit popup with one owner-drawn "BUTTON" item at (57, 148), 64 x 25 units.
TemplateBytes AboutTemplate(const char16_t* itemClass = u"BUTTON") {
  TemplateBytes bytes;
  bytes.Dword(WS_POPUP);
  bytes.Dword(0);
  bytes.Word(1);
  for (short value : {0, 0, 180, 180}) bytes.Short(value);
  for (int field = 0; field < 3; ++field) bytes.Word(0);  // menu, class, title
  bytes.Align();
  bytes.Dword(WS_CHILD | WS_VISIBLE | BS_OWNERDRAW);
  bytes.Dword(0);
  for (short value : {57, 148, 64, 25}) bytes.Short(value);
  bytes.Word(IDOK);
  bytes.Text(itemClass);
  bytes.Text(u"&OK");
  bytes.Word(0);
  return bytes;
}

struct Measured {
  RECT dialog = {};
  RECT item = {};
  BOOL ownerEnabled = TRUE;
};

// Measures the dialog in WM_INITDIALOG and ends it with 5.
INT_PTR CALLBACK MeasuringProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  auto* measured = reinterpret_cast<Measured*>(lParam);
  GetWindowRect(dialog, &measured->dialog);
  GetWindowRect(GetDlgItem(dialog, IDOK), &measured->item);
  measured->ownerEnabled = IsWindowEnabled(GetParent(dialog));
  EndDialog(dialog, 5);
  return TRUE;
}

TEST(DialogTemplate, BaseUnitsAreEightBySixteen) {
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
}

// 18 header bytes, three empty strings, then on a 4-byte boundary an 18-byte item, "BUTTON",
// "&OK" and the creation-data size: 66 bytes. One unit is 2 pixels across and 2 down.
TEST(DialogTemplate, ReadsTheTemplateAndPlacesTheDialogAndItsItem) {
  HWND owner = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768});
  TemplateBytes bytes = AboutTemplate();
  ASSERT_EQ(bytes.Size(), 66u);
  Measured measured;
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, bytes.Template(), owner, MeasuringProc,
                                    reinterpret_cast<LPARAM>(&measured)),
            5);
  EXPECT_EQ(measured.dialog.left, 0);
  EXPECT_EQ(measured.dialog.top, 0);
  EXPECT_EQ(measured.dialog.right, 360);
  EXPECT_EQ(measured.dialog.bottom, 360);
  EXPECT_EQ(measured.item.left, 114);
  EXPECT_EQ(measured.item.top, 296);
  EXPECT_EQ(measured.item.right - measured.item.left, 128);
  EXPECT_EQ(measured.item.bottom - measured.item.top, 50);
  EXPECT_FALSE(measured.ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  test::CleanUp();
}

TEST(DialogTemplate, ControlOfAnUnknownClassFailsTheDialogWithMinusOne) {
  HWND owner = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768});
  TemplateBytes bytes = AboutTemplate(u"NoSuchClass");
  Measured measured;
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, bytes.Template(), owner, MeasuringProc,
                                    reinterpret_cast<LPARAM>(&measured)),
            -1);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, nullptr, owner, MeasuringProc, 0), -1);
  test::CleanUp();
}

TEST(DialogTemplate, FontAndItemStringsAndCreationDataAreSkippedExactly) {
  TemplateBytes bytes;
  bytes.Dword(WS_POPUP | DS_SETFONT);
  bytes.Dword(0);
  bytes.Word(2);
  for (short value : {10, 20, 100, 50}) bytes.Short(value);
  bytes.Word(0);  // no menu
  bytes.Word(0);  // the dialog class
  bytes.Text(u"Title");
  bytes.Word(8);  // point size
  bytes.Text(u"MS Sans Serif");
  for (WORD id : {7, 8}) {
    bytes.Align();
    bytes.Dword(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
    bytes.Dword(0);
    for (short value : {5, 5, 40, 14}) bytes.Short(static_cast<short>(value + (id - 7) * 50));
    bytes.Word(id);
    bytes.Word(0xFFFF);
    bytes.Word(0x0080);  // button
    bytes.Text(u"Go");
    bytes.Word(2);  // two bytes of creation data
    bytes.Word(0xABCD);
  }
  Measured measured;
  HWND owner = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768});
  auto proc = [](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
    if (message != WM_INITDIALOG) return FALSE;
    GetWindowRect(GetDlgItem(dialog, 8), &reinterpret_cast<Measured*>(lParam)->item);
    EndDialog(dialog, GetDlgItem(dialog, 7) != nullptr ? 1 : 0);
    return TRUE;
  };
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, bytes.Template(), owner, proc,
                                    reinterpret_cast<LPARAM>(&measured)),
            1);
  EXPECT_EQ(measured.item.left, 20 + 110);
  EXPECT_EQ(measured.item.top, 40 + 110);
  test::CleanUp();
}

}  // namespace
