#include "win/e2e/scenarios.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/main_window_design.h"
#include "core/main_window_names.h"
#include "help/help_text.h"
#include "help/help_windows.h"
#include "settings/settings_window.h"
#include "store/add_command_window.h"
#include "store/edit_commands_window.h"
#include "store/store_messages.h"
#include "voice/feedback.h"
#include "voice/recognition_control.h"
#include "win/common/handles.h"
#include "win/e2e/checks.h"
#include "win/e2e/desktop_driver.h"
#include "win/e2e/program_under_test.h"
#include "win/e2e/scenario_steps.h"
#include "win/e2e/target_window.h"
#include "win/window/window_ids.h"

namespace zez::e2e {
namespace {

using namespace mainwin;

constexpr std::wstring_view kStoreMissing = L"数据库不存在或损坏！";
constexpr int kDesignHeight = 190;

std::vector<CommandRecord> NoRecords() { return {}; }

// A modal window keeps the main window from taking input while it is open.
void CheckModal(const DesignedView& main, const DesignedView& window) {
  Check(!IsWindowEnabled(main.window()), "the main window disabled while a modal window is open");
  window.Close();
  WaitClosed(window.window(), "the modal window to close");
  WaitFor([&] { return IsWindowEnabled(main.window()) != FALSE; },
          "the main window to take input again");
}

void CheckOuterSize(const DesignedView& view, const WindowDesign& design) {
  RECT frame{};
  GetWindowRect(view.window(), &frame);
  CheckNumber(frame.right - frame.left, design.width, std::string(design.name) + " width");
  CheckNumber(frame.bottom - frame.top, design.height, std::string(design.name) + " height");
}

void CheckStoppedControls(const DesignedView& main, bool everStarted) {
  CheckText(main.Text(kStateLabel), L"关", "the state label when stopped");
  Check(main.Enabled(kStartButton), "开始语音 enabled when stopped");
  Check(!main.Enabled(kStopButton), "停止语音 disabled when stopped");
  Check(!main.Enabled(kTrainingButton), "语音训练 disabled when stopped");
  Check(!main.Enabled(kCommandRadio) && !main.Enabled(kDictationRadio),
        "both mode buttons disabled when stopped");
  Check(!main.Shown(kDictationBox), "the dictation box hidden when stopped");
  if (!everStarted) {
    Check(!main.Checked(kCommandRadio) && !main.Checked(kDictationRadio),
          "no mode selected before the first start");
  }
}

// Whatever the height, the status bar stays docked at the window's bottom.
void WaitStatusBarAtBottom(const DesignedView& main) {
  Check(main.Shown(kStatusBar), "the status bar shown");
  WaitFor(
      [&] {
        RECT bar{};
        GetWindowRect(main.Control(kStatusBar), &bar);
        RECT client{};
        GetClientRect(main.window(), &client);
        POINT corner{client.right, client.bottom};
        ClientToScreen(main.window(), &corner);
        return bar.bottom == corner.y && bar.top < bar.bottom;
      },
      "the status bar at the bottom of the window");
}

// --- Scenarios ---------------------------------------------------------------

void StartupWithStore(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  CheckNoMessageBox(program);
  CheckText(WindowText(main.window()), L"zezivavuzaD1.0", "the main window's title");
  CheckStoppedControls(main, false);
  CheckText(main.Text(kCommandLabel), L"", "the command label at start-up");
  CheckNumber(main.OuterHeight(), kDesignHeight, "the main window's height at start-up");
  WaitStatusBarAtBottom(main);
  // Texts are ignored until recognition has been started once. The menu
  // command is queued behind the text, so once its window is up the text has
  // been handled.
  InjectRecognizedText(main.window(), "记事本");
  main.ChooseMenuItem(kMenuAbout);
  DesignedView about = WaitDesignedWindow(program, kAboutWindow);
  CheckText(main.Text(kCommandLabel), L"", "the command label after a text before any start");
  CheckModal(main, about);
  ExitByClose(program, main);
}

void StartupWithoutStore(const Setup& setup) {
  ProgramFolder folder(setup.dist, std::nullopt);
  RunningProgram program(folder);
  const MessageBoxView box = WaitMessageBox(program.pid(), "the missing-store message");
  CheckText(box.text, std::wstring(kStoreMissing), "the start-up message");
  for (HWND window : TopWindows(program.pid(), win::kWindowClassName)) {
    Check(!IsWindowVisible(window), "no main window on screen before the message is answered");
  }
  Answer(box, IDOK);
  DesignedView main = WaitMain(program);
  CheckNoMessageBox(program);
  CheckStoppedControls(main, false);
  // The program goes on without a store: the edit window opens empty.
  main.ChooseMenuItem(kMenuEditCommands);
  DesignedView edit = WaitDesignedWindow(program, kEditCommandsWindow);
  CheckNumber(static_cast<long long>(
                  ReadListRows(program.process(), edit.Control(editwin::kList), 3).size()),
              0, "rows listed without a store");
  CheckNoMessageBox(program);
  edit.Click(editwin::kBackButton);
  WaitClosed(edit.window(), "the edit window to close");
  main.ChooseMenuItem(kMenuExit);
  CheckNumber(program.WaitExit(), 0, "the exit code after 退出");
  Check(!std::filesystem::exists(folder.File(L"data\\yysb.dat")), "no store file written");
}

void SecondInstance(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  {
    RunningProgram first(folder);
    DesignedView main = WaitMain(first);
    StartRecognitionByClick(main);
    {
      RunningProgram second(folder);
      const MessageBoxView box = WaitMessageBox(second.pid(), "the second instance's message");
      CheckText(box.caption, L"提示", "the second instance's message caption");
      CheckText(box.text, L"应用程序已经运行！", "the second instance's message");
      for (HWND window : TopWindows(second.pid(), win::kWindowClassName)) {
        Check(!IsWindowVisible(window), "no main window of the second instance");
      }
      Answer(box, IDOK);
      second.WaitExit();
    }
    Check(first.Running() && IsWindowVisible(main.window()) && Answers(main.window()),
          "the first instance still on screen");
    CheckText(main.Text(kStateLabel), L"开", "the first instance's recognition untouched");
    Check(main.Enabled(kStopButton), "the first instance's controls untouched");
    CheckNoMessageBox(first);
    // `first` is killed here, leaving its mutex abandoned.
  }
  RunningProgram third(folder);
  DesignedView main = WaitMain(third);
  CheckNoMessageBox(third);
  ExitByClose(third, main);
}

// Removes the folders the loader extracted its files into, so that the next
// start writes them anew.
void RemoveWorkingFolders() {
  wchar_t temp[MAX_PATH + 1] = {};
  Check(GetTempPathW(MAX_PATH + 1, temp) != 0, "the temporary folder");
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(temp, error)) {
    if (entry.is_directory() && entry.path().filename().wstring().starts_with(L"K_")) {
      std::filesystem::remove_all(entry.path(), error);
      Check(!error, "removing " + Utf8(entry.path().wstring()));
    }
  }
}

bool ShowsMainWindow(const RunningProgram& program) {
  for (HWND window : TopWindows(program.pid(), win::kWindowClassName, Utf16(kTitle))) {
    if (IsWindowVisible(window) && Answers(window)) return true;
  }
  return false;
}

// Two copies started at the same moment, both extracting into a working
// folder that neither has written yet: each loads the kernel library, and
// the single-instance rule decides between them.
void TwoStartsAtOnce(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  for (int round = 0; round < 3; ++round) {
    RemoveWorkingFolders();
    RunningProgram one(folder);
    RunningProgram two(folder);
    const std::array<const RunningProgram*, 2> both{&one, &two};
    const RunningProgram* shown = nullptr;
    const RunningProgram* refused = nullptr;
    WaitFor(
        [&] {
          shown = refused = nullptr;
          for (const RunningProgram* program : both) {
            for (HWND box : MessageBoxes(program->pid())) {
              Check(WindowText(box) != L"Error",
                    "no loader error, but \"" + Utf8(MessageBoxText(box)) + "\"");
              refused = program;
            }
            if (ShowsMainWindow(*program)) shown = program;
          }
          return shown && refused && shown != refused;
        },
        "one main window and one single-instance message");
    const MessageBoxView box = WaitMessageBox(refused->pid(), "the single-instance message");
    CheckText(box.caption, L"提示", "the single-instance message caption");
    CheckText(box.text, L"应用程序已经运行！", "the single-instance message");
    Check(!ShowsMainWindow(*refused), "one main window only");
    Answer(box, IDOK);
    refused->WaitExit();
    CheckNoMessageBox(*shown);
    DesignedView main = WaitMain(*shown);
    main.Close();
    CheckNumber(shown->WaitExit(), 0, "the exit code after closing the main window");
  }
}

void RecognitionControls(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);

