/*
 * Gives the built-in banner and icon bytes as spans over arrays declared extern here, and decodes
 * JPEG bytes into a packed RGB image with libjpeg. Decoding reads straight from memory, asks for
 * RGB output and writes one scanline at a time into the image's buffer. Any libjpeg error jumps
 * back into decodeJpeg, which destroys the decompressor and returns an empty image.
 */
#include "window/artwork.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace sumwick {
namespace artwork {
extern const unsigned char bannerPicture[];
extern const std::size_t bannerPictureSize;
extern const unsigned char windowIcon[];
extern const std::size_t windowIconSize;
}  // namespace artwork

std::span<const unsigned char> bannerPictureData() {
  return {artwork::bannerPicture, artwork::bannerPictureSize};
}

std::span<const unsigned char> windowIconData() { return {artwork::windowIcon, artwork::windowIconSize}; }

namespace {

// libjpeg's default error handler ends the process; ours jumps back instead.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// The libjpeg error manager is the first member of ErrorManager, so the err pointer libjpeg passes
// back can be cast to the whole struct to reach its jump buffer.
void onJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

void ignoreJpegMessage(j_common_ptr) {}

}  // namespace

RgbImage decodeJpeg(std::span<const unsigned char> data) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = onJpegError;
  errors.base.output_message = ignoreJpegMessage;
  RgbImage image;
  // Control comes back here with a nonzero value after any libjpeg error, even mid-decode; the
  // partly filled image is dropped and an empty one returned.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  const size_t stride = static_cast<size_t>(image.width) * 3;
  image.rgb.resize(stride * static_cast<size_t>(image.height));
  while (info.output_scanline < info.output_height) {
    // Each scanline lands at its row's offset: a 100-pixel-wide image has a 300-byte stride, so
    // row 2 starts at byte 600.
    JSAMPROW row = image.rgb.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

}  // namespace sumwick
