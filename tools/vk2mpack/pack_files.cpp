/*
 * Loads whole input files and writes a command's outputs through temporary files beside them that
 * are renamed into place only after every one has been written, so a write failure leaves none of
 * the outputs. Every failure is a one-line reason naming the file, which packFailure prints with
 * the tool's prefix and turns into exit status 2.
 */
#include "tools/vk2mpack/pack_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

// Builds for example "cannot read x.bin: No such file or directory" from the error number.
std::string reason(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::strerror(error);
}

std::string temporaryName(const std::string& path) {
  // Seeded once per process, so names differ from call to call, though nothing checks that one is
  // free.
  static std::mt19937 random(std::random_device{}());
  return path + ".tmp-" + std::to_string(random());
}

// Writes `bytes` to `path`; errors name the output it stands for.
bool writeWhole(const std::string& path, const std::string& output, const std::string& bytes,
                std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = reason("cannot create", output, errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // errno is kept before fclose can change it; if fwrite succeeded, a close failure reports the
  // close's errno instead.
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = reason("cannot write", output, written ? errno : writeError);
    return false;
  }
  return true;
}

}  // namespace

bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code code;
  // The error_code form does not throw, and a missing path is just false here, so fopen below
  // reports it.
  if (std::filesystem::is_directory(path, code)) {
    error = "cannot read " + path + ": it is a folder";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = reason("cannot read", path, errno);
    return false;
  }
  // Cleared only once the file is open: a failed open leaves the caller's vector as it was, a read
  // error leaves it partly filled.
  bytes.clear();
  uint8_t chunk[1 << 16];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) {
    error = reason("cannot read", path, readError);
    return false;
  }
  return true;
}

// All temporaries are written before any rename, so a failed write leaves no output and removes
// what it made.
bool writeOutputs(const std::vector<PackOutput>& outputs, std::string& error) {
  std::vector<std::string> temporaries;
  auto removeTemporaries = [&temporaries] {
    std::error_code ignored;
    for (const std::string& t : temporaries) std::filesystem::remove(t, ignored);
  };
  for (const PackOutput& output : outputs) {
    temporaries.push_back(temporaryName(output.path));
    if (!writeWhole(temporaries.back(), output.path, output.bytes, error)) {
      removeTemporaries();
      return false;
    }
  }
  for (size_t i = 0; i < outputs.size(); ++i) {
    std::error_code code;
    // Renames run in the same order as the writes, pairing each temporary with its output by
    // index.
    std::filesystem::rename(temporaries[i], outputs[i].path, code);
    if (code) {
      error = "cannot write " + outputs[i].path + ": " + code.message();
      removeTemporaries();
      return false;
    }
  }
  return true;
}

// The bytes are copied into a string for the single PackOutput.
bool writeOutput(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  return writeOutputs({{path, std::string(bytes.begin(), bytes.end())}}, error);
}

// Returns the status so that a command can end with return packFailure(...).
int packFailure(const std::string& message) {
  std::fprintf(stderr, "vk2mpack: %s\n", message.c_str());
  return 2;
}
