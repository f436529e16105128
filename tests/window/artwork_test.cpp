// The carried pictures: the banner decodes to 525 x 151 RGB rows; the icon
// file holds its eight bitmap images in the listed sizes and depths.
#include <gtest/gtest.h>

#include <cstring>

#include "window/artwork.h"

namespace sumwick {
namespace {

TEST(Artwork, BannerIsABaselineJfif96DpiPicture) {
  const auto data = bannerPictureData();
  ASSERT_GT(data.size(), 20u);
  EXPECT_EQ(std::memcmp(data.data() + 6, "JFIF\0\1\2\1\0\x60\0\x60", 12), 0);  // 1.02, 96 dpi
  // Baseline: a SOF0 marker, no progressive SOF2.
  bool sof0 = false, sof2 = false;
  for (size_t i = 0; i + 1 < data.size(); ++i) {
    sof0 |= data[i] == 0xFF && data[i + 1] == 0xC0;
    sof2 |= data[i] == 0xFF && data[i + 1] == 0xC2;
  }
  EXPECT_TRUE(sof0);
  EXPECT_FALSE(sof2);
  const RgbImage image = decodeJpeg(data);
  EXPECT_EQ(image.width, 525);
  EXPECT_EQ(image.height, 151);
  EXPECT_EQ(image.rgb.size(), 525u * 151u * 3u);
}

TEST(Artwork, BrokenJpegGivesAnEmptyImage) {
  const unsigned char junk[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F'};
  EXPECT_EQ(decodeJpeg(junk).width, 0);
  EXPECT_EQ(decodeJpeg({}).width, 0);
}

TEST(Artwork, IconHoldsEightBitmapImagesWithMasks) {
  const auto ico = windowIconData();
  auto u16 = [&](size_t at) { return ico[at] | ico[at + 1] << 8; };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | u16(at + 2) << 16); };
  ASSERT_EQ(u16(2), 1);  // icon
  ASSERT_EQ(u16(4), 8);
  const int sizes[] = {48, 48, 32, 16, 128, 48, 32, 16};
  const int depths[] = {4, 8, 8, 8, 32, 32, 32, 32};
  for (int i = 0; i < 8; ++i) {
    const size_t entry = 6 + 16 * static_cast<size_t>(i);
    EXPECT_EQ(ico[entry], sizes[i]);
    EXPECT_EQ(u16(entry + 6), depths[i]);
    const size_t image = u32(entry + 12);
    EXPECT_EQ(u32(image), 40u) << "a bitmap header, not a compressed image";
    EXPECT_EQ(u32(image + 8), static_cast<uint32_t>(sizes[i] * 2)) << "colour and mask rows";
    EXPECT_EQ(u16(image + 14), depths[i]);
  }
}

}  // namespace
}  // namespace sumwick
