// Checks and condition waits of the end-to-end scenarios. A failed check
// throws, so that every object a scenario holds (the program, the windows it
// opened, its folder) is ended on the way out.
#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zez::e2e {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Milliseconds = std::chrono::milliseconds;

// Generous: the first start of a program under Wine can take seconds.
inline constexpr Milliseconds kTimeout{20000};

void Check(bool condition, std::string_view what);

// Fails with both texts shown.
void CheckText(const std::wstring& actual, const std::wstring& expected, std::string_view what);
void CheckNumber(long long actual, long long expected, std::string_view what);

// Polls `condition` until it holds; returns at once when it already does.
void WaitFor(const std::function<bool()>& condition, std::string_view what,
             Milliseconds timeout = kTimeout);

// Texts for messages: UTF-16 to UTF-8 and back.
std::string Utf8(std::wstring_view text);
std::wstring Utf16(std::string_view text);

}  // namespace zez::e2e
