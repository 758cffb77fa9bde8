// Files for the build tool's commands: whole files in, outputs written under a temporary name
// and renamed into place, so that a failed command never leaves a partial output behind, and
// one-line errors with exit status 2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads the whole file; on failure gives false and a one-line reason naming the file.
bool readFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// One output of a command: where it goes and what it holds.
struct PackOutput {
  std::string path;
  std::string bytes;
};

// Writes every output to a temporary file beside it, then renames them into place. On failure
// no temporary file is left and gives false with a one-line reason.
bool writeOutputs(const std::vector<PackOutput>& outputs, std::string& error);
bool writeOutput(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// Prints "vk2mpack: <message>" on one line to the error stream and gives the exit status 2.
int packFailure(const std::string& message);
