#include "voice/dictation.h"

#include "app/main_window_names.h"
#include "app/recognition_control.h"
#include "voice/key_codes.h"
#include "voice/phrase_tables.h"

namespace zez {

void HandleDictation(AppContext& app, std::string_view text) {
  Window& main = app.main();
  if (!main.IsChecked(mainwin::kDictationRadio)) return;
  if (text == kCommandModePhrase.phrase) {
    app.platform.voice.SpeakText(kCommandModePhrase.message, 0);
    EnterCommandMode(app);
  }
  main.AppendText(mainwin::kDictationBox, text);
  app.platform.input.SetClipboardText(text);
  constexpr KeyCode kPaste[] = {vk::kControl, vk::kV};
  app.platform.input.PressKeys(kPaste);
}

}  // namespace zez
