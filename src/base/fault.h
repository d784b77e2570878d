#pragma once
// The one fault type the dialogue's error trap catches: an arithmetic or
// range failure anywhere below the dialogue loop.
#include <stdexcept>

namespace base {

struct RuntimeFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace base
