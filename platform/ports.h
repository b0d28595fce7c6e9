// The ports: every effect the portable core has on the world goes through one
// of these small interfaces. The Windows runtime implements them with Win32;
// tests use the recording fake in platform/fake.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store_access.h"

namespace zez {

// All texts of the core are UTF-8 and are compared exactly, byte for byte.
using Text = std::string;

struct WindowDesign;

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle of the screen in pixels: left and top inside, right and bottom
// just outside, as Windows counts them.
struct ScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Mouse click kinds, numbered as the key/mouse phrase table stores them.
enum class ClickKind : int32_t { LeftSingle = 0, LeftDouble = 1, RightSingle = 2 };

struct LocalDateTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
  int weekday = 7;  // 1 Sunday .. 7 Saturday
};

// A recorded voice clip carried in the program's constant data.
struct WaveClip {
  int number = 0;  // 1..14, the order in which the program stores them
  std::span<const uint8_t> wav;
};

// Virtual-key codes as Windows numbers them; a chord is one to three codes,
// modifier first.
using KeyCode = uint32_t;

// Why listening could not begin.
enum class ListenFailure {
  NoChineseRecognizer,  // no Chinese (language 804) recognizer installed
  NoAudioInput,         // no microphone, or desktop programs may not use it
  EngineRefused,        // the engine is there but would not start
};

struct ListenOutcome {
  std::optional<ListenFailure> failure;  // nothing: listening has begun
  int32_t errorCode = 0;                 // the engine's own code, for the record

  bool listening() const { return !failure; }
};

// How sure the recognizer is of what it heard.
enum class Confidence { Ordinary, High };

class Recognizer {
 public:
  virtual ~Recognizer() = default;
  // Begins listening and says whether it did.
  virtual ListenOutcome Start() = 0;
  virtual void SetPhraseList(std::span<const Text> phrases) = 0;
  virtual void Stop() = 0;
  virtual void OpenTraining() = 0;
};

class Voice {
 public:
  virtual ~Voice() = default;
  virtual void Create() = 0;
  virtual void Initialise() = 0;
  virtual void SetVolume(int volume) = 0;
  // Starts speaking and returns without waiting for the end.
  virtual void SpeakText(std::string_view text) = 0;
  virtual void Destroy() = 0;
};

enum class ShutdownKind { PowerOff, Restart, LogOff };

enum class RunOutcome {
  Started,
  NotFound,  // no such program
  Refused,   // no right to start it, or the user declined to elevate it
  Failed,    // anything else
};

class SystemServices {
 public:
  virtual ~SystemServices() = default;
  // Starts the command line as a new process and returns at once.
  virtual RunOutcome RunCommandLine(std::string_view commandLine) = 0;
  // False when the system refuses (no right, or a policy forbids it).
  virtual bool ShutDownSystem(ShutdownKind kind) = 0;
  virtual void OpenCdTray() = 0;
  virtual void CloseCdTray() = 0;
};

// Whether keys or clicks went out. Windows silently drops input meant for a
// program running with higher rights than ours, so such input is not sent.
// Refused: the system would not take it (another desktop in front, such as
// the lock screen or an elevation prompt).
enum class InputOutcome { Sent, BlockedByHigherRights, Refused };

class InputDevices {
 public:
  virtual ~InputDevices() = default;
  // Keys go down in order and are all released before the call returns.
  virtual InputOutcome PressKeys(std::span<const KeyCode> chord) = 0;
  virtual Point ReadPointerPosition() = 0;
  virtual InputOutcome ClickMouse(int32_t x, int32_t y, ClickKind kind) = 0;
  // Moves the pointer without pressing anything; a held button drags.
  virtual InputOutcome MovePointer(Point to) = 0;
  // The left button goes down, or up, where the pointer is.
  virtual InputOutcome PressLeftButton() = 0;
  virtual InputOutcome ReleaseLeftButton() = 0;
  // Turns the wheel by whole notches where the pointer is: positive away from
  // the user (the page goes up), negative towards.
  virtual InputOutcome TurnWheel(int32_t notches) = 0;
  // Done when it returns, so that a paste chord can follow at once; it may
  // first wait a moment for the last text it put there to be pasted. False
  // when the text is not on the clipboard: it then holds what it held when
  // the clipboard could not be opened, or nothing when the text could not be
  // put there after emptying it; either way nothing may be pasted.
  virtual bool SetClipboardText(std::string_view text) = 0;
};

// The grid over the screen that guides the pointer: a window above every
// other that clicks pass through, showing the area split into nine numbered
// cells.
class PointerGrid {
 public:
  virtual ~PointerGrid() = default;
  // The whole monitor the point lies on, or the nearest one.
  virtual ScreenRect MonitorArea(Point point) = 0;
  // Shows the grid over the area, or moves it there if shown; false when it
  // could not be shown.
  virtual bool ShowGrid(const ScreenRect& area) = 0;
  virtual void HideGrid() = 0;
};

// What can be done to the window the user works in.
enum class WindowArrangement { Maximize, Minimize, Restore };

enum class ArrangeOutcome {
  Done,
  NoWindow,    // nothing in front but the desktop or the taskbar
  NotAllowed,  // the window cannot be maximized or minimized (it has no such button)
};

class ForegroundWindow {
 public:
  virtual ~ForegroundWindow() = default;
  // Asks the window in front to maximize, minimize or restore itself; does
  // not wait for a window that hangs.
  virtual ArrangeOutcome ArrangeForegroundWindow(WindowArrangement arrangement) = 0;
};

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts the clip and returns without waiting for it to end.
  virtual void PlayWaveClip(const WaveClip& clip) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() = 0;
  virtual void Pause(int milliseconds) = 0;
  // The platform's general conversion of the date part to text.
  virtual Text DateToText(const LocalDateTime& date) = 0;
};

