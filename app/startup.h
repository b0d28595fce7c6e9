// Start-up and exit of the program: what happens while the main window is
// being created, and the one way the program ends in normal use.
#pragma once

#include <string_view>

#include "core/app_context.h"

namespace zez {

inline constexpr std::string_view kSkinFile = "\\skin\\Mako.ssk";
inline constexpr std::string_view kStoreFile = "\\data\\yysb.dat";
inline constexpr std::string_view kAlreadyRunningText = "应用程序已经运行！";
inline constexpr std::string_view kAlreadyRunningCaption = "提示";
inline constexpr std::string_view kSettingsFile = "\\data\\settings.ini";
inline constexpr std::string_view kSettingsUnreadableText =
    "无法读取设置文件（data\\settings.ini），这次按默认设置运行。\r\n\r\n"
    "在“工具”→“设置”里点“确定”可以重新保存设置。";
inline constexpr std::string_view kSettingsDamagedText =
    "设置文件（data\\settings.ini）已损坏，这次按默认设置运行。\r\n\r\n"
    "文件保持原样，在“工具”→“设置”里点“确定”后会重新写好。";

void ApplySkin(AppContext& app);

// True when this is the first instance. Otherwise tells the user, closes the
// main window (which is then never shown) and returns false.
bool GuardSingleInstance(AppContext& app, std::string_view name);

// Reads the settings into the context; a file that is there but cannot be
// used is reported, and the defaults hold for this run.
void LoadSettings(AppContext& app);

// The creation notification of the main window: skin, single-instance guard,
// voice, menu, command store, phrase list, settings, in that order, and then
// listening if the settings ask for it.
void OnMainWindowCreated(AppContext& app);

// Stops the recognizer, closes the command store and closes the main window,
// which ends the program.
void ExitProgram(AppContext& app);

}  // namespace zez
