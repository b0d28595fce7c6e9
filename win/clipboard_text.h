// Putting a dictated text on the clipboard: waiting a moment for another
// program that holds it, keeping the text out of the clipboard history and
// the cloud clipboard, and never letting a paste read the text after its own.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "win/common/handles.h"

namespace zez::win {

// The system calls the clipboard write makes, so that tests can play a
// clipboard that another program holds, or a paste.
class ClipboardCalls {
 public:
  virtual ~ClipboardCalls() = default;
  virtual bool Open(HWND owner) = 0;
  virtual bool Empty() = 0;
  // SetClipboardData: on success the clipboard owns `data`. Null data
  // promises the format, to be handed over when a program asks for it.
  virtual bool Put(UINT format, HGLOBAL data) = 0;
  virtual void Close() = 0;
  // The registered format that asks clipboard history and the cloud
  // clipboard to leave the content alone; 0 when it cannot be registered.
  virtual UINT ExclusionFormat() = 0;
  virtual void Pause(DWORD milliseconds) = 0;
  // Handles the messages other threads send to this one (a program asking
  // for the promised text) for up to `milliseconds`, returning as soon as
  // one was handled.
  virtual void HandleSentMessages(DWORD milliseconds) = 0;
  virtual ULONGLONG Now() = 0;
};

// How long a clipboard held by another program is waited for, and how often
// it is tried meanwhile.
constexpr DWORD kClipboardWaitMilliseconds = 1000;
constexpr DWORD kClipboardRetryMilliseconds = 20;
// How long after a text went on the clipboard the next one waits for it to
// be pasted.
constexpr DWORD kPasteWaitMilliseconds = 1000;

// The clipboard as dictation uses it. A text is promised to the clipboard
// (delayed rendering) by a window of its own and handed over when a program
// pastes it, so that it is known when the paste has read it. Ctrl+V is
// handled by the target when it gets to it: a new text first waits, up to
// kPasteWaitMilliseconds after the last one went on, until that one has been
// taken, or the paste would read the new text instead.
class DictationClipboard {
 public:
  explicit DictationClipboard(ClipboardCalls& calls);
  DictationClipboard(const DictationClipboard&) = delete;
  DictationClipboard& operator=(const DictationClipboard&) = delete;
  // Hands over the text still promised, so that it stays on the clipboard.
  ~DictationClipboard();

  // True once the clipboard holds the text. False when it could not be opened
  // within the wait (it then holds what it held) or could not take the text.
  bool Write(std::wstring_view text);
  // Whether the last text written is still waiting for a program to ask for it.
  bool Promised() const { return promised_; }

  // What the owner window hears: a program asks for the text, the program is
  // leaving (everything promised is handed over), or the clipboard was emptied.
  void OnRenderFormat(UINT format);
  void OnRenderAllFormats(HWND owner);
  void OnDestroyClipboard();

 private:
  bool PutText();

  ClipboardCalls& calls_;
  std::wstring text_;
  bool promised_ = false;
  ULONGLONG promisedAt_ = 0;
  UniqueWindow owner_;
};

class Win32ClipboardCalls : public ClipboardCalls {
 public:
  bool Open(HWND owner) override;
  bool Empty() override;
  bool Put(UINT format, HGLOBAL data) override;
  void Close() override;
  UINT ExclusionFormat() override;
  void Pause(DWORD milliseconds) override;
  void HandleSentMessages(DWORD milliseconds) override;
  ULONGLONG Now() override;
};

}  // namespace zez::win
