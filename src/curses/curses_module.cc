#include "curses/curses_module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/message_text.h"
#include "curses/curses_table.h"

namespace console {
namespace {

constexpr char kModule[] = "kalidor-curses.so";

const CursesTable& Checked(const CursesTable* table, const std::string& where) {
  if (table == nullptr || table->size != sizeof(CursesTable) ||
      std::strcmp(table->version, KALIDOR_VERSION) != 0)
    throw std::runtime_error(base::QuotedForMessage(where) +
                             " belongs to another build of kalidor than this one (" +
                             KALIDOR_VERSION + "): install the two together");
  return *table;
}

#ifndef KALIDOR_CURSES_BUILTIN
// The folder of the running program's own file, links resolved, with a
// slash at the end.
std::string ProgramFolder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof path)
    throw std::runtime_error(std::string("cannot find the program's own file (/proc/self/exe): ") +
                             std::strerror(n < 0 ? errno : ENAMETOOLONG));
  std::string_view file(path, static_cast<std::size_t>(n));
  return std::string(file.substr(0, file.rfind('/') + 1));
}

// The folder the module is installed in, for a program installed in
// folder: the installed layout's relative path with its ".." resolved.
std::string InstalledFolder(std::string folder) {
  std::string_view relative = KALIDOR_MODULE_FROM_BINDIR;
  while (relative.substr(0, 3) == "../" && folder.size() > 1) {
    folder.pop_back();
    folder.erase(folder.rfind('/') + 1);
    relative.remove_prefix(3);
  }
  return folder.append(relative).append("/");
}
#endif

}  // namespace

const CursesTable& LoadCurses() {
#ifdef KALIDOR_CURSES_BUILTIN
  return Checked(kalidor_curses_table(), "the linked curses table");
#else
  std::string beside = ProgramFolder();
  std::string installed = InstalledFolder(beside);
  for (const std::string& folder : {beside, installed}) {
    std::string path = folder + kModule;
    struct stat info{};
    if (stat(path.c_str(), &info) != 0) continue;
    // Bound in full now, so that a missing library or symbol shows here,
    // before the terminal is touched. Never closed: it serves to the end.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // dlerror names the file, and the folders on its way may hold any byte.
    if (module == nullptr)
      throw std::runtime_error("cannot load the curses module: " +
                               base::QuotedForMessage(dlerror()));
    using Entry = const CursesTable* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, "kalidor_curses_table"));
    if (entry == nullptr) {
      const char* fault = dlerror();
      throw std::runtime_error("cannot load the curses module: " +
                               base::QuotedForMessage(fault != nullptr ? std::string(fault)
                                                                       : path + ": no table"));
    }
    return Checked(entry(), path);
  }
  throw std::runtime_error(std::string("the full screen needs its curses module ") + kModule +
                           ", which is neither in " + base::QuotedForMessage(beside) + " nor in " +
                           base::QuotedForMessage(installed));
#endif
}

}  // namespace console
