// The dictated text on the clipboard: a clipboard another program holds is
// waited for about a second, the text is marked to stay out of clipboard
// history, a failed write leaves nothing half done, and a new text waits
// until the paste of the one before has read it.
#include "win/clipboard_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "win/common/utf.h"
#include "win/input_devices.h"
#include "win/tests/test_support.h"

namespace zez::win {
namespace {

constexpr UINT kExclusion = 0xC123;

// Records the calls; Open fails `busyOpens` times before it succeeds. Its
// clock moves only while sent messages are waited for, 100 ms a wait at
// most; a paste asks for the promised text at the wait numbered
// `pasteAtWait` (counting from 1).
class FakeClipboard : public ClipboardCalls {
 public:
  int busyOpens = 0;
  bool emptyWorks = true;
  UINT failingFormat = 0;  // Put fails for this format
  UINT exclusion = kExclusion;
  int pasteAtWait = 0;
  DictationClipboard* pasted = nullptr;  // whom the paste asks
  std::vector<std::string> calls;
  DWORD paused = 0;
  ULONGLONG now = 5000;
  int waits = 0;
  std::vector<std::wstring> handedOver;  // texts a paste got, in order

  bool Open(HWND) override {
    calls.push_back("Open");
    if (busyOpens > 0) {
      --busyOpens;
      return false;
    }
    return true;
  }
  bool Empty() override {
    calls.push_back("Empty");
    return emptyWorks;
  }
  bool Put(UINT format, HGLOBAL data) override {
    const bool text = format == CF_UNICODETEXT;
    calls.push_back(text && !data          ? "Promise(text)"
                    : text                 ? "Put(text)"
                    : format == kExclusion ? "Put(exclusion)"
                                           : "Put(?)");
    if (format == failingFormat) return false;
    if (text && data) handedOver.emplace_back(static_cast<const wchar_t*>(GlobalLock(data)));
    if (data) {
      GlobalUnlock(data);
      GlobalFree(data);  // as the clipboard would, in time
    }
    return true;
  }
  void Close() override { calls.push_back("Close"); }
  UINT ExclusionFormat() override { return exclusion; }
  void Pause(DWORD milliseconds) override {
    calls.push_back("Pause");
    paused += milliseconds;
  }
  void HandleSentMessages(DWORD milliseconds) override {
    calls.push_back("Wait");
    if (++waits == pasteAtWait && pasted) {
      now += 10;
      pasted->OnRenderFormat(CF_UNICODETEXT);
    } else {
      now += std::min<DWORD>(milliseconds, 100);
    }
  }
  ULONGLONG Now() override { return now; }
};

using Calls = std::vector<std::string>;

TEST(ClipboardText, TextIsPromisedWithItsHistoryMarkInOneOpening) {
  FakeClipboard calls;
  DictationClipboard clipboard(calls);
  EXPECT_TRUE(clipboard.Write(L"你好"));
  EXPECT_EQ(calls.calls, (Calls{"Open", "Empty", "Promise(text)", "Put(exclusion)", "Close"}));
  EXPECT_TRUE(clipboard.Promised());
  clipboard.OnRenderFormat(CF_UNICODETEXT);  // a paste asks for it
  EXPECT_EQ(calls.handedOver, (std::vector<std::wstring>{L"你好"}));
  EXPECT_FALSE(clipboard.Promised());

  FakeClipboard unmarkedCalls;
  unmarkedCalls.exclusion = 0;  // the format could not be registered
  DictationClipboard unmarked(unmarkedCalls);
  EXPECT_TRUE(unmarked.Write(L"x"));
  EXPECT_EQ(unmarkedCalls.calls, (Calls{"Open", "Empty", "Promise(text)", "Close"}));

  FakeClipboard markRefusedCalls;
  markRefusedCalls.failingFormat = kExclusion;
  DictationClipboard markRefused(markRefusedCalls);
  EXPECT_TRUE(markRefused.Write(L"x")) << "the text is there all the same";
}

TEST(ClipboardText, HeldClipboardIsWaitedForAboutASecond) {
  FakeClipboard releasedSoonCalls;
  releasedSoonCalls.busyOpens = 5;
  DictationClipboard releasedSoon(releasedSoonCalls);
  EXPECT_TRUE(releasedSoon.Write(L"x"));
  EXPECT_EQ(releasedSoonCalls.paused, 5 * kClipboardRetryMilliseconds);

  FakeClipboard heldOnCalls;
  heldOnCalls.busyOpens = 1000000;
  DictationClipboard heldOn(heldOnCalls);
  EXPECT_FALSE(heldOn.Write(L"x"));
  EXPECT_EQ(heldOnCalls.paused, kClipboardWaitMilliseconds);
  for (const std::string& call : heldOnCalls.calls) {
    EXPECT_TRUE(call == "Open" || call == "Pause") << call << ": nothing written, nothing closed";
  }
  EXPECT_FALSE(heldOn.Promised());
}

TEST(ClipboardText, FailedWriteIsReportedAndTheClipboardClosed) {
  FakeClipboard notEmptiedCalls;
  notEmptiedCalls.emptyWorks = false;
  DictationClipboard notEmptied(notEmptiedCalls);
  EXPECT_FALSE(notEmptied.Write(L"x"));
  EXPECT_EQ(notEmptiedCalls.calls, (Calls{"Open", "Empty", "Close"}));

  FakeClipboard textRefusedCalls;
  textRefusedCalls.failingFormat = CF_UNICODETEXT;
  DictationClipboard textRefused(textRefusedCalls);
  EXPECT_FALSE(textRefused.Write(L"x"));
  EXPECT_EQ(textRefusedCalls.calls, (Calls{"Open", "Empty", "Promise(text)", "Close"}));
  EXPECT_FALSE(textRefused.Promised());
}

// The fault this guards against: Ctrl+V is handled when the target gets to
// it, and a paste that came after the next text went on read that one.
TEST(ClipboardText, NextTextWaitsUntilThePasteBeforeHasReadItsOwn) {
  FakeClipboard calls;
  DictationClipboard clipboard(calls);
  calls.pasted = &clipboard;
  calls.pasteAtWait = 3;
  ASSERT_TRUE(clipboard.Write(L"甲"));
  calls.calls.clear();
  ASSERT_TRUE(clipboard.Write(L"乙"));
  EXPECT_EQ(calls.calls, (Calls{"Wait", "Wait", "Wait", "Put(text)", "Open", "Empty",
                                "Promise(text)", "Put(exclusion)", "Close"}));
  EXPECT_EQ(calls.handedOver, (std::vector<std::wstring>{L"甲"}));
  clipboard.OnRenderFormat(CF_UNICODETEXT);
  EXPECT_EQ(calls.handedOver, (std::vector<std::wstring>{L"甲", L"乙"}));
}

TEST(ClipboardText, WaitForAPasteEndsAfterItsTime) {
  struct Case {
    const char* what;
    ULONGLONG sinceLastText;  // how long ago the text before went on
    bool taken;               // whether a paste read it
    DWORD waited;
  };
  const Case cases[] = {
      {"nobody pastes: the wait ends", 0, false, kPasteWaitMilliseconds},
      {"part of the wait passed before the next text", 400, false, kPasteWaitMilliseconds - 400},
      {"the wait passed before the next text", kPasteWaitMilliseconds, false, 0},
      {"the text before was pasted", 0, true, 0},
  };
  for (const Case& c : cases) {
    FakeClipboard calls;
    DictationClipboard clipboard(calls);
    ASSERT_TRUE(clipboard.Write(L"甲"));
    if (c.taken) clipboard.OnRenderFormat(CF_UNICODETEXT);
    calls.now += c.sinceLastText;
    const ULONGLONG before = calls.now;
    EXPECT_TRUE(clipboard.Write(L"乙")) << c.what;
    EXPECT_EQ(calls.now - before, c.waited) << c.what;
    EXPECT_EQ(calls.handedOver.size(), c.taken ? 1u : 0u) << c.what;
  }
}

TEST(ClipboardText, EmptiedClipboardEndsThePromise) {
  FakeClipboard calls;
  DictationClipboard clipboard(calls);
  ASSERT_TRUE(clipboard.Write(L"甲"));
  clipboard.OnDestroyClipboard();  // another program emptied it
  EXPECT_FALSE(clipboard.Promised());
  const ULONGLONG before = calls.now;
  ASSERT_TRUE(clipboard.Write(L"乙"));
  EXPECT_EQ(calls.now, before) << "nothing of ours to wait for";
  clipboard.OnRenderFormat(CF_TEXT);  // a format never promised
  EXPECT_TRUE(calls.handedOver.empty());
}

// --- Under Wine --------------------------------------------------------------

TEST(ClipboardText, DictatedTextIsMarkedForTheHistoryToSkip) {
  Win32InputDevices input;
  ASSERT_TRUE(input.SetClipboardText("口述的文字"));
  EXPECT_EQ(test::ClipboardText(), L"口述的文字");
  const UINT exclusion = RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
  ASSERT_NE(exclusion, 0u);
  EXPECT_TRUE(IsClipboardFormatAvailable(exclusion));
}

// Another window holds the clipboard open for longer than the wait.
TEST(ClipboardText, ClipboardHeldElsewhereIsReportedAndKeepsItsText) {
  Win32InputDevices input;
  ASSERT_TRUE(input.SetClipboardText("之前的"));
  HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    const bool held = OpenClipboard(window) != FALSE;
    SetEvent(opened);
    WaitForSingleObject(release, INFINITE);
    if (held) CloseClipboard();
    DestroyWindow(window);
  });
  WaitForSingleObject(opened, INFINITE);
  EXPECT_FALSE(input.SetClipboardText("新的"));
  SetEvent(release);
  holder.join();
  CloseHandle(opened);
  CloseHandle(release);
  EXPECT_EQ(test::ClipboardText(), L"之前的");
}

// Another program pastes the first text while the second waits for it.
TEST(ClipboardText, PasteFromAnotherThreadGetsItsTextBeforeTheNextGoesOn) {
  Win32InputDevices input;
  ASSERT_TRUE(input.SetClipboardText("第一段"));
  std::wstring pasted;
  std::thread target([&] {
    Sleep(100);  // the second text is waiting by now
    for (int tries = 0; tries < 100 && !OpenClipboard(nullptr); ++tries) Sleep(10);
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      pasted = static_cast<const wchar_t*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
  });
  EXPECT_TRUE(input.SetClipboardText("第二段"));
  target.join();
  EXPECT_EQ(pasted, L"第一段");
  EXPECT_EQ(test::ClipboardText(), L"第二段");
}

TEST(ClipboardText, TextStaysOnTheClipboardWhenTheProgramEnds) {
  {
    Win32InputDevices input;
    ASSERT_TRUE(input.SetClipboardText("留下的"));
  }
  EXPECT_EQ(test::ClipboardText(), L"留下的");
}

}  // namespace
}  // namespace zez::win
