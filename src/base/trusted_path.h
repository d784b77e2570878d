#pragma once
// Whether a file may be trusted as code: nobody but root and the user can
// have put it where it is, or can change it there.
#include <optional>
#include <string>

namespace base {

// Nothing when the file (links resolved) is a regular file and it and every
// folder above it are owned by root or by the user and writable by neither
// group nor others (a sticky folder such as /tmp too, as ssh has it for
// key files); otherwise one line saying which path fails, and why.
std::optional<std::string> UntrustedPathReason(const std::string& path);

}  // namespace base
