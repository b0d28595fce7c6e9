// In-process fakes of the speech API objects the binding uses. Every
// method the binding does not call answers E_NOTIMPL.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "win/speech/sapi_factory.h"

namespace zez::win::testing {

#define ZEZ_NOT_USED(name, ...) \
  HRESULT STDMETHODCALLTYPE name(__VA_ARGS__) override { return E_NOTIMPL; }

// Reference counting shared by the fakes; they start with one reference,
// owned by the test.
template <class Interface>
class FakeCom : public Interface {
 public:
  explicit FakeCom(std::initializer_list<const IID*> iids) : iids_(iids) {}
  virtual ~FakeCom() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    bool known = IsEqualIID(iid, IID_IUnknown);
    for (const IID* own : iids_) known = known || IsEqualIID(iid, *own);
    if (!known) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    this->AddRef();
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs;
    if (left == 0) delete this;
    return left;
  }
  ULONG refs = 1;

 private:
  std::vector<const IID*> iids_;
};

// Events waiting in an event source, freed by whoever fetches them.
class EventQueue {
 public:
  std::deque<SPEVENT> events;
  HWND window = nullptr;
  UINT message = 0;
  ULONGLONG interest = 0;

  HRESULT Fetch(ULONG count, SPEVENT* out, ULONG* fetched) {
    ULONG n = 0;
    while (n < count && !events.empty()) {
      out[n++] = events.front();
      events.pop_front();
    }
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  ~EventQueue() {
    for (SPEVENT& e : events) ClearSpeechEvent(e);
  }
};

class FakeResult : public FakeCom<ISpRecoResult> {
 public:
  static inline int alive = 0;
  FakeResult(std::wstring text, std::vector<signed char> confidences)
      : FakeCom({&IID_ISpPhrase, &IID_ISpRecoResult}),
        text_(std::move(text)),
        confidences_(std::move(confidences)) {
    ++alive;
  }
  ~FakeResult() override { --alive; }

  HRESULT STDMETHODCALLTYPE GetText(ULONG, ULONG, WINBOOL, LPWSTR* text, BYTE*) override {
    const size_t bytes = (text_.size() + 1) * sizeof(wchar_t);
    *text = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    memcpy(*text, text_.c_str(), bytes);
    return S_OK;
  }
  // One block, as the engine hands it out: the phrase, then its elements.
  HRESULT STDMETHODCALLTYPE GetPhrase(SPPHRASE** out) override {
    const size_t n = confidences_.size();
    const size_t bytes = sizeof(SPPHRASE) + n * sizeof(SPPHRASEELEMENT);
    auto* block = static_cast<uint8_t*>(CoTaskMemAlloc(bytes));
    memset(block, 0, bytes);
    auto* phrase = reinterpret_cast<SPPHRASE*>(block);
    auto* elements = reinterpret_cast<SPPHRASEELEMENT*>(block + sizeof(SPPHRASE));
    phrase->cbSize = sizeof(SPPHRASE);
    phrase->Rule.ulCountOfElements = static_cast<ULONG>(n);
    phrase->pElements = elements;
    for (size_t i = 0; i < n; ++i) {
      elements[i].ActualConfidence = confidences_[i];
      elements[i].RequiredConfidence = SP_NORMAL_CONFIDENCE;
    }
    *out = phrase;
    return S_OK;
  }
  ZEZ_NOT_USED(GetSerializedPhrase, SPSERIALIZEDPHRASE**)
  ZEZ_NOT_USED(Discard, DWORD)
  ZEZ_NOT_USED(GetResultTimes, SPRECORESULTTIMES*)
  ZEZ_NOT_USED(GetAlternates, ULONG, ULONG, ULONG, ISpPhraseAlt**, ULONG*)
  ZEZ_NOT_USED(GetAudio, ULONG, ULONG, ISpStreamFormat**)
  ZEZ_NOT_USED(SpeakAudio, ULONG, ULONG, DWORD, ULONG*)
  ZEZ_NOT_USED(Serialize, SPSERIALIZEDRESULT**)
  ZEZ_NOT_USED(ScaleAudio, const GUID*, const WAVEFORMATEX*)
  ZEZ_NOT_USED(GetRecoContext, ISpRecoContext**)

