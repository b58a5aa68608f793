#pragma once
// The cookies that pages left, shared by the web-browser stand-in and the WinINet functions that read them
// (InternetGetCookieA): one store for the process, as the system keeps one for its browser and its HTTP client.

#include <string>

namespace plat::internet {

// Keeps the cookie of one Set-Cookie header value that the answer to the address brought (a Max-Age of 0 or an
// Expires in the past removes it). Only http and https addresses keep cookies.
void StoreCookie(const std::string& address, const std::string& setCookie);
// The "name=value; name=value" text of the cookies a request to the address carries ("" when none): the host's
// (or its Domain's), under their path, those marked Secure only over https; older first.
std::string CookiesFor(const std::string& address);
// No cookie kept.
void ForgetCookies();

} // namespace plat::internet
