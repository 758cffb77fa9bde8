// vk2mpack: the build tool. Dispatches to the command named by the first argument.
#include <cstdio>
#include <cstring>

#include "tools/vk2mpack/commands.h"

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0)) {
    std::fputs(packHelpText(), stdout);
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "vk2mpack: no command given; vk2mpack --help lists the commands\n");
    return 2;
  }
  const PackCommand* command = findPackCommand(argv[1]);
  if (!command) {
    std::fprintf(stderr, "vk2mpack: unknown command \"%s\"; vk2mpack --help lists the commands\n",
                 argv[1]);
    return 2;
  }
  return command->run(argc - 2, argv + 2);
}
