// Letters, keys, mouse clicks, digits and punctuation by voice.
#pragma once

#include <string_view>

#include "app/app_context.h"
#include "voice/phrase_tables.h"

namespace zez {

// Performs the key/mouse row whose phrase equals the text, then shows the
// text in 语音命令标签. Any other text changes nothing.
void HandleKeyMousePhrase(AppContext& app, std::string_view text);

// The action of one row, without the label.
void PerformKeyMousePhrase(AppContext& app, const KeyMousePhrase& row);

}  // namespace zez
