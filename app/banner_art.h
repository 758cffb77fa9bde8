// The banner picture at the top of the window, drawn from shapes: the product name on a blue
// gradient. The build encodes it as the JPEG that the program carries.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kBannerWidth = 733;
constexpr int kBannerHeight = 189;

// kBannerWidth * kBannerHeight RGB pixels, rows top to bottom.
std::vector<uint8_t> drawBanner();