// How a wait for the instance mutex ended: owned (also when its last owner
// ended without releasing it), still held by someone else after the time
// given, or the wait itself failed.
enum class MutexWait { Owned, TimedOut, Failed };

class InstanceMutex {
 public:
  using Handle = uintptr_t;
  virtual ~InstanceMutex() = default;
  virtual Handle Create(std::string_view name, bool initialOwner) = 0;
  virtual MutexWait Wait(Handle handle, uint32_t milliseconds) = 0;
  virtual void Release(Handle handle) = 0;
  virtual void Close(Handle handle) = 0;
};

class Skin {
 public:
  virtual ~Skin() = default;
  virtual void LoadSkin(std::string_view skinFile) = 0;
};

// The surface the clock draws on. Colours are 0x00BBGGRR.
class DrawingBoard {
 public:
  virtual ~DrawingBoard() = default;
  virtual void SetColour(uint32_t outlineAndFill) = 0;
  virtual void Clear() = 0;
  virtual void FillPolygon(std::span<const Point> vertices) = 0;
  virtual void FillRectangle(Point from, Point to) = 0;
};

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Information, Error };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MenuItemState {
  Text caption;
  bool enabled = true;
};

// One live window built from a WindowDesign. Controls and menu items are
// addressed by their design names; menu items by their captions.
class Window {
 public:
  virtual ~Window() = default;

  virtual Text GetText(std::string_view control) const = 0;
  virtual void SetText(std::string_view control, std::string_view text) = 0;
  virtual void AppendText(std::string_view control, std::string_view text) = 0;
  virtual bool IsChecked(std::string_view control) const = 0;
  virtual void SetChecked(std::string_view control, bool checked) = 0;
  virtual bool IsEnabled(std::string_view control) const = 0;
  virtual void SetEnabled(std::string_view control, bool enabled) = 0;
  virtual bool IsVisible(std::string_view control) const = 0;
  virtual void SetVisible(std::string_view control, bool visible) = 0;

  virtual bool IsMenuItemEnabled(std::string_view item) const = 0;
  virtual void SetMenuItemEnabled(std::string_view item, bool enabled) = 0;

  // List controls (report-style list with columns).
  virtual void ClearRows(std::string_view list) = 0;
  virtual void AddRow(std::string_view list, std::span<const Text> cells) = 0;
  virtual std::optional<int> SelectedRow(std::string_view list) const = 0;
  virtual Text CellText(std::string_view list, int row, int column) const = 0;

  virtual DrawingBoard& Board(std::string_view control) = 0;

  // The window itself.
  virtual int OuterHeight() const = 0;
  virtual void SetOuterHeight(int height) = 0;
  virtual bool IsMinimized() const = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual void SetTrayIcon(std::string_view tip) = 0;
  // Pops up a menu at the tray icon; returns the caption chosen, if any.
  virtual std::optional<Text> PopUpTrayMenu(std::span<const MenuItemState> items) = 0;
  // Closes and destroys the window; for the main window this ends the
  // message loop (and, during creation, the window is never shown).
  virtual void Close() = 0;
};

// What the user did with the tray icon: ask for the window back, or for its
// menu.
enum class TrayGesture { Restore, PopUpMenu };

// The handlers bound to a window's notifications. Defaults do nothing, except
// that a close request closes the window.
class WindowLogic {
 public:
  virtual ~WindowLogic() = default;
  virtual void OnCreated(Window&) {}
  virtual void OnClick(Window&, std::string_view /*control*/) {}
  virtual void OnMenuItem(Window&, std::string_view /*item*/) {}
  virtual void OnTimer(Window&, std::string_view /*timer*/) {}
  virtual void OnCloseRequested(Window& window) { window.Close(); }
  virtual void OnSizeChanged(Window&) {}
  virtual void OnTrayGesture(Window&, TrayGesture) {}
  virtual void OnRecognized(Window&, std::string_view /*text*/, Confidence) {}
};

struct MessageRequest {
  Text text;
  std::optional<Text> caption;  // none: the platform's default caption
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
};

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;
  // File-open dialog; the chosen file's full path, or nothing on cancel.
  virtual std::optional<Text> ChooseFile(std::string_view filter) = 0;
  // Creates the window afresh, runs it modally until it closes, destroys it.
  virtual void RunModal(const WindowDesign& design, WindowLogic& logic) = 0;
  // Creates the main window, shows it once OnCreated returns (unless it was
  // closed there) and processes events until it closes.
  virtual void RunMainWindow(const WindowDesign& design, WindowLogic& logic) = 0;
  // The folder of the running executable, without a trailing separator.
  virtual Text ProgramDirectory() = 0;
};

// The user's entry that starts this program when they log on to Windows.
class StartupEntry {
 public:
  virtual ~StartupEntry() = default;
  // Whether the entry is there and starts this very program; nothing when
  // it cannot be read.
  virtual std::optional<bool> IsRegistered() = 0;
  // Each is true once the entry is as asked (also when it already was).
  virtual bool Register() = 0;
  virtual bool Unregister() = 0;
};

// Everything the core may touch, handed to it by the runtime.
struct Platform {
  Desktop& desktop;
  Recognizer& recognizer;
  Voice& voice;
  SystemServices& system;
  InputDevices& input;
  SoundPlayer& sound;
  Clock& clock;
  InstanceMutex& mutex;
  Skin& skin;
  // The command store's file and its seal (platform/store_access.h).
  StoreFiles& storeFiles;
  StoreSealing& sealing;
  StartupEntry& startupEntry;
  PointerGrid& grid;
  ForegroundWindow& foreground;
};

}  // namespace zez
