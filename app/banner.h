// The banner picture in the program image: a 733 x 189 baseline JPEG made by the build.
#pragma once

#include <cstddef>
#include <cstdint>

extern const uint8_t kBannerJpeg[];
extern const size_t kBannerJpegSize;
