// The bundle builder: a manifest of files becomes one bundle, the list of names, dates and sizes
// followed by the files' bytes, as the installer parses it after decoding an archive.
//
// Manifest: one file per line, in the order of the bundle:
//     NAME DATE PATH
// NAME is the file's name in the bundle; DATE its date word, an unsigned decimal 0..65535 (DOS
// packed date: day, month << 5, (year - 1980) << 9) or a date written YYYY-MM-DD; PATH the source
// file, the rest of the line (it may hold spaces), relative to the manifest's folder unless
// absolute. Fields are separated by spaces or tabs; blank lines and lines starting with "#" are
// skipped; line ends may be LF or CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ManifestEntry {
  std::string name;
  uint32_t date = 0;
  std::string path;
  int line = 0;  // in the manifest, for errors
};

constexpr uint32_t kMaxBundleHeader = 32767;
constexpr uint32_t kMaxBundleSize = 30000000;  // the most the decoder gives out

// Parses the manifest text; gives false and a one-line reason (with the line number) at the
// first bad line. Relative paths are taken from `folder`.
bool parseManifest(const std::string& text, const std::string& folder,
                   std::vector<ManifestEntry>& entries, std::string& error);

// Empty when the name may stand in a bundle, else why not. A name must be a plain file name that
// the header can carry: not empty, no space, "<" or 0xFF (the header's separators), no folder
// part ("\", "/", ":") and not "." or "..", so that no entry can write outside the target folder.
std::string bundleNameProblem(const std::string& name);

// The bundle of these entries with these contents (one per entry). Gives false and a one-line
// reason when a name is not allowed, two names are equal ignoring case, the header exceeds
// 32,767 bytes or the bundle 30,000,000 bytes.
bool buildBundle(const std::vector<ManifestEntry>& entries,
                 const std::vector<std::vector<uint8_t>>& contents, std::vector<uint8_t>& bundle,
                 std::string& error);
