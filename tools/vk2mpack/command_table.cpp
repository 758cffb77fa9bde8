/*
 * Holds the table of vk2mpack commands, each with its name, argument usage, run function and help
 * text, ended by an all-null entry. findPackCommand and packHelpText both walk the table until
 * that entry. The first picks the command for a name; the second builds the help text. Each
 * command's help is split at its newlines, and every line is indented two spaces under a "vk2mpack
 * NAME USAGE" line.
 */
#include <cstring>
#include <string>

#include "tools/vk2mpack/commands.h"

// The order here is the order of the help text. The null entry must stay last, because both loops
// stop on it.
const PackCommand kPackCommands[] = {
    {"bundle", "OUT MANIFEST", runBundle,
     "Writes the bundle of the files that MANIFEST lists: the header (each file's name, date\n"
     "word and size, each followed by one space), the byte \"<\", then the files' bytes in\n"
     "manifest order. MANIFEST has one file per line:\n"
     "    NAME DATE PATH\n"
     "NAME: the file's name in the bundle: no space, \"<\", byte 0xFF, control character, \"\\\",\n"
     "\"/\" or \":\", not \".\" or \"..\", and no two names equal ignoring case. DATE: the DOS date\n"
     "word as a decimal number 0..65535 (day + month * 32 + (year - 1980) * 512), or YYYY-MM-DD.\n"
     "PATH: the source file, the rest of the line (spaces allowed), relative to MANIFEST's\n"
     "folder unless absolute. Fields are separated by spaces or tabs; empty lines and lines\n"
     "starting with \"#\" are skipped. The header may have at most 32767 bytes and the bundle\n"
     "at most 30000000."},
    {"compress", "IN OUT [--level N]", runCompress,
     "Compresses IN (at most 30000000 bytes) into the raw stream OUT that the installer's\n"
     "decoder turns back into IN. Levels: 1 fast, 2 medium, 3 strongest (the default)."},
    {"record", "IN OUT", runRecord,
     "Writes the archive record of the stream IN: the byte 0x00, the BlockChecksum of the\n"
     "stream (least significant byte first), then the stream."},
    {"embed", "OUT.cpp OUT.h REC0 REC1 REC2", runEmbed,
     "Writes a C++ source and its header that put the three archive records into the program\n"
     "image. OUT.h declares archiveRecord0..2 (extern const uint8_t[]), the constants\n"
     "archiveStreamLength0..2 (each record's length minus 5) and payloadSizeKb (the summed\n"
     "stream lengths / 1024, fraction dropped), all uint32_t; OUT.cpp defines the arrays and\n"
     "includes OUT.h by its path relative to OUT.cpp. Each REC must be a record whose checksum\n"
     "matches its stream."},
    {"decompress", "IN OUT [IN OUT ...]", runDecompress,
     "Decodes raw streams with the installer's decoder, in order and in one process, writing\n"
     "its trace files dekom.tmp, kodetre.tmp and kodetx.tmp in the current folder."},
    {nullptr, nullptr, nullptr, nullptr},
};

// The match is exact and case-sensitive; an unknown name gives nullptr.
const PackCommand* findPackCommand(const char* name) {
  for (const PackCommand* c = kPackCommands; c->name; ++c)
    if (std::strcmp(c->name, name) == 0) return c;
  return nullptr;
}

const char* packHelpText() {
  // The text is built once, on the first call. The static string lives to the end of the program,
  // so the returned pointer stays valid.
  static const std::string text = [] {
    std::string t =
        "vk2mpack: the installer's build tool.\n"
        "Every command writes its outputs under a temporary name and renames them into place;\n"
        "on bad arguments or files it prints one line to the error stream, leaves no output\n"
        "and exits with status 2.\n";
    for (const PackCommand* c = kPackCommands; c->name; ++c) {
      t += "\nvk2mpack " + std::string(c->name) + " " + c->usage + "\n";
      std::string help = c->help;
      // Example: help "a\nb" becomes "  a\n  b\n". A last line without a newline still gets one,
      // and at then jumps to the end.
      for (size_t at = 0; at < help.size();) {
        const size_t end = help.find('\n', at);
        t += "  " + help.substr(at, end == std::string::npos ? std::string::npos : end - at) + "\n";
        at = end == std::string::npos ? help.size() : end + 1;
      }
    }
    return t;
  }();
  return text.c_str();
}
