#pragma once
// TALVERI_TEST_ASAN is 1 in a build with AddressSanitizer, whichever compiler made it.

#if defined(__SANITIZE_ADDRESS__)
#define TALVERI_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALVERI_TEST_ASAN 1
#endif
#endif
#ifndef TALVERI_TEST_ASAN
#define TALVERI_TEST_ASAN 0
#endif
