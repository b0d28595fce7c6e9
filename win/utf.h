// UTF-8 (the core's texts) to UTF-16 (the W functions of Windows) and back.
#pragma once

#include <string>
#include <string_view>

namespace zez::win {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// Edit controls break lines only at CR-LF: a lone LF becomes CR-LF.
std::wstring WithCrLf(std::wstring_view text);

}  // namespace zez::win
