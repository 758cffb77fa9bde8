// The run-time library the program is written against: environment, buffered byte streams,
// the file system, DOS file dates, the time of day, the heap and process exit.
//
// Paths are Windows paths: both '\' and '/' separate, and a leading drive prefix "X:" names the
// root of the file system. Texts are 8-bit bytes and are never converted. This interface names
// no operating-system type so that every platform can implement it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rtl {

// The value of an environment variable, or nullptr when it is not set. The text is owned by the
// environment and stays valid while the variable is not changed.
const char* envLookup(const char* name);

// An open buffered stream. Modes: "rb" read bytes, "wb" create or truncate and write bytes,
// "at" append text, "wt" create or truncate and write text. Text-mode streams write each "\n"
// as CR LF.
struct File;

File* fileOpen(const char* path, const char* mode);
// 0 when the stream was flushed and closed without error, -1 otherwise. The stream is gone
// either way.
int fileClose(File* file);
// The next byte (0..255), or -1 at the end of the file or on an error.
int fileGetc(File* file);
// Writes one byte; gives the byte, or -1 on an error.
int filePutc(int byte, File* file);
// Reads up to size bytes; gives the number read.
size_t fileRead(void* data, size_t size, File* file);
// Writes size bytes (text streams translate "\n"); gives the number of source bytes written.
size_t fileWrite(const void* data, size_t size, File* file);
// Formatted print as printf does; gives the number of characters formatted, or -1.
int filePrintf(File* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
int fileFlush(File* file);
// Length of the file in bytes (buffered writes included), or -1.
int64_t fileLength(File* file);

// Last-write date and time of an open file in local time, as MS-DOS packed words:
// date = (year - 1980) << 9 | month << 5 | day, time = hour << 11 | minute << 5 | seconds / 2.
// Pending writes are flushed first, so the time read or set is the file's final one.
bool fileGetDosDateTime(File* file, uint16_t* dosDate, uint16_t* dosTime);
bool fileSetDosDateTime(File* file, uint16_t dosDate, uint16_t dosTime);

// True when anything (file or folder) exists at the path.
bool pathExists(const char* path);
// 0 when the file was deleted, -1 otherwise (a folder is never deleted here).
int fileDelete(const char* path);
// Replaces `to` by `from` in one step; 0 on success, -1 otherwise.
int fileRename(const char* from, const char* to);
// 0 when the folder was created, -1 otherwise.
int folderCreate(const char* path);
// 0 when the (empty) folder was removed, -1 otherwise.
int folderRemove(const char* path);
// Number of entries that a listing of "folder\pattern" gives, hidden, system and folder entries
// included and "." and ".." counted as listed (so an empty folder gives 2 for "*.*"). A file,
// a missing or an unreadable folder gives 0. Wildcards: '*' and '?', case-insensitive.
int folderListCount(const char* folderAndPattern);

struct TimeOfDay {
  int hour;
  int minute;
  int second;
  int hundredths;
};
TimeOfDay localTimeOfDay();

// Heap blocks; nullptr when the heap cannot supply them. Never freed by the program.
void* heapAlloc(size_t size);
void* heapAllocZeroed(size_t size);

// Ends the process at once with the status; buffered streams are flushed as by exit().
[[noreturn]] void processExit(int status);

// The system path that a Windows-style path names (exposed for tests and diagnostics).
void toSystemPath(const char* path, char* out, size_t outSize);

}  // namespace rtl
