// POSIX implementation of the run-time library.
#include "platform/rtl.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace rtl {

// Pairs a stdio stream with the text flag. The flag is true only for the "at" and "wt" modes, and
// it makes the writers turn each '\n' into CR LF.
struct File {
  FILE* stream;
  bool text;
};

namespace {


// Windows path -> system path: separators become '/', a drive prefix "X:" is the root.
// "C:\x" and "C:/x" are "/x"; "C:" alone is "/"; a drive-relative "C:x" is "x" in the current
// folder, as the current folder of that drive is the current folder here.
std::string systemPath(const char* path) {
  std::string out;
  const char* p = path;
  // Any letter counts as a drive, so "C:" and "D:" both name the same root. The cast keeps isalpha
  // defined for bytes above 127.
  if (std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') {
    p += 2;
    if (*p == '\0') out.push_back('/');
  }
  for (; *p; ++p) out.push_back(*p == '\\' ? '/' : *p);
  return out;
}

// Case-insensitive wildcard match with '*' and '?', as a Windows listing does.
bool wildcardMatch(const char* pattern, const char* name) {
  // "*.*" matches every name, even one without a dot, as a Windows listing does.
  if (std::strcmp(pattern, "*.*") == 0) return true;
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name) {
    if (*pattern == '*') {
      // Remembers where the last '*' stood. On a later mismatch the loop retries with that star
      // swallowing one more character of the name. Example: "a.?xt" against "A.TXT" matches letter
      // by letter, case folded, with '?' taking 'T'.
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' ||
               std::tolower(static_cast<unsigned char>(*pattern)) ==
                   std::tolower(static_cast<unsigned char>(*name))) {
      ++pattern;
      ++name;
    } else if (starPattern) {
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

// Writes with every '\n' as "\r\n". The translated bytes are gathered in a local chunk and
// handed to the stream in one call, so that a short line costs one copy, not one call per piece.
int writeText(const char* data, size_t size, FILE* stream) {
  char chunk[1024];
  size_t used = 0;
  auto flush = [&] {
    bool ok = used == 0 || fwrite_unlocked(chunk, 1, used, stream) == used;
    used = 0;
    return ok;
  };
  while (size > 0) {
    const void* newline = std::memchr(data, '\n', size);
    size_t piece = newline ? static_cast<size_t>(static_cast<const char*>(newline) - data) : size;
    // Example: a 1022-byte piece with its newline needs 1024 bytes and fits an empty chunk. A
    // 1023-byte piece needs 1025 bytes and is written directly.
    size_t need = piece + (newline ? 2 : 0);
    // The chunk is flushed before any direct write, so the bytes reach the stream in their
    // original order.
    if (used + need > sizeof chunk && !flush()) return -1;
    if (need > sizeof chunk) {
      // A long piece goes straight to the stream.
      if (fwrite_unlocked(data, 1, piece, stream) != piece) return -1;
    } else {
      std::memcpy(chunk + used, data, piece);
      used += piece;
    }
    if (newline) {
      if (need > sizeof chunk) {
        if (fwrite_unlocked("\r\n", 1, 2, stream) != 2) return -1;
      } else {
        chunk[used++] = '\r';
        chunk[used++] = '\n';
      }
      // Steps past the newline itself, which was already written as CR LF.
      ++piece;
    }
    data += piece;
    size -= piece;
  }
  return flush() ? 0 : -1;
}

}  // namespace

const char* envLookup(const char* name) { return std::getenv(name); }

File* fileOpen(const char* path, const char* mode) {
  const char* systemMode = nullptr;
  bool text = false;
  if (std::strcmp(mode, "rb") == 0) {
    systemMode = "rb";
  } else if (std::strcmp(mode, "wb") == 0) {
    systemMode = "wb";
  } else if (std::strcmp(mode, "at") == 0) {
    // Appending text opens in binary mode, because the CR LF translation is done here in writeText
    // and filePutc.
    systemMode = "ab";
    text = true;
  } else if (std::strcmp(mode, "wt") == 0) {
    systemMode = "wb";
    text = true;
  } else {
    return nullptr;
  }
  std::string sys = systemPath(path);
  if (sys.empty()) return nullptr;
  FILE* stream = std::fopen(sys.c_str(), systemMode);
  if (!stream) return nullptr;
  // Sets a 64 KiB full buffer for the stream.
  std::setvbuf(stream, nullptr, _IOFBF, 1 << 16);
  struct stat st;
  // fopen can succeed on a folder opened for reading, so a folder is turned away here as well.
  if (fstat(fileno(stream), &st) != 0 || S_ISDIR(st.st_mode)) {
    std::fclose(stream);
    return nullptr;
  }
  return new File{stream, text};
}

int fileClose(File* file) {
  if (!file) return -1;
  int rc = std::fclose(file->stream);
  delete file;
  return rc == 0 ? 0 : -1;
}

int fileGetc(File* file) { return getc_unlocked(file->stream); }

int filePutc(int byte, File* file) {
  if (file->text && byte == '\n') {
    if (putc_unlocked('\r', file->stream) == EOF) return -1;
  }
  int rc = putc_unlocked(byte, file->stream);
  return rc == EOF ? -1 : rc;
}

size_t fileRead(void* data, size_t size, File* file) {
  return std::fread(data, 1, size, file->stream);
}

size_t fileWrite(const void* data, size_t size, File* file) {
  // A text write reports either all bytes or 0. On a failure, part of the data may already be in
  // the stream.
  if (file->text) return writeText(static_cast<const char*>(data), size, file->stream) == 0 ? size : 0;
  return std::fwrite(data, 1, size, file->stream);
}

int filePrintf(File* file, const char* format, ...) {
  char local[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(local, sizeof local, format, args);
  va_end(args);
  if (n < 0) return -1;
  // vsnprintf gives the full formatted length. A result of 512 or more means the text was cut off,
  // so it is formatted again into a buffer of exactly n + 1 bytes. The list is restarted with
  // va_start because the first pass used it up.
  if (static_cast<size_t>(n) < sizeof local) {
    return fileWrite(local, static_cast<size_t>(n), file) == static_cast<size_t>(n) ? n : -1;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(big.data(), big.size(), format, args);
  va_end(args);
  return fileWrite(big.data(), static_cast<size_t>(n), file) == static_cast<size_t>(n) ? n : -1;
}

int fileFlush(File* file) { return std::fflush(file->stream) == 0 ? 0 : -1; }

int64_t fileLength(File* file) {
  // Flushing first makes buffered writes count in the length.
  std::fflush(file->stream);
  struct stat st;
  if (fstat(fileno(file->stream), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool fileGetDosDateTime(File* file, uint16_t* dosDate, uint16_t* dosTime) {
  std::fflush(file->stream);
  struct stat st;
  if (fstat(fileno(file->stream), &st) != 0) return false;
  struct tm local;
  if (!localtime_r(&st.st_mtime, &local)) return false;
  int year = local.tm_year + 1900;
  // The date word has 7 bits for the year, so only 1980 + 0 through 1980 + 127 = 2107 can be
  // stored.
  if (year < 1980 || year > 2107) return false;
  *dosDate = static_cast<uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  *dosTime = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  return true;
}

bool fileSetDosDateTime(File* file, uint16_t dosDate, uint16_t dosTime) {
  // Buffered bytes written after the stamp would move the last-write time again.
  if (std::fflush(file->stream) != 0) return false;
  struct tm local = {};
  // Example: the date word for 23 January 2024 holds year 44, month 1 and day 23. This gives
  // tm_year 124, tm_mon 0 and tm_mday 23. Seconds are stored halved, so 58 is stored as 29 and
  // comes back as 58.
  local.tm_year = ((dosDate >> 9) & 0x7F) + 80;
  local.tm_mon = ((dosDate >> 5) & 0x0F) - 1;
  local.tm_mday = dosDate & 0x1F;
  local.tm_hour = (dosTime >> 11) & 0x1F;
  local.tm_min = (dosTime >> 5) & 0x3F;
  local.tm_sec = (dosTime & 0x1F) * 2;
  // -1 lets mktime decide whether summer time applied on that date.
  local.tm_isdst = -1;
  time_t when = mktime(&local);
  if (when == static_cast<time_t>(-1)) return false;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // last access stays as it is
  times[1].tv_sec = when;
  times[1].tv_nsec = 0;
  return futimens(fileno(file->stream), times) == 0;
}

bool pathExists(const char* path) {
  std::string sys = systemPath(path);
  return !sys.empty() && access(sys.c_str(), F_OK) == 0;
}

int fileDelete(const char* path) {
  std::string sys = systemPath(path);
  if (sys.empty()) return -1;
  return unlink(sys.c_str()) == 0 ? 0 : -1;
}

int fileRename(const char* from, const char* to) {
  std::string a = systemPath(from);
  std::string b = systemPath(to);
  if (a.empty() || b.empty()) return -1;
  return std::rename(a.c_str(), b.c_str()) == 0 ? 0 : -1;
}

int folderCreate(const char* path) {
  std::string sys = systemPath(path);
  if (sys.empty()) return -1;
  return mkdir(sys.c_str(), 0777) == 0 ? 0 : -1;
}

int folderRemove(const char* path) {
  std::string sys = systemPath(path);
  if (sys.empty()) return -1;
  return rmdir(sys.c_str()) == 0 ? 0 : -1;
}

int folderListCount(const char* folderAndPattern) {
  std::string full(folderAndPattern);
  size_t cut = full.find_last_of("\\/");
  std::string folder;
  std::string pattern;
  if (cut == std::string::npos) {
    folder = ".";
    pattern = full;
    if (full.size() >= 2 && full[1] == ':') {
      folder = full.substr(0, 2);
      pattern = full.substr(2);
    }
  } else {
    folder = full.substr(0, cut + 1);
    pattern = full.substr(cut + 1);
  }
  std::string sys = systemPath(folder.c_str());
  // This keeps opendir from ever being given an empty name.
  if (sys.empty()) sys = ".";
  DIR* dir = opendir(sys.c_str());
  if (!dir) return 0;
  int count = 0;
  while (struct dirent* entry = readdir(dir)) {
    if (wildcardMatch(pattern.c_str(), entry->d_name)) ++count;
  }
  closedir(dir);
  return count;
}

TimeOfDay localTimeOfDay() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm local;
  localtime_r(&now.tv_sec, &local);
  // Dividing nanoseconds by 10,000,000 gives hundredths in the range 0 to 99.
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10000000)};
}

// A zero size is raised to 1, so success always yields a usable, distinct pointer.
void* heapAlloc(size_t size) { return std::malloc(size == 0 ? 1 : size); }

void* heapAllocZeroed(size_t size) { return std::calloc(size == 0 ? 1 : size, 1); }

void processExit(int status) { std::exit(status); }

void toSystemPath(const char* path, char* out, size_t outSize) {
  std::string sys = systemPath(path);
  if (outSize == 0) return;
  // At most outSize - 1 bytes are copied and then terminated, which cuts long paths short. With
  // outSize 0 nothing is written.
  size_t n = sys.size() < outSize - 1 ? sys.size() : outSize - 1;
  std::memcpy(out, sys.data(), n);
  out[n] = '\0';
}

}  // namespace rtl