  StartRecognitionByClick(main);
  CheckText(main.Text(kStateLabel), L"开", "the state label while running");
  Check(!main.Enabled(kStartButton), "开始语音 disabled while running");
  Check(main.Enabled(kTrainingButton), "语音训练 enabled while running");
  Check(main.Enabled(kCommandRadio) && main.Enabled(kDictationRadio), "mode buttons enabled");
  Check(main.Checked(kCommandRadio) && !main.Checked(kDictationRadio), "command mode after start");
  Check(!main.Shown(kDictationBox), "the dictation box hidden in command mode");
  CheckNumber(main.OuterHeight(), kHeightCommand, "the height in command mode");
  WaitStatusBarAtBottom(main);

  main.Click(kDictationRadio);
  WaitFor([&] { return main.OuterHeight() == kHeightDictation; }, "the dictation height");
  Check(main.Shown(kDictationBox), "the dictation box shown in dictation mode");
  Check(!main.Enabled(kDictationBox), "the dictation box never takes input");
  Check(main.Checked(kDictationRadio) && !main.Checked(kCommandRadio), "dictation mode selected");
  WaitStatusBarAtBottom(main);

  main.Click(kCommandRadio);
  WaitFor([&] { return main.OuterHeight() == kHeightCommand; }, "the command height");
  Check(!main.Shown(kDictationBox), "the dictation box hidden again");

  main.Click(kDictationRadio);
  WaitFor([&] { return main.OuterHeight() == kHeightDictation; }, "the dictation height again");
  main.Click(kStopButton);
  WaitFor([&] { return main.Enabled(kStartButton); }, "开始语音 enabled after 停止语音");
  CheckStoppedControls(main, true);
  CheckNumber(main.OuterHeight(), kHeightStopped, "the height when stopped from dictation");
  Check(main.Checked(kDictationRadio), "stopping keeps the mode selection");
  WaitStatusBarAtBottom(main);

  // The menu item starts again, in command mode whatever was selected.
  main.ChooseMenuItem(kMenuStart);
  WaitFor([&] { return main.Enabled(kStopButton); }, "recognition running after the menu item");
  Check(main.Checked(kCommandRadio) && !main.Checked(kDictationRadio), "command mode again");

