/*
 * Checks patchFolderMarker against a table of cases, comparing both the returned code and the
 * whole data afterwards, so a case that must not write also proves its bytes unchanged.
 */
#include "payload/folder_marker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

std::vector<uint8_t> bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A fresh folder field: the 12-byte marker followed by 238 NUL bytes, 250 in all.
std::string field() { return std::string(kFolderMarker) + std::string(kFolderFieldSize - kFolderMarkerLength, '\0'); }

struct MarkerCase {
  const char* what;
  std::string data;
  std::string folder;
  int result;
  std::string after;  // the data afterwards
};

TEST(PatchFolderMarker, WritesTheFolderAndOneNulOverTheFirstMarkerOnly) {
  const std::string f = field();
  const std::string folder4 = "C:\\x";
  const std::string folder249(249, 'F');
  // The expected data after a write: the folder and one NUL replace folder.size() + 1 bytes at at,
  // so a 4-character folder changes five bytes and the rest of the field stays as it was.
  auto patched = [&](const std::string& data, size_t at, const std::string& folder) {
    std::string out = data;
    out.replace(at, folder.size() + 1, folder + '\0');
    return out;
  };
  // In the last two cases the marker sits at offset 1: an 11-character folder plus its NUL ends
  // exactly at byte 13 and is written, while a 13-character one would need 15 bytes of the 14 and
  // is refused.
  const std::vector<MarkerCase> cases = {
      {"field in the middle", "head" + f + "tail", "C:\\Tools\\VK2M", 1,
       patched("head" + f + "tail", 4, "C:\\Tools\\VK2M")},
      {"only the first of two markers", f + f, folder4, 1, patched(f + f, 0, folder4)},
      {"longest folder", f, folder249, 1, patched(f, 0, folder249)},
      {"no marker", "head tail", "C:\\x", 0, "head tail"},
      {"marker cut by the end of the data", "head#DirMQ12j8X", "C:\\x", 0, "head#DirMQ12j8X"},
      {"folder of three characters", f, "C:x", 2, f},
      {"folder of 250 characters", f, std::string(250, 'F'), 2, f},
      {"folder longer than the data after the marker", "x#DirMQ12j8XA\0"s, "C:\\Tools\\VK2M", 2,
       "x#DirMQ12j8XA\0"s},
      {"folder and NUL just fitting", "x#DirMQ12j8XA"s, "C:\\Tools\\VK", 1, "xC:\\Tools\\VK\0"s},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> data = bytes(c.data);
    EXPECT_EQ(patchFolderMarker(data.data(), static_cast<uint32_t>(data.size()), c.folder.c_str()), c.result);
    EXPECT_EQ(std::string(data.begin(), data.end()), c.after);
  }
}

}  // namespace
