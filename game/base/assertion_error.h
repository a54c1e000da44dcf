#pragma once
// Raised by Common::Assert; carries the (formatted) assertion message.
#include <stdexcept>

class AssertionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
