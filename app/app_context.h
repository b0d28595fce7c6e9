// The process-wide objects that the handlers of every part share: the ports,
// the phrase list, the command store and the main window.
#pragma once

#include <vector>

#include "platform/ports.h"
#include "store/command_store.h"

namespace zez {

// The recognizer's vocabulary: built-in phrases, then stored ones, then those
// added at run time. It never shrinks and keeps duplicates.
using PhraseList = std::vector<Text>;

struct AppContext {
  Platform& platform;
  PhraseList& phrases;
  CommandStore& store;
  Window* mainWindow = nullptr;  // set once the main window exists

  Window& main() const { return *mainWindow; }
};

}  // namespace zez
