// The commands of the build tool vk2mpack: one table, one file per command. A command gets the
// arguments after its name and gives the process exit status.
#pragma once

struct PackCommand {
  const char* name;
  const char* usage;  // the arguments, for the usage text
  int (*run)(int argc, char** argv);
};

// The table, ended by an entry whose name is nullptr.
extern const PackCommand kPackCommands[];

const PackCommand* findPackCommand(const char* name);

// vk2mpack decompress IN OUT [IN OUT ...]
int runDecompress(int argc, char** argv);