  // "左键" clicks where the pointer is: over 停止语音 it stops recognition.
  RECT stop{};
  GetWindowRect(main.Control(kStopButton), &stop);
  BringToFront(main.window());
  Check(SetCursorPos((stop.left + stop.right) / 2, (stop.top + stop.bottom) / 2) != FALSE,
        "placing the pointer");
  InjectRecognizedText(main.window(), "左键");
  WaitFor([&] { return main.Enabled(kStartButton); }, "a voice click on 停止语音 to stop");
  CheckText(main.Text(kStateLabel), L"关", "the state label after the voice click");

  main.ChooseMenuItem(kMenuExit);
  CheckNumber(program.WaitExit(), 0, "the exit code after 退出");
}

struct TypedKey {
  const char* phrase;
  const wchar_t* typed;  // what it adds to Notepad's text
};

// Every phrase that types a character, a few letters, and the keys whose
// effect shows in the text. Each expected text is written out here, not taken
// from the program's tables.
constexpr auto kTypedKeys = std::to_array<TypedKey>({
    {"案件", L"a"},     {"比剑", L"b"},      {"一点艺术", L"i"}, {"自己", L"z"},
    {"没有", L"0"},     {"1", L"1"},         {"两个", L"2"},     {"第三", L"3"},
    {"第四", L"4"},     {"第五", L"5"},      {"陆地", L"6"},     {"7", L"7"},
    {"8", L"8"},        {"喝酒", L"9"},      {"逗号键", L","},   {"小于", L"<"},
    {"句号键", L"."},   {"大于", L">"},      {"分号", L";"},     {"冒号", L":"},
    {"一个引号", L"'"}, {"引号", L"\""},     {"问号", L"?"},     {"除以", L"/"},
    {"左中括号", L"["}, {"右中括号", L"]"},  {"一个小点", L"`"}, {"小虫子符号", L"~"},
    {"省略号", L"```"}, {"感叹号", L"!"},    {"喉头", L"@"},     {"四角符号", L"#"},
    {"货币符号", L"$"}, {"百分号", L"%"},    {"健康向上", L"^"}, {"并且符号", L"&"},
    {"乘法", L"*"},     {"左括号", L"("},    {"右括号", L")"},   {"减号", L"-"},
    {"等号", L"="},     {"加号", L"+"},      {"斜杆", L"\\"},    {"风格", L"|"},
    {"空格键", L" "},   {"切换", L"\t"},     {"确定", L"\r\n"},  {"案件", L"a"},
    {"比剑", L"b"},     {"退格键", nullptr},
});

void KeysIntoNotepad(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  StartRecognitionByClick(main);
  const Notepad notepad = OpenNotepadByVoice(program, main);

  std::wstring expected;
  for (const TypedKey& key : kTypedKeys) {
    if (key.typed) {
      expected += key.typed;
    } else {
      expected.pop_back();  // 退格键
    }
    InjectRecognizedText(main.window(), key.phrase);
    WaitText([&] { return WindowText(notepad.edit); }, expected,
             "Notepad's text after \"" + std::string(key.phrase) + "\"");
    WaitText([&] { return main.Text(kCommandLabel); }, Utf16(key.phrase),
             "the command label after a key phrase");
  }
  // The arrows move the caret: a letter after 平移 lands before the last one.
  InjectRecognizedText(main.window(), "平移");
  InjectRecognizedText(main.window(), "自己");
  expected.insert(expected.size() - 1, L"z");
  InjectRecognizedText(main.window(), "右移");
  InjectRecognizedText(main.window(), "第五");
  expected += L"5";
  WaitText([&] { return WindowText(notepad.edit); }, expected, "Notepad's text after the arrows");
  Check(GetForegroundWindow() == notepad.frame, "Notepad still in front");
}

void DictationIntoNotepad(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  StartRecognitionByClick(main);
  const Notepad notepad = OpenNotepadByVoice(program, main);

  InjectRecognizedText(main.window(), "语音输入");
  WaitFor([&] { return main.OuterHeight() == kHeightDictation; }, "dictation mode by voice");
  Check(main.Checked(kDictationRadio) && main.Shown(kDictationBox), "the dictation controls");
  CheckText(main.Text(kCommandLabel), L"", "the command label emptied for dictation");

  std::wstring text = L"你好，世界！";
  InjectRecognizedText(main.window(), Utf8(text));
  WaitText([&] { return WindowText(notepad.edit); }, text, "Notepad's text after dictation");
  CheckText(main.Text(kDictationBox), text, "the transcript after dictation");
  CheckText(ClipboardText(), L"你好，世界！", "the clipboard after dictation");

  // Texts that come faster than Notepad pastes are each typed once, in order:
  // the next text waits until the one before it has been pasted. Notepad is
  // held still for a moment, as a busy program would be, while they come.
  HANDLE notepadThread =
      OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(notepad.frame, nullptr));
  Check(notepadThread != nullptr && SuspendThread(notepadThread) != static_cast<DWORD>(-1),
        "Notepad held still");
  for (const char* next : {"甲乙", "丙丁", "戊己"}) InjectRecognizedText(main.window(), next);
  Sleep(300);
  ResumeThread(notepadThread);
  CloseHandle(notepadThread);
  text += L"甲乙丙丁戊己";
  WaitText([&] { return WindowText(notepad.edit); }, text, "Notepad's text after quick texts");

  // A command phrase is typed, not executed.
  InjectRecognizedText(main.window(), "语音关闭");
  text += L"语音关闭";
  WaitText([&] { return WindowText(notepad.edit); }, text, "Notepad's text after 语音关闭");
  CheckText(main.Text(kDictationBox), text, "the transcript joins texts with nothing between");
  CheckText(main.Text(kStateLabel), L"开", "recognition still running in dictation");

  // "语音命令" switches back and is typed as well.
  InjectRecognizedText(main.window(), "语音命令");
  text += L"语音命令";
  WaitText([&] { return WindowText(notepad.edit); }, text, "Notepad's text after 语音命令");
  WaitFor([&] { return main.OuterHeight() == kHeightCommand; }, "command mode by voice");
  Check(main.Checked(kCommandRadio) && !main.Shown(kDictationBox), "the command controls");
  CheckText(main.Text(kDictationBox), text, "the transcript kept when hidden");

  InjectRecognizedText(main.window(), "逗号键");
  text += L",";
  WaitText([&] { return WindowText(notepad.edit); }, text, "a key phrase in command mode again");
}

