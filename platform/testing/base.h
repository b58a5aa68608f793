#pragma once
// Steering of the layer's base for tests.

#include <cstddef>

namespace plat::testing {

// Handles currently open (of every kind): a test can check that an operation closed
// everything it opened.
size_t OpenHandleCount();

} // namespace plat::testing
