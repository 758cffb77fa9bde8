// The commands of the build tool vk2mpack: one table, one file per command. A command gets the
// arguments after its name and gives the process exit status.
#pragma once

struct PackCommand {
  const char* name;
  const char* usage;  // the arguments, for the usage text
  int (*run)(int argc, char** argv);
  const char* help;   // what the command does, for "vk2mpack --help"
};

// The table, ended by an entry whose name is nullptr.
extern const PackCommand kPackCommands[];

const PackCommand* findPackCommand(const char* name);

// The usage of every command with its help, as "vk2mpack --help" prints it.
const char* packHelpText();

// vk2mpack decompress IN OUT [IN OUT ...]
int runDecompress(int argc, char** argv);
// vk2mpack compress IN OUT [--level N]
int runCompress(int argc, char** argv);
// vk2mpack bundle OUT MANIFEST
int runBundle(int argc, char** argv);
// vk2mpack record IN OUT
int runRecord(int argc, char** argv);
// vk2mpack embed OUT.cpp OUT.h REC0 REC1 REC2
int runEmbed(int argc, char** argv);