void AddCommandAndRestart(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  const std::wstring marker = folder.File(L"ran.txt");
  const std::wstring phrase = L"打开标记";
  const std::wstring path = L"\"" + setup.self + L"\" mark \"" + marker + L"\"";
  {
    RunningProgram program(folder);
    DesignedView main = WaitMain(program);
    main.ChooseMenuItem(kMenuAddCommand);
    DesignedView add = WaitDesignedWindow(program, kAddCommandWindow);
    CheckOuterSize(add, kAddCommandWindow);
    Check(!IsWindowEnabled(main.window()), "the main window disabled under the add window");

    // Both boxes must be filled.
    for (const std::wstring& filled : {std::wstring(), phrase}) {
      add.Type(addwin::kPhraseBox, filled);
      add.Click(addwin::kAddButton);
      const MessageBoxView box = WaitMessageBox(program.pid(), "the empty-input message");
      CheckText(box.caption, L"友情提醒！", "the empty-input message caption");
      CheckText(box.text, L"请输入语音命令或程序路径！", "the empty-input message");
      Answer(box, IDOK);
      CheckText(add.Text(addwin::kPhraseBox), filled, "the phrase box kept after refusal");
    }
    // 浏览 opens the file dialog, the first user of COM in this run; the file
    // chosen there fills the path box, quoted when it has a space.
    add.Click(addwin::kBrowseButton);
    ChooseInFileDialog(program.pid(), setup.self);
    const bool spaced = setup.self.find(L' ') != std::wstring::npos;
    WaitText([&] { return add.Text(addwin::kPathBox); },
             spaced ? L"\"" + setup.self + L"\"" : setup.self,
             "the path chosen in the file dialog");
    add.Type(addwin::kPathBox, path);
    add.Click(addwin::kAddButton);
    WaitFor(
        [&] { return add.Text(addwin::kPhraseBox).empty() && add.Text(addwin::kPathBox).empty(); },
        "both boxes emptied by a successful add");
    CheckNoMessageBox(program);
    Check(IsWindowVisible(add.window()), "the add window stays open");
    add.Click(addwin::kBackButton);
    WaitClosed(add.window(), "the add window to close");
    WaitFor([&] { return IsWindowEnabled(main.window()) != FALSE; }, "the main window enabled");
    main.ChooseMenuItem(kMenuExit);
    CheckNumber(program.WaitExit(), 0, "the exit code after 退出");
  }

  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  CheckNoMessageBox(program);
  main.ChooseMenuItem(kMenuEditCommands);
  DesignedView edit = WaitDesignedWindow(program, kEditCommandsWindow);
  const Rows rows = ReadListRows(program.process(), edit.Control(editwin::kList), 3);
  Check(rows == Rows{{L"1", phrase, path}},
        "the stored command listed after a restart (" + std::to_string(rows.size()) + " rows)");
  edit.Click(editwin::kBackButton);
  WaitClosed(edit.window(), "the edit window to close");

  StartRecognitionByClick(main);
  InjectRecognizedText(main.window(), Utf8(phrase));
  WaitFor([&] { return std::filesystem::exists(marker); }, "the stored program to run");
  WaitText([&] { return main.Text(kCommandLabel); }, phrase, "the command label after it ran");
}

// A stored program that is not there: the label says so (and the voice, which
// is silent here), and no message box stops the hands-free user.
void ProgramNotStarted(const Setup& setup) {
  const std::vector<CommandRecord> records{
      {1, "打开旧程序", "C:\\Program Files\\zez gone\\old tool.exe --x"}};
  ProgramFolder folder(setup.dist, records);
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  StartRecognitionByClick(main);
  InjectRecognizedText(main.window(), "打开旧程序");
  WaitText([&] { return main.Text(kCommandLabel); }, L"找不到该程序",
           "the label after a stored program that is not there");
  CheckNoMessageBox(program);
  Check(program.Running() && Answers(main.window()), "the program goes on");
  ExitByClose(program, main);
}

