#pragma once
// The client's own theme for the window test host: the copy the build installs in its data folder, loaded through
// the bitmap theme's loader and made the kit's current theme.

#include "platform/testing/gfc.h"

#include <string>

namespace window_test {

// Makes the client's theme current over the host's own; false, with the parse log's errors and warnings in
// error, when it does not load clean.
bool UseClientTheme(plat::testing::GfcTestHost& host, std::string& error);
// Makes the host's own theme current again.
void ForgetClientTheme(plat::testing::GfcTestHost& host);

} // namespace window_test
