// JPEG pictures through libjpeg: the one place that decodes (and, for the build tool that makes
// the banner, encodes) JPEG data.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/vcl/jpeg_encode.h"
#include "platform/vcl/vcl.h"

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: jump back to the
// call that set the jump buffer. Only plain C objects live between the two.
struct JumpingErrorManager {
  jpeg_error_mgr base;
  jmp_buf jump;
};

void jumpOnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<JumpingErrorManager*>(info->err);
  longjmp(manager->jump, 1);
}

void silentMessage(j_common_ptr) {}

// Decodes into pixels (3 bytes per pixel); false on any error. Keeps to plain C objects, since
// an error leaves it by longjmp.
bool decodeJpeg(const uint8_t* data, size_t size, uint8_t** pixels, int* width, int* height) {
  jpeg_decompress_struct info;
  JumpingErrorManager errors;
  uint8_t* volatile buffer = nullptr;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jumpOnError;
  errors.base.output_message = silentMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    std::free(buffer);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const size_t rowBytes = static_cast<size_t>(info.output_width) * 3;
  buffer = static_cast<uint8_t*>(std::malloc(rowBytes * info.output_height));
  if (!buffer) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = buffer + rowBytes * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  *width = static_cast<int>(info.output_width);
  *height = static_cast<int>(info.output_height);
  *pixels = buffer;
  jpeg_destroy_decompress(&info);
  return true;
}

bool encodeJpeg(const uint8_t* rgb, int width, int height, int quality, unsigned char** out,
                unsigned long* outSize) {
  jpeg_compress_struct info;
  JumpingErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jumpOnError;
  errors.base.output_message = silentMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, outSize);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);  // baseline, sequential
  jpeg_set_quality(&info, quality, TRUE);
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(rgb) + rowBytes * info.next_scanline;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

namespace vcl {

bool TPicture::LoadJpeg(const uint8_t* data, size_t size) {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  if (!data || size == 0 || !decodeJpeg(data, size, &pixels, &width, &height)) return false;
  Width = width;
  Height = height;
  Pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 3);
  std::free(pixels);
  return true;
}

}  // namespace vcl

std::vector<uint8_t> encodeBaselineJpeg(const uint8_t* rgb, int width, int height, int quality) {
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  std::vector<uint8_t> result;
  if (encodeJpeg(rgb, width, height, quality, &out, &outSize)) result.assign(out, out + outSize);
  std::free(out);
  return result;
}
