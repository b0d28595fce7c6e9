// Starting, stopping and training the recognizer, and the recognition mode,
// which lives in the two mode radio buttons of the main window.
#pragma once

#include "app/app_context.h"

namespace zez {

enum class RecognitionMode { None, Command, Dictation };

RecognitionMode ReadRecognitionMode(const Window& main);

void StartRecognition(AppContext& app);
void StopRecognition(AppContext& app);
void OpenTraining(AppContext& app);
void EnterCommandMode(AppContext& app);
void EnterDictationMode(AppContext& app);

}  // namespace zez
