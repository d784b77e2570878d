/*
 * Reads a file through checks that each end in an early problem: kind and size before opening, the
 * size again on the bytes really read, and last the encoding, whose failing line goes into the
 * problem.
 */
#include "base/outside_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/cp437.h"

namespace base {

int FirstLineNotUtf8(std::string_view text) {
  int line = 1;
  for (std::size_t i = 0; i < text.size();) {
    // Lines count from 1, which leaves 0 free to mean no bad byte; "a\n" followed by FF gives 2.
    if (text[i] == '\n') ++line;
    cp437_detail::Utf8Step step = cp437_detail::NextCodePoint(text, i);
    if (step.length == 0) return line;
    i += step.length;
  }
  return 0;
}

std::variant<OutsideText, OutsideFileProblem> ReadOutsideFile(const std::string& path,
                                                              std::size_t limit) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return OutsideFileProblem{0, std::strerror(errno)};
  if (S_ISDIR(info.st_mode)) return OutsideFileProblem{0, "is a folder, not a file"};
  // Checked before opening, since opening a named pipe could wait for a writer.
  if (!S_ISREG(info.st_mode)) return OutsideFileProblem{0, "is not a plain file"};
  if (static_cast<std::size_t>(info.st_size) > limit)
    return OutsideFileProblem{0, "is larger than " + std::to_string(limit >> 20) + " MB"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return OutsideFileProblem{0, std::strerror(errno)};
  OutsideText read;
  // Read no more than the limit, whatever the file has grown to since.
  read.text.resize(limit + 1);
  // The one byte asked for beyond the limit tells a file that is too large from one exactly at it.
  // A shorter file sets the fail and end bits but not the bad bit, so only bad() counts as an
  // error.
  in.read(read.text.data(), static_cast<std::streamsize>(read.text.size()));
  if (in.bad()) return OutsideFileProblem{0, "cannot be read"};
  read.text.resize(static_cast<std::size_t>(in.gcount()));
  if (read.text.size() > limit)
    return OutsideFileProblem{0, "is larger than " + std::to_string(limit >> 20) + " MB"};
  if (int line = FirstLineNotUtf8(read.text))
    return OutsideFileProblem{line, "is not UTF-8 text"};
  // Whole days, the remainder dropped: 172799 seconds give 1.
  read.modified_days = static_cast<long long>(info.st_mtime) / 86400;
  return read;
}

}  // namespace base
