// PlaySoundA's results, through the Windows interface only.
#include <gtest/gtest.h>

#include "platform/winapi.h"
#include "tests/platform/winmm/wave_image.h"

namespace {

using wave_image::Bytes;
using wave_image::Format;

struct ImageCase {
  const char* name;
  Bytes image;
  BOOL result;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class PlaySoundImage : public testing::TestWithParam<ImageCase> {};

TEST_P(PlaySoundImage, Returns) {
  EXPECT_EQ(PlaySoundA(wave_image::Pointer(GetParam().image), NULL, SND_ASYNC | SND_MEMORY),
            GetParam().result);
  PlaySoundA(NULL, NULL, 0);
}

Bytes Padded() {
  Bytes list;
  wave_image::PutChunk(list, "LIST", {'a', 'b', 'c'});  // odd length: one pad byte
  return list;
}

INSTANTIATE_TEST_SUITE_P(
    Images, PlaySoundImage,
    testing::Values(
        ImageCase{"Mono16", wave_image::Image({}, wave_image::Constant16(100, 1000)), TRUE},
        ImageCase{"Stereo8At11025", wave_image::Image({1, 2, 11025, 8}, Bytes(200, 0x80)), TRUE},
        ImageCase{"ChunkBeforeFormat",
                  wave_image::Image({}, wave_image::Constant16(10, 1), Padded()), TRUE},
        ImageCase{"NotRiff", Bytes(64, 'x'), FALSE},
        ImageCase{"FloatSamples", wave_image::Image({3, 1, 22050, 32}, Bytes(40, 0)), FALSE},
        ImageCase{"TwentyFourBits", wave_image::Image({1, 1, 22050, 24}, Bytes(30, 0)), FALSE},
        ImageCase{"ThreeChannels", wave_image::Image({1, 3, 22050, 16}, Bytes(60, 0)), FALSE}),
    [](const testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

TEST(PlaySound, LoopsAndStops) {
  const Bytes image = wave_image::Image({}, wave_image::Constant16(50, 1000));
  EXPECT_TRUE(PlaySoundA(wave_image::Pointer(image), NULL, SND_ASYNC | SND_MEMORY | SND_LOOP));
  EXPECT_TRUE(PlaySoundA(NULL, NULL, 0));
}

TEST(PlaySound, SynchronousSoundReturnsWhenItHasPlayed) {
  const Bytes image = wave_image::Image({}, wave_image::Constant16(2205, 1000));  // 100 ms
  const DWORD start = timeGetTime();
  EXPECT_TRUE(PlaySoundA(wave_image::Pointer(image), NULL, SND_SYNC | SND_MEMORY));
  EXPECT_GE(timeGetTime() - start, 95u);
}

}  // namespace
