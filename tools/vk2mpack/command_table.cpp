#include <cstring>

#include "tools/vk2mpack/commands.h"

const PackCommand kPackCommands[] = {
    {"decompress", "IN OUT [IN OUT ...]", runDecompress},
    {nullptr, nullptr, nullptr},
};

const PackCommand* findPackCommand(const char* name) {
  for (const PackCommand* c = kPackCommands; c->name; ++c)
    if (std::strcmp(c->name, name) == 0) return c;
  return nullptr;
}
