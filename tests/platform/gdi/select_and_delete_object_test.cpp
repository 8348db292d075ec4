// SelectObject and DeleteObject: who holds a bitmap or brush, and when it may be deleted.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/winapi.h"

namespace {

// Windows refuses to delete a bitmap that is selected into a DC (Wine deletes it once it is
// deselected).
TEST(SelectAndDeleteObject, BitmapIsSelectedIntoOneDcAtATime) {
  ScreenDC screen;
  HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), 8, 8);
  HDC first = CreateCompatibleDC(screen.Get());
  HDC second = CreateCompatibleDC(screen.Get());

  HGDIOBJ firstDefault = SelectObject(first, bitmap);
  ASSERT_NE(firstDefault, nullptr);
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);  // already held by `first`
  EXPECT_EQ(SelectObject(first, bitmap), bitmap);    // selecting it again returns it

  // Once `first` lets it go, `second` may take it.
  EXPECT_EQ(SelectObject(first, firstDefault), bitmap);
  HGDIOBJ secondDefault = SelectObject(second, bitmap);
  EXPECT_NE(secondDefault, nullptr);

  // Deleting the DC that holds it frees the bitmap for deletion.
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(second));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(first));
}

TEST(SelectAndDeleteObject, DeleteObjectRules) {
  // A bitmap selected into a DC is not deleted.
  Canvas canvas(4, 4);
  EXPECT_FALSE(DeleteObject(canvas.bitmap()));
  EXPECT_EQ(GetObjectA(canvas.bitmap(), 0, nullptr), int{sizeof(BITMAP)});  // still alive

  // Stock objects: deleting succeeds and they stay usable.
  HGDIOBJ hollow = GetStockObject(HOLLOW_BRUSH);
  ASSERT_NE(hollow, nullptr);
  EXPECT_EQ(hollow, GetStockObject(NULL_BRUSH));
  EXPECT_TRUE(DeleteObject(hollow));
  LOGBRUSH description{};
  EXPECT_EQ(GetObjectA(hollow, sizeof description, &description), int{sizeof(LOGBRUSH)});
  EXPECT_EQ(description.lbStyle, UINT{BS_NULL});

  // A deleted object is gone: deleting it again fails.
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(SelectAndDeleteObject, SelectObjectReturnsThePreviousBrush) {
  Canvas canvas(2, 2);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ original = SelectObject(canvas.dc(), red);
  EXPECT_EQ(original, GetStockObject(WHITE_BRUSH));  // a new DC holds the white brush
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_BRUSH), red);
  EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH)), red);
  EXPECT_EQ(SelectObject(canvas.dc(), original), GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(DeleteObject(red));
}

TEST(SelectAndDeleteObject, InvalidHandlesAreRefused) {
  Canvas canvas(2, 2);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  DeleteObject(brush);
  EXPECT_EQ(SelectObject(canvas.dc(), brush), nullptr);
  EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_BRUSH)), nullptr);
  EXPECT_FALSE(DeleteDC(nullptr));
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 4, 4), nullptr);
}

}  // namespace
