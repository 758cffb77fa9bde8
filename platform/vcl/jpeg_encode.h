// Baseline JPEG encoding, for the build tool that makes the banner picture.
#pragma once

#include <cstdint>
#include <vector>

// rgb: width * height pixels of 3 bytes, rows top to bottom. Empty on failure.
std::vector<uint8_t> encodeBaselineJpeg(const uint8_t* rgb, int width, int height, int quality);
