// Putting a dictated text on the clipboard.
#include "win/clipboard_text.h"

#include <cstring>
#include <string>

#include "win/common/handles.h"
#include "win/common/window_object.h"

namespace zez::win {
namespace {

UniqueGlobal CopyToGlobal(const void* bytes, size_t size) {
  UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!memory) return memory;
  void* target = GlobalLock(memory.get());
  if (!target) return UniqueGlobal();
  std::memcpy(target, bytes, size);
  GlobalUnlock(memory.get());
  return memory;
}

// Closes the clipboard that Open opened, at the end of a scope.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(ClipboardCalls& calls) : calls_(calls) {}
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  ~OpenedClipboard() { calls_.Close(); }

 private:
  ClipboardCalls& calls_;
};

constexpr wchar_t kOwnerClass[] = L"zezivavuzaD.ClipboardOwner";

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* clipboard = WindowObject<DictationClipboard>(window, message, lParam)) {
    switch (message) {
      case WM_RENDERFORMAT:
        clipboard->OnRenderFormat(static_cast<UINT>(wParam));
        return 0;
      case WM_RENDERALLFORMATS:
        clipboard->OnRenderAllFormats(window);
        return 0;
      case WM_DESTROYCLIPBOARD:
        clipboard->OnDestroyClipboard();
        return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// A window that only the clipboard talks to (message-only, never shown).
HWND CreateOwnerWindow(DictationClipboard* clipboard) {
  const HINSTANCE module = GetModuleHandleW(nullptr);
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = OwnerProc;
  cls.hInstance = module;
  cls.lpszClassName = kOwnerClass;
  // Registered by the first clipboard of the process; later ones find it.
  RegisterClassExW(&cls);
  return CreateWindowExW(0, kOwnerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module,
                         clipboard);
}

}  // namespace

DictationClipboard::DictationClipboard(ClipboardCalls& calls) : calls_(calls) {}

DictationClipboard::~DictationClipboard() {
  // While the members still live: destroying the owner hands over what it
  // promised (WM_RENDERALLFORMATS).
  owner_.Reset();
}

bool DictationClipboard::Write(std::wstring_view text) {
  // The paste of the text before may not have read it yet.
  while (promised_) {
    const ULONGLONG waited = calls_.Now() - promisedAt_;
    if (waited >= kPasteWaitMilliseconds) break;
    calls_.HandleSentMessages(static_cast<DWORD>(kPasteWaitMilliseconds - waited));
  }

  // Everything is made ready before the clipboard is opened, so that it is
  // held only for the moment of writing.
  std::wstring next(text);
  const UINT exclusion = calls_.ExclusionFormat();
  const DWORD anything = 0;  // the format's presence is what counts
  UniqueGlobal exclusionMemory =
      exclusion ? CopyToGlobal(&anything, sizeof anything) : UniqueGlobal();

  // The owner window is made by the first text: many runs dictate nothing.
  if (!owner_) owner_.Reset(CreateOwnerWindow(this));
  // Another program (a clipboard manager, a remote desktop) may hold the
  // clipboard for a moment after each change.
  bool opened = calls_.Open(owner_.get());
  for (DWORD waited = 0; !opened && waited < kClipboardWaitMilliseconds;
       waited += kClipboardRetryMilliseconds) {
    calls_.Pause(kClipboardRetryMilliseconds);
    opened = calls_.Open(owner_.get());
  }
  if (!opened) return false;
  OpenedClipboard close(calls_);
  // Emptying it ends the promise of the text before, if it was still ours.
  if (!calls_.Empty()) return false;
  text_ = std::move(next);
  if (!calls_.Put(CF_UNICODETEXT, nullptr)) return false;
  promised_ = true;
  promisedAt_ = calls_.Now();
  // The text is there even if the mark cannot be added; it would then only
  // be kept in the history as any copied text is.
  if (exclusionMemory && calls_.Put(exclusion, exclusionMemory.get())) exclusionMemory.Release();
  return true;
}

bool DictationClipboard::PutText() {
  UniqueGlobal memory = CopyToGlobal(text_.c_str(), (text_.size() + 1) * sizeof(wchar_t));
  if (!memory || !calls_.Put(CF_UNICODETEXT, memory.get())) return false;
  memory.Release();  // the clipboard's now
  return true;
}

void DictationClipboard::OnRenderFormat(UINT format) {
  // The program that asks holds the clipboard open: the text goes straight on.
  if (format != CF_UNICODETEXT || !promised_) return;
  promised_ = false;
  PutText();
}

void DictationClipboard::OnRenderAllFormats(HWND owner) {
  if (!promised_) return;
  promised_ = false;
  if (!calls_.Open(owner)) return;
  OpenedClipboard close(calls_);
  // Another program may have taken the clipboard over meanwhile.
  if (GetClipboardOwner() == owner) PutText();
}

void DictationClipboard::OnDestroyClipboard() { promised_ = false; }

bool Win32ClipboardCalls::Open(HWND owner) { return OpenClipboard(owner) != FALSE; }

bool Win32ClipboardCalls::Empty() { return EmptyClipboard() != FALSE; }

bool Win32ClipboardCalls::Put(UINT format, HGLOBAL data) {
  SetLastError(ERROR_SUCCESS);
  // A promise (null data) may come back as null when it worked.
  return SetClipboardData(format, data) != nullptr ||
         (data == nullptr && GetLastError() == ERROR_SUCCESS);
}

void Win32ClipboardCalls::Close() { CloseClipboard(); }

UINT Win32ClipboardCalls::ExclusionFormat() {
  static const UINT format =
      RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
  return format;
}

void Win32ClipboardCalls::Pause(DWORD milliseconds) { Sleep(milliseconds); }

void Win32ClipboardCalls::HandleSentMessages(DWORD milliseconds) {
  // Only what other threads send is handled here (a paste asking for the
  // text); what is posted to the program's windows waits for its loop. The
  // wait ends at once when a sent message is already there.
  MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds, QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

ULONGLONG Win32ClipboardCalls::Now() { return GetTickCount64(); }

}  // namespace zez::win
