#include "app/startup.h"

#include "core/main_window_names.h"
#include "settings/settings_window.h"
#include "store/store_messages.h"
#include "voice/phrase_list.h"
#include "voice/pointer_grid.h"
#include "voice/recognition_control.h"

namespace zez {

using namespace mainwin;

void ApplySkin(AppContext& app) {
  Platform& p = app.platform;
  // Whether the skin could be loaded does not matter: the window works
  // without it.
  p.skin.LoadSkin(p.desktop.ProgramDirectory() + Text(kSkinFile));
}

bool GuardSingleInstance(AppContext& app, std::string_view name) {
  InstanceMutex& mutex = app.platform.mutex;
  // The first instance creates the mutex already owning it, so its own wait
  // returns at once; a later one opens it unowned and times out. The handle
  // stays open for the life of the process.
  const InstanceMutex::Handle handle = mutex.Create(name, true);
  if (mutex.Wait(handle, 100) != MutexWait::TimedOut) return true;
  mutex.Release(handle);
  mutex.Close(handle);
  app.platform.desktop.ShowMessage({.text = Text(kAlreadyRunningText),
                                    .caption = Text(kAlreadyRunningCaption),
                                    .buttons = MessageButtons::Ok,
                                    .icon = MessageIcon::Information});
  app.main().Close();
  return false;
}

void OnMainWindowCreated(AppContext& app) {
  ApplySkin(app);
  if (!GuardSingleInstance(app, kTitle)) return;

  app.platform.voice.SetVolume(100);
  app.platform.voice.Initialise();

  app.main().SetMenuItemEnabled(kMenuTraining, false);
  app.main().SetMenuItemEnabled(kMenuStop, false);

  // A missing or damaged store is reported once; the program goes on with
  // the built-in phrases only (and a missing store is made by the first add).
  if (!app.store.OpenCommandStore()) {
    app.platform.desktop.ShowMessage({.text = Text(storemsg::kNotOpenedText)});
  }
  BuildPhraseList(app);
  LoadSettings(app);
  if (app.settings.listenAtStart) StartRecognition(app);
}

void LoadSettings(AppContext& app) {
  if (app.settingsStore == nullptr) return;
  const SettingsLoad load = app.settingsStore->LoadSettings();
  app.settings = load.settings;
  std::string_view problem;
  switch (load.source) {
    case SettingsSource::Read:
    case SettingsSource::NotSaved:
      return;
    case SettingsSource::Unreadable:
      problem = kSettingsUnreadableText;
      break;
    case SettingsSource::Damaged:
      problem = kSettingsDamagedText;
      break;
  }
  app.platform.desktop.ShowMessage({.text = Text(problem),
                                    .caption = Text(settingswin::kMessageCaption),
                                    .icon = MessageIcon::Information});
}

void ExitProgram(AppContext& app) {
  app.platform.recognizer.Stop();
  CloseGrid(app);
  app.store.CloseCommandStore();
  app.main().Close();
}

}  // namespace zez