 private:
  std::wstring text_;
  std::vector<signed char> confidences_;
};

class FakeGrammar : public FakeCom<ISpRecoGrammar> {
 public:
  FakeGrammar() : FakeCom({&IID_ISpGrammarBuilder, &IID_ISpRecoGrammar}) {}

  std::vector<std::wstring> words;  // the rule as last committed
  std::vector<std::wstring> building;
  int commits = 0;
  bool ruleActive = false;
  WORD language = 0;
  DWORD ruleAttributes = 0;

  HRESULT STDMETHODCALLTYPE ResetGrammar(WORD newLanguage) override {
    language = newLanguage;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRule(LPCWSTR, DWORD, DWORD attributes, WINBOOL,
                                    SPSTATEHANDLE* state) override {
    ruleAttributes = attributes;
    *state = reinterpret_cast<SPSTATEHANDLE>(1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ClearRule(SPSTATEHANDLE) override {
    building.clear();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddWordTransition(SPSTATEHANDLE, SPSTATEHANDLE, LPCWSTR word, LPCWSTR,
                                              SPGRAMMARWORDTYPE, float,
                                              const SPPROPERTYINFO*) override {
    building.push_back(word);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override {
    words = building;
    ++commits;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetRuleState(LPCWSTR, void*, SPRULESTATE state) override {
    ruleActive = state == SPRS_ACTIVE;
    return S_OK;
  }
  ZEZ_NOT_USED(CreateNewState, SPSTATEHANDLE, SPSTATEHANDLE*)
  ZEZ_NOT_USED(AddRuleTransition, SPSTATEHANDLE, SPSTATEHANDLE, SPSTATEHANDLE, float,
               const SPPROPERTYINFO*)
  ZEZ_NOT_USED(AddResource, SPSTATEHANDLE, LPCWSTR, LPCWSTR)
  ZEZ_NOT_USED(GetGrammarId, ULONGLONG*)
  ZEZ_NOT_USED(GetRecoContext, ISpRecoContext**)
  ZEZ_NOT_USED(LoadCmdFromFile, LPCWSTR, SPLOADOPTIONS)
  ZEZ_NOT_USED(LoadCmdFromObject, REFCLSID, LPCWSTR, SPLOADOPTIONS)
  ZEZ_NOT_USED(LoadCmdFromResource, HMODULE, LPCWSTR, LPCWSTR, WORD, SPLOADOPTIONS)
  ZEZ_NOT_USED(LoadCmdFromMemory, const SPBINARYGRAMMAR*, SPLOADOPTIONS)
  ZEZ_NOT_USED(LoadCmdFromProprietaryGrammar, REFGUID, LPCWSTR, const void*, ULONG, SPLOADOPTIONS)
  ZEZ_NOT_USED(SetRuleIdState, ULONG, SPRULESTATE)
  ZEZ_NOT_USED(LoadDictation, LPCWSTR, SPLOADOPTIONS)
  ZEZ_NOT_USED(UnloadDictation)
  ZEZ_NOT_USED(SetDictationState, SPRULESTATE)
  ZEZ_NOT_USED(SetWordSequenceData, const WCHAR*, ULONG, const SPTEXTSELECTIONINFO*)
  ZEZ_NOT_USED(SetTextSelection, const SPTEXTSELECTIONINFO*)
  ZEZ_NOT_USED(IsPronounceable, LPCWSTR, SPWORDPRONOUNCEABLE*)
  ZEZ_NOT_USED(SetGrammarState, SPGRAMMARSTATE)
  ZEZ_NOT_USED(SaveCmd, IStream*, LPWSTR*)
  ZEZ_NOT_USED(GetGrammarState, SPGRAMMARSTATE*)
};

class FakeContext : public FakeCom<ISpRecoContext> {
 public:
  explicit FakeContext(FakeGrammar* grammar)
      : FakeCom({&IID_ISpNotifySource, &IID_ISpEventSource, &IID_ISpRecoContext}),
        grammar_(grammar) {}

  EventQueue queue;

  // What the engine does when it hears `text`.
  void Hear(const wchar_t* text, std::vector<signed char> confidences = {SP_NORMAL_CONFIDENCE}) {
    SPEVENT event{};
    event.eEventId = SPEI_RECOGNITION;
    event.elParamType = SPET_LPARAM_IS_OBJECT;
    event.lParam = reinterpret_cast<LPARAM>(
        static_cast<ISpRecoResult*>(new FakeResult(text, std::move(confidences))));
    queue.events.push_back(event);
  }

  HRESULT STDMETHODCALLTYPE SetNotifyWindowMessage(HWND window, UINT message, WPARAM,
                                                   LPARAM) override {
    queue.window = window;
    queue.message = message;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetNotifySink(ISpNotifySink*) override {
    queue.window = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetInterest(ULONGLONG interest, ULONGLONG) override {
    queue.interest = interest;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEvents(ULONG count, SPEVENT* events, ULONG* fetched) override {
    return queue.Fetch(count, events, fetched);
  }
  HRESULT STDMETHODCALLTYPE CreateGrammar(ULONGLONG, ISpRecoGrammar** grammar) override {
    grammar_->AddRef();
    *grammar = grammar_;
    return S_OK;
  }
  ZEZ_NOT_USED(SetNotifyCallbackFunction, SPNOTIFYCALLBACK*, WPARAM, LPARAM)
  ZEZ_NOT_USED(SetNotifyCallbackInterface, ISpNotifyCallback*, WPARAM, LPARAM)
  ZEZ_NOT_USED(SetNotifyWin32Event)
  ZEZ_NOT_USED(WaitForNotifyEvent, DWORD)
  HANDLE STDMETHODCALLTYPE GetNotifyEventHandle() override { return nullptr; }
  ZEZ_NOT_USED(GetInfo, SPEVENTSOURCEINFO*)
  ZEZ_NOT_USED(GetRecognizer, ISpRecognizer**)
  ZEZ_NOT_USED(GetStatus, SPRECOCONTEXTSTATUS*)
  ZEZ_NOT_USED(GetMaxAlternates, ULONG*)
  ZEZ_NOT_USED(SetMaxAlternates, ULONG)
  ZEZ_NOT_USED(SetAudioOptions, SPAUDIOOPTIONS, const GUID*, const WAVEFORMATEX*)
  ZEZ_NOT_USED(GetAudioOptions, SPAUDIOOPTIONS*, GUID*, WAVEFORMATEX**)
  ZEZ_NOT_USED(DeserializeResult, const SPSERIALIZEDRESULT*, ISpRecoResult**)
  ZEZ_NOT_USED(Bookmark, SPBOOKMARKOPTIONS, ULONGLONG, LPARAM)
  ZEZ_NOT_USED(SetAdaptationData, LPCWSTR, const ULONG)
  ZEZ_NOT_USED(Pause, DWORD)
  ZEZ_NOT_USED(Resume, DWORD)
  ZEZ_NOT_USED(SetVoice, ISpVoice*, WINBOOL)
  ZEZ_NOT_USED(GetVoice, ISpVoice**)
  ZEZ_NOT_USED(SetVoicePurgeEvent, ULONGLONG)
  ZEZ_NOT_USED(GetVoicePurgeEvent, ULONGLONG*)
  ZEZ_NOT_USED(SetContextState, SPCONTEXTSTATE)
  ZEZ_NOT_USED(GetContextState, SPCONTEXTSTATE*)

 private:
  FakeGrammar* grammar_;
};

class FakeRecognizer : public FakeCom<ISpRecognizer> {
 public:
  explicit FakeRecognizer(FakeContext* context)
      : FakeCom({&IID_ISpProperties, &IID_ISpRecognizer}), context_(context) {}

  SPRECOSTATE state = SPRST_INACTIVE;
  bool trainingSupported = true;
  std::vector<std::wstring> displayedUi;
  std::function<void()> whileUiShown;

  HRESULT STDMETHODCALLTYPE CreateRecoContext(ISpRecoContext** context) override {
    context_->AddRef();
    *context = context_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsSharedInstance() override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE SetRecoState(SPRECOSTATE newState) override {
    state = newState;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsUISupported(LPCWSTR kind, void*, ULONG, WINBOOL* supported) override {
    *supported = trainingSupported && std::wstring(kind) == SPDUI_UserTraining;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DisplayUI(HWND, LPCWSTR, LPCWSTR kind, void*, ULONG) override {
    displayedUi.push_back(kind);
    if (whileUiShown) whileUiShown();
    return S_OK;
  }
  ZEZ_NOT_USED(SetPropertyNum, LPCWSTR, LONG)
  ZEZ_NOT_USED(GetPropertyNum, LPCWSTR, LONG*)
  ZEZ_NOT_USED(SetPropertyString, LPCWSTR, LPCWSTR)
  ZEZ_NOT_USED(GetPropertyString, LPCWSTR, LPWSTR*)
  ZEZ_NOT_USED(SetRecognizer, ISpObjectToken*)
  ZEZ_NOT_USED(GetRecognizer, ISpObjectToken**)
  ZEZ_NOT_USED(SetInput, IUnknown*, WINBOOL)
  ZEZ_NOT_USED(GetInputObjectToken, ISpObjectToken**)
  ZEZ_NOT_USED(GetInputStream, ISpStreamFormat**)
  ZEZ_NOT_USED(GetRecoProfile, ISpObjectToken**)
  ZEZ_NOT_USED(SetRecoProfile, ISpObjectToken*)
  ZEZ_NOT_USED(GetRecoState, SPRECOSTATE*)
  ZEZ_NOT_USED(GetStatus, SPRECOGNIZERSTATUS*)
  ZEZ_NOT_USED(GetFormat, SPSTREAMFORMATTYPE, GUID*, WAVEFORMATEX**)
  ZEZ_NOT_USED(EmulateRecognition, ISpPhrase*)

 private:
  FakeContext* context_;
};

class FakeVoice : public FakeCom<ISpVoice> {
 public:
  FakeVoice() : FakeCom({&IID_ISpNotifySource, &IID_ISpEventSource, &IID_ISpVoice}) {}

  EventQueue queue;
  std::vector<std::pair<std::wstring, DWORD>> spoken;
  HRESULT speakResult = S_OK;
  HRESULT interestResult = S_OK;
  int volume = -1;
  std::vector<int> volumeAtSpeech;  // the volume each text was spoken with

  // What the engine reports when one spoken text has ended.
  void FinishSpeech() {
    SPEVENT event{};
    event.eEventId = SPEI_END_INPUT_STREAM;
    queue.events.push_back(event);
  }

  HRESULT STDMETHODCALLTYPE Speak(LPCWSTR text, DWORD flags, ULONG* stream) override {
    if (FAILED(speakResult)) return speakResult;
    spoken.emplace_back(text, flags);
    volumeAtSpeech.push_back(volume);
    if (stream) *stream = static_cast<ULONG>(spoken.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetVolume(USHORT newVolume) override {
    volume = newVolume;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetNotifyWindowMessage(HWND window, UINT message, WPARAM,
                                                   LPARAM) override {
    queue.window = window;
    queue.message = message;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetNotifySink(ISpNotifySink*) override {
    queue.window = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetInterest(ULONGLONG interest, ULONGLONG) override {
    if (FAILED(interestResult)) return interestResult;
    queue.interest = interest;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEvents(ULONG count, SPEVENT* events, ULONG* fetched) override {
    return queue.Fetch(count, events, fetched);
  }
  ZEZ_NOT_USED(SetNotifyCallbackFunction, SPNOTIFYCALLBACK*, WPARAM, LPARAM)
  ZEZ_NOT_USED(SetNotifyCallbackInterface, ISpNotifyCallback*, WPARAM, LPARAM)
  ZEZ_NOT_USED(SetNotifyWin32Event)
  ZEZ_NOT_USED(WaitForNotifyEvent, DWORD)
  HANDLE STDMETHODCALLTYPE GetNotifyEventHandle() override { return nullptr; }
  ZEZ_NOT_USED(GetInfo, SPEVENTSOURCEINFO*)
  ZEZ_NOT_USED(SetOutput, IUnknown*, WINBOOL)
  ZEZ_NOT_USED(GetOutputObjectToken, ISpObjectToken**)
  ZEZ_NOT_USED(GetOutputStream, ISpStreamFormat**)
  ZEZ_NOT_USED(Pause)
  ZEZ_NOT_USED(Resume)
  ZEZ_NOT_USED(SetVoice, ISpObjectToken*)
  ZEZ_NOT_USED(GetVoice, ISpObjectToken**)
  ZEZ_NOT_USED(SpeakStream, IStream*, DWORD, ULONG*)
  ZEZ_NOT_USED(GetStatus, SPVOICESTATUS*, LPWSTR*)
  ZEZ_NOT_USED(Skip, LPCWSTR, LONG, ULONG*)
  ZEZ_NOT_USED(SetPriority, SPVPRIORITY)
  ZEZ_NOT_USED(GetPriority, SPVPRIORITY*)
  ZEZ_NOT_USED(SetAlertBoundary, SPEVENTENUM)
  ZEZ_NOT_USED(GetAlertBoundary, SPEVENTENUM*)
  ZEZ_NOT_USED(SetRate, LONG)
  ZEZ_NOT_USED(GetRate, LONG*)
  ZEZ_NOT_USED(GetVolume, USHORT*)
  ZEZ_NOT_USED(WaitUntilDone, ULONG)
  ZEZ_NOT_USED(SetSyncSpeakTimeout, ULONG)
  ZEZ_NOT_USED(GetSyncSpeakTimeout, ULONG*)
  HANDLE STDMETHODCALLTYPE SpeakCompleteEvent() override { return nullptr; }
  ZEZ_NOT_USED(IsUISupported, LPCWSTR, void*, ULONG, WINBOOL*)
  ZEZ_NOT_USED(DisplayUI, HWND, LPCWSTR, LPCWSTR, void*, ULONG)
};

#undef ZEZ_NOT_USED

class FakeWaveOutput : public WaveOutput {
 public:
  std::vector<std::vector<uint8_t>>* queued;
  bool* playing;
  FakeWaveOutput(std::vector<std::vector<uint8_t>>* q, bool* p) : queued(q), playing(p) {}
  bool Queue(std::span<const uint8_t> pcm) override {
    queued->emplace_back(pcm.begin(), pcm.end());
    *playing = true;
    return true;
  }
  bool Playing() override { return *playing; }
};

// Hands out the fakes; a test can take any of them away to play "none".
class FakeFactory : public SapiFactory {
 public:
  FakeGrammar* grammar = new FakeGrammar;
  FakeContext* context = new FakeContext(grammar);
  FakeRecognizer* recognizer = new FakeRecognizer(context);
  FakeVoice* voice = new FakeVoice;
  bool haveRecognizer = true;
  bool haveVoice = true;
  bool haveSound = true;
  int voicesMade = 0;  // CreateVoice calls
  std::vector<std::vector<uint8_t>> queuedSound;
  bool soundPlaying = false;
  std::function<void()> soundFinished;

  ~FakeFactory() override {
    recognizer->Release();
    context->Release();
    grammar->Release();
    voice->Release();
  }

  ComPtr<ISpRecognizer> CreateRecognizer() override {
    return haveRecognizer ? ComPtr<ISpRecognizer>::Share(recognizer) : ComPtr<ISpRecognizer>();
  }
  ComPtr<ISpVoice> CreateVoice() override {
    ++voicesMade;
    return haveVoice ? ComPtr<ISpVoice>::Share(voice) : ComPtr<ISpVoice>();
  }
  std::unique_ptr<WaveOutput> OpenWaveOutput(std::function<void()> finished) override {
    if (!haveSound) return nullptr;
    soundFinished = std::move(finished);
    return std::make_unique<FakeWaveOutput>(&queuedSound, &soundPlaying);
  }
};

}  // namespace zez::win::testing
