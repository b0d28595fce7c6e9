// The main window's design: its controls, status bar, menu and tray icon.
#pragma once

#include "platform/design.h"

namespace zez {

extern const WindowDesign kMainWindow;

}  // namespace zez
