// The instruction text of the help window. The command table in it is
// generated from the phrase tables, so it always lists what the program
// actually understands.
#pragma once

#include <span>
#include <string_view>

#include "platform/ports.h"
#include "voice/phrase_tables.h"

namespace zez {

// Columns a text takes in the table: one for an ASCII character, two for any
// other (CJK and full-width characters are double width).
int DisplayWidth(std::string_view text);

// The command table: header, then the rows in six groups separated by blank
// lines (system commands, mouse, letters, digits, punctuation, keys). Lines end
// in CR-LF.
Text BuildCommandTable(std::span<const BuiltInPhrase> rows);

// The whole instruction text, five sections, with the table built from the
// program's own phrase tables.
Text BuildInstructionText();

}  // namespace zez
