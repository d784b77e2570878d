#include "curses/curses_module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <optional>
#include <string_view>

#include "base/message_text.h"
#include "base/trusted_path.h"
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
// The running program's own file, every link resolved.
std::string ProgramFile() {
  char path[PATH_MAX];
  if (realpath("/proc/self/exe", path) == nullptr)
    throw std::runtime_error(std::string("cannot find the program's own file (/proc/self/exe): ") +
                             std::strerror(errno));
  return path;
}

std::string FolderOf(const std::string& file) { return file.substr(0, file.rfind('/') + 1); }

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

// The one folder the module may come from: the build folder for the
// build's own program, which has it beside itself, else the installed
// layout's. Never a second place to look: a module planted beside an
// installed program is not loaded.
std::string ModuleFolder() {
  std::string program = FolderOf(ProgramFile());
  char build[PATH_MAX];
  if (realpath(KALIDOR_MODULE_BUILD_DIR, build) != nullptr && program == std::string(build) + "/")
    return program;
  return InstalledFolder(program);
}
#endif

}  // namespace

std::string ModuleTerminfoFolder() {
#ifdef KALIDOR_CURSES_BUILTIN
  return {};
#else
  return ModuleFolder() + "terminfo";
#endif
}

const CursesTable& LoadCurses() {
#ifdef KALIDOR_CURSES_BUILTIN
  return Checked(kalidor_curses_table(), "the linked curses table");
#else
  std::string path = ModuleFolder() + kModule;
  struct stat info{};
  if (stat(path.c_str(), &info) != 0)
    throw std::runtime_error(std::string("the full screen needs its curses module, ") +
                             base::QuotedForMessage(path) + ": " + std::strerror(errno));
  // The module runs as the user from the moment it is opened, so it is
  // checked first: nobody else may have put it there or changed it.
  if (std::optional<std::string> reason = base::UntrustedPathReason(path))
    throw std::runtime_error("the curses module is not loaded: " + *reason);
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
#endif
}

}  // namespace console