void DeleteRenumbers(const Setup& setup) {
  const std::vector<CommandRecord> records{
      {1, "甲命令", "a.exe"}, {2, "乙命令", "b.exe --x"}, {3, "丙命令", "c.exe"}};
  ProgramFolder folder(setup.dist, records);
  const Rows before{
      {L"1", L"甲命令", L"a.exe"}, {L"2", L"乙命令", L"b.exe --x"}, {L"3", L"丙命令", L"c.exe"}};
  const Rows after{{L"1", L"甲命令", L"a.exe"}, {L"2", L"丙命令", L"c.exe"}};
  {
    RunningProgram program(folder);
    DesignedView main = WaitMain(program);
    main.ChooseMenuItem(kMenuEditCommands);
    DesignedView edit = WaitDesignedWindow(program, kEditCommandsWindow);
    CheckOuterSize(edit, kEditCommandsWindow);
    const HWND list = edit.Control(editwin::kList);
    Check(ReadListRows(program.process(), list, 3) == before, "the three stored commands listed");

    SelectListRow(program.process(), list, 1);
    edit.Click(editwin::kDeleteButton);
    MessageBoxView box = WaitMessageBox(program.pid(), "the delete question");
    CheckText(box.caption, L"提醒！", "the delete question's caption");
    CheckText(box.text, L"您将删除:乙命令 的语音命令吗？", "the delete question");
    Answer(box, IDNO);
    Check(ReadListRows(program.process(), list, 3) == before, "nothing deleted after No");

    edit.Click(editwin::kDeleteButton);
    box = WaitMessageBox(program.pid(), "the delete question again");
    Answer(box, IDYES);
    WaitFor([&] { return ReadListRows(program.process(), list, 3) == after; },
            "the list renumbered after the deletion");
    CheckModal(main, edit);
    ExitByClose(program, main);
  }
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  main.ChooseMenuItem(kMenuEditCommands);
  DesignedView edit = WaitDesignedWindow(program, kEditCommandsWindow);
  Check(ReadListRows(program.process(), edit.Control(editwin::kList), 3) == after,
        "the deletion kept after a restart");
}

void TrayMinimizeAndRestore(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  const int height = main.OuterHeight();
  const int iconsBefore = TrayIconCount();
  for (int round = 0; round < 2; ++round) {
    Check(PostMessageW(main.window(), WM_SYSCOMMAND, SC_MINIMIZE, 0) != FALSE, "minimizing");
    WaitFor([&] { return !IsWindowVisible(main.window()); }, "the window to leave the screen");
    Check(program.Running() && Answers(main.window()), "the program running in the tray");
    // The icon stays after a restore; minimizing again replaces it.
    WaitFor([&] { return TrayIconCount() == iconsBefore + 1; }, "one tray icon of the program");
    // The shell's message for a double click on the icon.
    Check(PostMessageW(main.window(), win::kTrayMessage, 1, WM_LBUTTONDBLCLK) != FALSE,
          "the tray gesture");
    WaitFor([&] { return IsWindowVisible(main.window()) && !IsIconic(main.window()); },
            "the window back on screen");
    CheckNumber(main.OuterHeight(), height, "the height after the restore");
  }
  CheckNumber(TrayIconCount(), iconsBefore + 1, "tray icons after two minimizations");
  ExitByClose(program, main);
}

// Opens the tray icon's menu as the shell would on a right click, and picks
// an item with the keyboard: `key` moves to it from no selection.
void ChooseTrayMenuItem(const RunningProgram& program, const DesignedView& main, WPARAM key) {
  // Which message means the menu gesture depends on the icon's version; the
  // other one is ignored.
  Check(PostMessageW(main.window(), win::kTrayMessage, 1, WM_RBUTTONUP) != FALSE &&
            PostMessageW(main.window(), win::kTrayMessage, 1, WM_CONTEXTMENU) != FALSE,
        "the tray menu gesture");
  HWND menu = WaitTopWindow(program.pid(), L"#32768", {}, "the tray menu");
  Check(PostMessageW(menu, WM_KEYDOWN, key, 0) != FALSE &&
            PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0) != FALSE,
        "keys for the tray menu");
  WaitFor([&] { return !IsWindowVisible(menu); }, "the tray menu to close");
}

void TrayMenu(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  Check(PostMessageW(main.window(), WM_SYSCOMMAND, SC_MINIMIZE, 0) != FALSE, "minimizing");
  WaitFor([&] { return !IsWindowVisible(main.window()); }, "the window to leave the screen");
  ChooseTrayMenuItem(program, main, VK_DOWN);  // the first item, 开始语音
  WaitFor([&] { return main.Enabled(kStopButton); }, "recognition started from the tray menu");
  Check(!IsWindowVisible(main.window()), "the window still in the tray");
  ChooseTrayMenuItem(program, main, VK_UP);  // the last item, 退出
  CheckNumber(program.WaitExit(), 0, "the exit code after 退出 on the tray menu");
}

void HelpAndAbout(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  const std::wstring instructions = Utf16(BuildInstructionText());
  Check(instructions.starts_with(L"【软件名称】：zezivavuzaD1.0"), "the instructions' first line");
  for (int opening = 0; opening < 2; ++opening) {
    main.ChooseMenuItem(kMenuHelp);
    DesignedView help = WaitDesignedWindow(program, kHelpWindow);
    CheckOuterSize(help, kHelpWindow);
    CheckText(help.Text("编辑框1"), instructions, "the whole instruction text");
    CheckText(help.Text("标签1"), L"微软语音引擎包网址：", "the address label");
    Check(help.Text("编辑框2").ends_with(L"/speech/download/sdk51/"), "the download address");
    CheckModal(main, help);
  }
  main.ChooseMenuItem(kMenuAbout);
  DesignedView about = WaitDesignedWindow(program, kAboutWindow);
  CheckOuterSize(about, kAboutWindow);
  CheckText(about.Text("标签1"), L"zezivavuzaD1.0", "the about title");
  Check(about.Text("标签2").starts_with(L"【软件制作】："), "the about credit line");
  const std::wstring contact = about.Text("标签3");
  Check(contact.find(L"联系电话：") != std::wstring::npos &&
            contact.find(L"电子信箱：") != std::wstring::npos,
        "the about contact lines");
  CheckModal(main, about);
  ExitByClose(program, main);
}

