// Looks at screenshots of the installer's window (binary PPM files of its client area) for the
// real-window check:
//   vk2m-window-probe banner SHOT.ppm           the banner area shows the decoded banner
//   vk2m-window-probe background SHOT.ppm NAME  the background below the banner has the colour
//                                              NAME (clBtnFace or clWhite)
// Exit status 0 when the screenshot shows it, 1 when not, 2 on a usage or file error.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/banner.h"
#include "platform/vcl/vcl.h"

namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

bool readPpm(const char* path, Shot& shot) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> shot.width >> shot.height >> maxValue;
  if (!in || magic != "P6" || maxValue != 255 || shot.width <= 0 || shot.height <= 0) return false;
  in.get();
  shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
  in.read(reinterpret_cast<char*>(shot.rgb.data()), static_cast<std::streamsize>(shot.rgb.size()));
  return static_cast<size_t>(in.gcount()) == shot.rgb.size();
}

int checkBanner(const Shot& shot) {
  TPicture banner;
  if (!banner.LoadJpeg(kBannerJpeg, kBannerJpegSize)) {
    std::cerr << "the banner does not decode\n";
    return 2;
  }
  if (shot.width < banner.Width || shot.height < banner.Height) {
    std::cerr << "the screenshot (" << shot.width << "x" << shot.height << ") is smaller than the banner\n";
    return 1;
  }
  long differing = 0;
  int worst = 0;
  for (int y = 0; y < banner.Height; ++y) {
    for (int x = 0; x < banner.Width; ++x) {
      const uint8_t* s = shot.at(x, y);
      const uint8_t* b = &banner.Pixels[(static_cast<size_t>(y) * banner.Width + x) * 3];
      int diff = 0;
      for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(s[c] - b[c]));
      worst = std::max(worst, diff);
      if (diff > 2) ++differing;
    }
  }
  std::cout << "banner: " << differing << " pixels differ by more than 2, largest difference " << worst << "\n";
  return differing == 0 ? 0 : 1;
}

// The window's own background below the banner: the strip above the label, the strip below the
// buttons, and the column right of the buttons.
int checkBackground(const Shot& shot, const char* name) {
  TColor color;
  if (std::strcmp(name, "clBtnFace") == 0)
    color = clBtnFace;
  else if (std::strcmp(name, "clWhite") == 0)
    color = clWhite;
  else {
    std::cerr << "unknown colour " << name << "\n";
    return 2;
  }
  if (shot.width < 733 || shot.height < 400) {
    std::cerr << "the screenshot (" << shot.width << "x" << shot.height << ") is smaller than the window\n";
    return 1;
  }
  const TRgb want = colorRgb(color);
  struct Area {
    int x0, y0, x1, y1;
  };
  const Area areas[] = {{0, 190, 733, 206}, {0, 370, 733, 400}, {705, 190, 733, 370}};
  long differing = 0, total = 0;
  for (const Area& a : areas) {
    for (int y = a.y0; y < a.y1; ++y) {
      for (int x = a.x0; x < a.x1; ++x) {
        const uint8_t* s = shot.at(x, y);
        ++total;
        if (s[0] != want.red || s[1] != want.green || s[2] != want.blue) ++differing;
      }
    }
  }
  std::cout << "background " << name << ": " << differing << " of " << total << " pixels differ\n";
  return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Shot shot;
  if (argc >= 3 && !readPpm(argv[2], shot)) {
    std::cerr << "cannot read " << argv[2] << " as a binary PPM\n";
    return 2;
  }
  if (argc == 3 && std::strcmp(argv[1], "banner") == 0) return checkBanner(shot);
  if (argc == 4 && std::strcmp(argv[1], "background") == 0) return checkBackground(shot, argv[3]);
  std::cerr << "usage: " << argv[0] << " banner SHOT.ppm | background SHOT.ppm clBtnFace|clWhite\n";
  return 2;
}
