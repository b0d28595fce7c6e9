// Stands in for the program's entry until the application shell provides
// it: shows the main window with its clock, and nothing more.
#include "app/main_window_design.h"
#include "app/main_window_names.h"
#include "app/program.h"
#include "voice/clock_display.h"

namespace zez {
namespace {

class StandInLogic : public WindowLogic {
 public:
  explicit StandInLogic(Clock& clock) : clock_(clock) {}
  void OnTimer(Window& window, std::string_view) override {
    DrawSevenSegmentText(window.Board(mainwin::kBoard), FormatClockText(clock_.Now()), 25, 4,
                         0xFF00);
  }
  void OnMenuItem(Window& window, std::string_view item) override {
    if (item == mainwin::kMenuExit) window.Close();
  }
  void OnSizeChanged(Window& window) override {
    if (!window.IsMinimized()) return;
    window.Hide();
    window.SetTrayIcon(mainwin::kTitle);
  }
  void OnTrayGesture(Window& window, int kind) override {
    if (kind == 2) window.Show();
  }

 private:
  Clock& clock_;
};

}  // namespace

int RunProgram(Platform& platform) {
  StandInLogic logic(platform.clock);
  platform.desktop.RunMainWindow(kMainWindow, logic);
  return 0;
}

}  // namespace zez