void SleepAndWake(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  StartRecognitionByClick(main);

  InjectRecognizedText(main.window(), "语音休眠");
  WaitText([&] { return main.Text(kStateLabel); }, L"休眠", "the state label asleep");
  CheckText(main.Text(kCommandLabel), L"语音休眠", "the command label after 语音休眠");
  Check(main.Enabled(kStopButton) && !main.Enabled(kStartButton),
        "the controls of a running recognizer while asleep");

  // Asleep, a program phrase starts nothing and a mode phrase switches
  // nothing. The menu command is queued behind the texts, so once its window
  // is up they have been handled, and a program started for them would be in
  // the job by then.
  const DWORD processes = program.ProcessesEverStarted();
  InjectRecognizedText(main.window(), "记事本");
  InjectRecognizedText(main.window(), "语音输入");
  main.ChooseMenuItem(kMenuAbout);
  CheckModal(main, WaitDesignedWindow(program, kAboutWindow));
  CheckNumber(program.ProcessesEverStarted(), processes, "programs started while asleep");
  CheckText(main.Text(kCommandLabel), L"语音休眠", "the command label while asleep");
  CheckText(main.Text(kStateLabel), L"休眠", "still asleep");
  Check(main.Checked(kCommandRadio) && !main.Shown(kDictationBox), "still in command mode");
  CheckNoMessageBox(program);

  InjectRecognizedText(main.window(), "语音唤醒");
  WaitText([&] { return main.Text(kStateLabel); }, L"开", "the state label after 语音唤醒");
  CheckText(main.Text(kCommandLabel), L"语音唤醒", "the command label after 语音唤醒");
  OpenNotepadByVoice(program, main);
  ExitByClose(program, main);
}

// The pointer grid's window, shown or not; none before it is first shown.
HWND GridWindow(const RunningProgram& program) {
  const std::vector<HWND> windows = TopWindows(program.pid(), win::kPointerGridClassName);
  return windows.empty() ? nullptr : windows.front();
}

bool GridShown(const RunningProgram& program) {
  const HWND grid = GridWindow(program);
  return grid != nullptr && IsWindowVisible(grid);
}

POINT Cursor() {
  POINT at{};
  GetCursorPos(&at);
  return at;
}

// Says `phrase` and waits until the command label shows that it was done.
void Say(const DesignedView& main, std::string_view phrase) {
  InjectRecognizedText(main.window(), phrase);
  WaitText([&] { return main.Text(kCommandLabel); }, Utf16(phrase),
           "the command label after " + std::string(phrase));
}

// Waits until the pointer is within `tolerance` pixels of (x, y), which need
// not be whole: the middle of a cell of an odd width lies between pixels.
void WaitPointerNear(double x, double y, double tolerance, std::string_view what) {
  POINT last{};
  try {
    WaitFor(
        [&] {
          last = Cursor();
          return std::abs(last.x - x) <= tolerance && std::abs(last.y - y) <= tolerance;
        },
        what);
  } catch (const Failure&) {
    throw Failure(std::string(what) + ": the pointer is at " + std::to_string(last.x) + "," +
                  std::to_string(last.y) + ", expected near " + std::to_string(x) + "," +
                  std::to_string(y));
  }
}

void PointerGrid(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  StartRecognitionByClick(main);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  SetCursorPos(5, 5);

  Say(main, "鼠标网格");
  WaitFor([&] { return GridShown(program); }, "the grid to be shown");
  const HWND grid = GridWindow(program);
  RECT area{};
  GetWindowRect(grid, &area);
  Check(area.left == 0 && area.top == 0 && area.right == width && area.bottom == height,
        "the grid over the whole screen");
  constexpr LONG_PTR kGridStyle =
      WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
  Check((GetWindowLongPtrW(grid, GWL_EXSTYLE) & kGridStyle) == kGridStyle,
        "the grid topmost, click-through, layered, never active and off the taskbar");
  Check(GetForegroundWindow() != grid, "the grid not taking the focus");

  // The middle cell, then the top left ninth of it.
  Say(main, "五");
  WaitPointerNear(width / 2.0, height / 2.0, 1, "the pointer at the screen's centre after 五");
  WaitFor(
      [&] {
        GetWindowRect(grid, &area);
        return std::abs(area.left - width / 3.0) <= 1 &&
               std::abs(area.right - width * 2 / 3.0) <= 1 &&
               std::abs(area.top - height / 3.0) <= 1 &&
               std::abs(area.bottom - height * 2 / 3.0) <= 1;
      },
      "the grid in the middle cell after 五");
  Say(main, "一");
  WaitPointerNear(width / 3.0 + width / 18.0, height / 3.0 + height / 18.0, 1.5,
                  "the pointer at the centre of the top left ninth of the middle cell after 一");
  Check(GridShown(program), "the grid still shown, in the smaller cell");

  Say(main, "取消");
  WaitFor([&] { return !GridShown(program); }, "the grid to close after 取消");

  // A button right where the pointer is, under the grid: the press and the
  // release go through the grid to it.
  const POINT at = Cursor();
  TargetWindow target({at.x - 40, at.y - 20, at.x + 40, at.y + 20});
  Say(main, "鼠标网格");
  WaitFor([&] { return GridShown(program); }, "the grid to be shown again");
  Say(main, "按住左键");
  Check(GridShown(program), "the grid still shown with the button held");
  Say(main, "松开左键");
  WaitFor([&] { return target.clicks() == 1; }, "the button under the grid to be clicked");
  Check(!GridShown(program), "the grid closed after 松开左键");

  Say(main, "鼠标网格");
  WaitFor([&] { return GridShown(program); }, "the grid to be shown for 左键");
  Say(main, "左键");
  WaitFor([&] { return target.clicks() == 2; }, "the button clicked by 左键");
  Check(!GridShown(program), "the grid closed after 左键");
  CheckNoMessageBox(program);
  ExitByClose(program, main);
}

