#pragma once
// NI_ADDRESS_SANITIZER is 1 in a build with AddressSanitizer, whichever compiler made it, and 0 otherwise.

#if defined(__SANITIZE_ADDRESS__)
#define NI_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NI_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef NI_ADDRESS_SANITIZER
#define NI_ADDRESS_SANITIZER 0
#endif
