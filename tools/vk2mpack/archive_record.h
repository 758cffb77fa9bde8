// Archive records as the installer carries them: the byte 0x00, the BlockChecksum of the stream
// (least significant byte first), then the stream; and the C++ source that puts three records
// and their stream lengths into the program image.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kArchiveCount = 3;
constexpr size_t kRecordPrefix = 5;

std::vector<uint8_t> archiveRecord(const std::vector<uint8_t>& stream);

// Empty when `record` is a record whose prefix matches its stream, else why not.
std::string recordProblem(const std::vector<uint8_t>& record);

// The generated header: the three record arrays, each stream's length and payloadSizeKb (the
// summed stream lengths / 1024, the fraction dropped).
std::string embedHeader(const std::array<uint32_t, kArchiveCount>& streamLengths);

// The generated source with the three records as byte arrays; it includes `headerInclude`.
std::string embedSource(const std::string& headerInclude,
                        const std::array<const std::vector<uint8_t>*, kArchiveCount>& records);
