// UTF-8 (the program's texts) to and from UTF-16 (the speech API's).
#pragma once

#include <string>
#include <string_view>

namespace zez::win {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace zez::win