void SettingsSurviveARestart(const Setup& setup) {
  NoRunEntry noRunEntry;
  ProgramFolder folder(setup.dist, NoRecords());
  const std::wstring exe = folder.File(L"zezivavuzaD.exe");
  const std::wstring settingsFile = folder.File(L"data\\settings.ini");
  {
    RunningProgram program(folder);
    DesignedView main = WaitMain(program);
    CheckNoMessageBox(program);
    DesignedView settings = OpenSettings(program, main);
    CheckOuterSize(settings, kSettingsWindow);
    Check(!settings.Checked(settingswin::kListenAtStartBox) &&
              !settings.Checked(settingswin::kRunAtLogonBox),
          "both boxes unticked the first time");
    Check(!IsWindowEnabled(main.window()), "the main window disabled under the settings window");
    SaveSettings(settings, true, true);
    const std::optional<std::wstring> entry = RunEntry();
    Check(entry && lstrcmpiW(entry->c_str(), (L"\"" + exe + L"\"").c_str()) == 0,
          "the run entry holds the quoted program path, not \"" + Utf8(entry.value_or(L"")) + "\"");
    Check(ReadFile(settingsFile).find("listen_at_start=1") != std::string::npos,
          "the settings file says to listen at start-up");
    ExitByClose(program, main);
  }
  {
    // Listening from the start; the window shows what was kept.
    RunningProgram program(folder);
    DesignedView main = WaitMain(program);
    CheckNoMessageBox(program);
    WaitText([&] { return main.Text(kStateLabel); }, L"开", "listening at start-up");
    Check(main.Enabled(kStopButton) && main.Checked(kCommandRadio), "the running controls");
    DesignedView settings = OpenSettings(program, main);
    Check(settings.Checked(settingswin::kListenAtStartBox) &&
              settings.Checked(settingswin::kRunAtLogonBox),
          "both boxes ticked after a restart");
    SaveSettings(settings, false, false);
    Check(!RunEntry(), "no run entry once unticked");
    ExitByClose(program, main);
  }
  {
    RunningProgram program(folder);
    DesignedView main = WaitMain(program);
    CheckNoMessageBox(program);
    CheckStoppedControls(main, false);
    ExitByClose(program, main);
  }

  // A damaged file is reported, the defaults hold, and the file is left as
  // it was.
  const std::string damaged = "version=1\r\nlisten_at_start=maybe\r\n";
  if (FILE* out = _wfopen(settingsFile.c_str(), L"wb")) {
    std::fputs(damaged.c_str(), out);
    std::fclose(out);
  }
  RunningProgram program(folder);
  const MessageBoxView box = WaitMessageBox(program.pid(), "the damaged-settings message");
  CheckText(box.caption, L"设置", "the damaged-settings message caption");
  Check(box.text.starts_with(L"设置文件（data\\settings.ini）已损坏"),
        "the damaged-settings message, not \"" + Utf8(box.text) + "\"");
  Answer(box, IDOK);
  DesignedView main = WaitMain(program);
  CheckStoppedControls(main, false);
  ExitByClose(program, main);
  CheckText(Utf16(ReadFile(settingsFile)), Utf16(damaged), "the damaged file left as it was");
}

// The release program (no test hook) under Wine, which has no speech
// recognizer: 开始语音, from the button and from the menu, says what is
// missing and how to get it, and the program stays stopped.
void ReleaseStartWithoutRecognizer(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  const std::wstring expected = Utf16(ListenFailureMessage({ListenFailure::NoChineseRecognizer}));
  const std::function<void()> starts[] = {[&] { main.Click(kStartButton); },
                                          [&] { main.ChooseMenuItem(kMenuStart); }};
  for (const auto& start : starts) {
    start();
    const MessageBoxView box = WaitMessageBox(program.pid(), "the no-recognizer message");
    CheckText(box.caption, Utf16(kListenFailureCaption), "the no-recognizer message caption");
    CheckText(box.text, expected, "the no-recognizer message");
    Answer(box, IDOK);
    WaitClosed(box.window, "the no-recognizer message to close");
    CheckStoppedControls(main, false);
    CheckNoMessageBox(program);
  }
  ExitByClose(program, main);
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  bool written = false;
  if (FILE* out = _wfopen(path.c_str(), L"wb")) {
    written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    written = std::fclose(out) == 0 && written;
  }
  Check(written, "writing " + Utf8(path));
}

