// vk2mpack: the build tool. Dispatches to the command named by the first argument.
#include <cstdio>
#include <cstring>

#include "tools/vk2mpack/commands.h"

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0)) {
    std::fputs(packHelpText(), stdout);
    return 0;
  }
  const PackCommand* command = argc >= 2 ? findPackCommand(argv[1]) : nullptr;
  if (!command) {
    std::fprintf(stderr, "usage:\n");
    for (const PackCommand* c = kPackCommands; c->name; ++c)
      std::fprintf(stderr, "  vk2mpack %s %s\n", c->name, c->usage);
    std::fprintf(stderr, "vk2mpack --help tells more.\n");
    return 2;
  }
  return command->run(argc - 2, argv + 2);
}
