// Extraction of one archive: decode it into a bundle, write every file the bundle lists into the
// target folder with its recorded date, and write the folder into the compiler executable.
//
// A bundle is a header text of entries "name date size " (each token followed by one space), the
// byte '<', and the data of every entry in header order. The outcome goes into the error score
// runState.installResult; the header text stays in session.bundleHeader[k] for the registry line.
#pragma once

#include <cstdint>

// The decoded bundle's header must end within this many bytes.
constexpr uint32_t kBundleHeaderLimit = 32768;

// Archive k (0, 1, 2) from its stream bytes. Does nothing once an earlier archive has failed.
void extractArchive(const uint8_t* stream, uint32_t streamLength, uint32_t k);