// A damaged store is reported at start-up; an add then says that the command
// was not saved, in which file and why, keeps what was typed and leaves the
// file as it was.
void AddToADamagedStore(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  const std::wstring storeFile = folder.File(L"data\\yysb.dat");
  const std::string damaged = "ZEZSTORE, but not one any more";
  WriteBytes(storeFile, damaged);
  RunningProgram program(folder);
  MessageBoxView box = WaitMessageBox(program.pid(), "the damaged-store message");
  CheckText(box.text, std::wstring(kStoreMissing), "the start-up message");
  Answer(box, IDOK);
  DesignedView main = WaitMain(program);
  main.ChooseMenuItem(kMenuAddCommand);
  DesignedView add = WaitDesignedWindow(program, kAddCommandWindow);
  TypeAndAdd(add, L"打开记事本", L"notepad.exe");

  box = WaitMessageBox(program.pid(), "the not-saved message");
  const MessageRequest expected =
      StoreFailureMessage(StoreChange::Add, StoreResult::Damaged, Utf8(storeFile));
  CheckText(box.caption, Utf16(*expected.caption), "the not-saved message's caption");
  CheckText(box.text, Utf16(expected.text), "the not-saved message");
  Answer(box, IDOK);
  CheckText(add.Text(addwin::kPhraseBox), L"打开记事本", "the phrase kept after the refusal");
  CheckText(add.Text(addwin::kPathBox), L"notepad.exe", "the path kept after the refusal");
  Check(IsWindowVisible(add.window()), "the add window still open");
  add.Click(addwin::kBackButton);
  WaitClosed(add.window(), "the add window to close");
  Check(ListedCommands(program, main).empty(), "nothing listed from a damaged store");
  ExitByClose(program, main);
  CheckText(Utf16(ReadFile(storeFile)), Utf16(damaged), "the damaged store left as it was");
}

// Without a store file (nor its folder) the start-up says so; the first add
// makes the store, and the next start lists the command without a word.
void AddWithoutAStore(const Setup& setup) {
  ProgramFolder folder(setup.dist, std::nullopt);
  {
    RunningProgram program(folder);
    const MessageBoxView box = WaitMessageBox(program.pid(), "the missing-store message");
    CheckText(box.text, std::wstring(kStoreMissing), "the start-up message");
    Answer(box, IDOK);
    DesignedView main = WaitMain(program);
    main.ChooseMenuItem(kMenuAddCommand);
    DesignedView add = WaitDesignedWindow(program, kAddCommandWindow);
    TypeAndAdd(add, L"第一条命令", L"calc.exe");
    WaitFor(
        [&] { return add.Text(addwin::kPhraseBox).empty() && add.Text(addwin::kPathBox).empty(); },
        "both boxes emptied by the first add");
    CheckNoMessageBox(program);
    add.Click(addwin::kBackButton);
    WaitClosed(add.window(), "the add window to close");
    ExitByClose(program, main);
  }
  Check(std::filesystem::exists(folder.File(L"data\\yysb.dat")), "a store file made");
  RunningProgram program(folder);
  DesignedView main = WaitMain(program);
  CheckNoMessageBox(program);
  const Rows rows = ListedCommands(program, main);
  Check(rows == Rows{{L"1", L"第一条命令", L"calc.exe"}},
        "the first command listed after a restart (" + std::to_string(rows.size()) + " rows)");
  ExitByClose(program, main);
}

// A store file of 1.2 GB (sparse: the size is set, nothing written) is taken
// for a damaged one without being read: the message, then the main window,
// and the file as it was.
void OversizedStore(const Setup& setup) {
  ProgramFolder folder(setup.dist, NoRecords());
  const std::wstring storeFile = folder.File(L"data\\yysb.dat");
  const std::string head = "ZEZSTORE";
  WriteBytes(storeFile, head);
  constexpr LONGLONG kSize = LONGLONG{1200} << 20;
  {
    win::UniqueFile file(CreateFileW(storeFile.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER end{};
    end.QuadPart = kSize;
    Check(
        file && SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.get()),
        "growing the store file to 1.2 GB");
  }
  RunningProgram program(folder);
  const MessageBoxView box = WaitMessageBox(program.pid(), "the damaged-store message");
  CheckText(box.text, std::wstring(kStoreMissing), "the start-up message");
  Answer(box, IDOK);
  DesignedView main = WaitMain(program);
  CheckNoMessageBox(program);
  CheckStoppedControls(main, false);
  ExitByClose(program, main);
  CheckNumber(static_cast<long long>(std::filesystem::file_size(storeFile)), kSize,
              "the store file's size afterwards");
  CheckText(Utf16(ReadFile(storeFile, head.size())), Utf16(head),
            "the store file's start afterwards");
}

// Scenarios of the test build; ReleaseScenario rows run the release program.
using ReleaseScenario = Scenario;

constexpr std::array kScenarios{
    Scenario{"startup-with-store", StartupWithStore},
    Scenario{"startup-without-store", StartupWithoutStore},
    Scenario{"second-instance", SecondInstance},
    Scenario{"two-starts-at-once", TwoStartsAtOnce},
    Scenario{"recognition-controls", RecognitionControls},
    Scenario{"keys-into-notepad", KeysIntoNotepad},
    Scenario{"dictation-into-notepad", DictationIntoNotepad},
    Scenario{"add-command-and-restart", AddCommandAndRestart},
    Scenario{"delete-renumbers", DeleteRenumbers},
    Scenario{"program-not-started", ProgramNotStarted},
    Scenario{"tray-minimize-and-restore", TrayMinimizeAndRestore},
    Scenario{"tray-menu", TrayMenu},
    Scenario{"help-and-about", HelpAndAbout},
    Scenario{"sleep-and-wake", SleepAndWake},
    Scenario{"pointer-grid", PointerGrid},
    Scenario{"settings-survive-a-restart", SettingsSurviveARestart},
    Scenario{"add-to-a-damaged-store", AddToADamagedStore},
    Scenario{"add-without-a-store", AddWithoutAStore},
    Scenario{"oversized-store", OversizedStore},
    ReleaseScenario{"release-start-without-recognizer", ReleaseStartWithoutRecognizer},
};

}  // namespace

std::span<const Scenario> Scenarios() { return kScenarios; }

}  // namespace zez::e2e
