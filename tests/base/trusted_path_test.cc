// The check a file passes before it is run as code: refused wherever
// someone other than root or the user could have put it or changed it.
#include "base/trusted_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// The module the build made, or (a build with curses linked in) any file.
#ifdef KALIDOR_TEST_MODULE
constexpr char kModule[] = KALIDOR_TEST_MODULE;
#else
constexpr char kModule[] = "/proc/self/exe";
#endif

class TrustedPathTest : public ::testing::Test {
 protected:
  // A tree of folders private to the user, with a copy of the module at
  // its bottom, below the build folder (not below /tmp, which fails).
  void SetUp() override {
    std::string pattern = (fs::current_path() / "trusted-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    top_ = pattern;
    fs::permissions(top_, fs::perms(0755));
    fs::create_directories(top_ / "lib" / "modules");
    fs::permissions(top_ / "lib", fs::perms(0755));
    fs::permissions(top_ / "lib" / "modules", fs::perms(0755));
    module_ = (top_ / "lib" / "modules" / "kalidor-curses.so").string();
    fs::copy_file(kModule, module_);
    fs::permissions(module_, fs::perms(0644));
    // The test program sits in the folders above the tree.
    if (std::optional<std::string> reason = base::UntrustedPathReason("/proc/self/exe"))
      GTEST_SKIP() << "the build folder itself is not trusted: " << *reason;
  }
  void TearDown() override { fs::remove_all(top_); }

  fs::path top_;
  std::string module_;
};

TEST_F(TrustedPathTest, RefusesWhatOthersCanChangeAndAcceptsAPrivateTree) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& top, const std::string& module)> arrange;
    // Words the reason has; nothing when the file is to be accepted.
    std::optional<std::string> reason;
    bool needs_root = false;
  };
  const Case cases[] = {
      {"a tree only its owner writes", [](auto&, auto&) {}, std::nullopt},
      {"a group-writable folder",
       [](const fs::path& top, auto&) { fs::permissions(top / "lib", fs::perms(0775)); },
       "/lib is writable by its group"},
      {"a world-writable file",
       [](auto&, const std::string& module) { fs::permissions(module, fs::perms(0646)); },
       "kalidor-curses.so is writable by others"},
      {"a sticky world-writable folder",
       [](const fs::path& top, auto&) { fs::permissions(top / "lib" / "modules", fs::perms(01777)); },
       "/modules is writable by others"},
      {"a folder in the file's place",
       [](auto&, const std::string& module) {
         fs::remove(module);
         fs::create_directory(module);
       },
       "kalidor-curses.so is not a regular file"},
      {"a file of another user's",
       [](auto&, const std::string& module) { ASSERT_EQ(chown(module.c_str(), 65534, 65534), 0); },
       "kalidor-curses.so is owned by user 65534", true},
      {"a folder of another user's",
       [](const fs::path& top, auto&) {
         ASSERT_EQ(chown((top / "lib").c_str(), 65534, 65534), 0);
       },
       "/lib is owned by user 65534", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needs_root && geteuid() != 0) continue;  // only root can give a file away
    TearDown();
    SetUp();
    c.arrange(top_, module_);
    std::optional<std::string> reason = base::UntrustedPathReason(module_);
    if (!c.reason) {
      EXPECT_EQ(reason, std::nullopt);
    } else {
      ASSERT_TRUE(reason.has_value());
      EXPECT_NE(reason->find(*c.reason), std::string::npos) << *reason;
    }
  }
}

// Links are followed to the file they name, which is what is loaded: one
// into a trusted tree is as good as the file, one out of it is not.
TEST_F(TrustedPathTest, ChecksWhereALinkLeads) {
  fs::path link = top_ / "link.so";
  fs::create_symlink(module_, link);
  EXPECT_EQ(base::UntrustedPathReason(link.string()), std::nullopt);
  fs::permissions(top_ / "lib" / "modules", fs::perms(0777));
  std::optional<std::string> reason = base::UntrustedPathReason(link.string());
  ASSERT_TRUE(reason.has_value());
  EXPECT_NE(reason->find("/modules is writable by others"), std::string::npos) << *reason;
  EXPECT_NE(base::UntrustedPathReason((top_ / "missing.so").string()), std::nullopt);
}

}  // namespace
