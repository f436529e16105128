// The pictures the program carries: the banner (a baseline JPEG) and the
// window icon (an .ico of eight bitmap images), both made by
// artwork/make_artwork.sh and built into the program.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace sumwick {

std::span<const unsigned char> bannerPictureData();
std::span<const unsigned char> windowIconData();

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // rows top to bottom, 3 bytes a pixel
};

// Decodes a JPEG with libjpeg; an empty image when the data is not one.
RgbImage decodeJpeg(std::span<const unsigned char> data);

}  // namespace sumwick
