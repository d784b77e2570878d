/*
 * Resolves a path once, then examines the file and each folder above it up to the root, and
 * returns the first fault found.
 */
#include "base/trusted_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/message_text.h"

namespace base {
namespace {

// `file` picks the type demanded: a regular file when true, a folder when false. The type is
// tested first, then the owner, then the write bits.
std::optional<std::string> Fault(const std::string& path, bool file) {
  struct stat st {};
  // The path is resolved already: a link met here was put in since.
  if (lstat(path.c_str(), &st) != 0)
    return "cannot examine " + QuotedForMessage(path) + ": " + std::strerror(errno);
  if (file ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode))
    return QuotedForMessage(path) + (file ? " is not a regular file" : " is not a folder");
  if (st.st_uid != 0 && st.st_uid != geteuid())
    return QuotedForMessage(path) + " is owned by user " + std::to_string(st.st_uid) +
           ", neither root nor you";
  // Either bit is enough to fail, and others are named before the group: mode 0775 reports "its
  // group", 0777 "others".
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return QuotedForMessage(path) + " is writable by " +
           ((st.st_mode & S_IWOTH) != 0 ? "others" : "its group");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> UntrustedPathReason(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr)
    return "cannot find " + QuotedForMessage(path) + ": " + std::strerror(errno);
  std::string at = resolved;
  if (std::optional<std::string> fault = Fault(at, true)) return fault;
  while (at.size() > 1) {
    // The resolved path is absolute, so a slash is always found: /a/b becomes /a, then an empty
    // text that is put back as "/", whose check ends the loop.
    at.erase(at.rfind('/'));
    if (at.empty()) at = "/";
    if (std::optional<std::string> fault = Fault(at, false)) return fault;
  }
  return std::nullopt;
}

}  // namespace base
