/*
 * Plays recordings through waveOut and says words through SAPI, each with a ticket that is handed
 * back when the sound ends. A recording's end comes from a timer and a spoken word's from a SAPI
 * event; both reach windowProc() through the hidden window, which calls done(). A ticket of 0
 * means nothing is in progress. The voice is looked for once, at the first systemVoice() or say(),
 * and everything after relies on voice_ being null when there is none.
 */
#include "speech.h"

#include "com_apartment.h"
#include "system_function.h"
#include "text.h"
#include "window_class.h"

#include <algorithm>

#include <mmsystem.h>
#include <sapi.h>

namespace vext::win32 {

namespace {

// COM, for the speech API: loaded when the voice is first looked for, not with the program.
struct Com {
    decltype(CoCreateInstance)* createInstance =
        systemFunction<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
    decltype(CoTaskMemFree)* taskMemFree =
        systemFunction<decltype(CoTaskMemFree)>(L"ole32.dll", "CoTaskMemFree");
    bool loaded() const { return createInstance && taskMemFree; }
};

// The local static looks both functions up at the first call and keeps the result, even when a
// lookup failed.
const Com& com() {
    static const Com functions;
    return functions;
}

constexpr UINT kSpeechEvent = WM_APP + 40;
constexpr UINT_PTR kRecordingTimer = 1;
const wchar_t kClassName[] = L"VextSpeech";

// The whole file, or empty.
std::string readWhole(const std::string& path) {
    std::string bytes;
    HANDLE f = CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(f, &size) && size.QuadPart > 0 &&
        size.QuadPart <= static_cast<LONGLONG>(kRecordingReadLimit)) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) ||
            got != bytes.size())
            bytes.clear();
    }
    CloseHandle(f);
    return bytes;
}

// Whether a voice token speaks Russian: its attribute Language, hexadecimal language ids separated by
// ';', holds 419. Read here rather than asked of EnumTokens, whose filter not every speech API keeps.
bool speaksRussian(ISpObjectToken* token) {
    ISpDataKey* attributes = nullptr;
    if (FAILED(token->OpenKey(L"Attributes", &attributes)) || !attributes) return false;
    wchar_t* language = nullptr;
    bool russian = false;
    if (SUCCEEDED(attributes->GetStringValue(L"Language", &language)) && language) {
        // The added separators make whole entries match: "409;419" becomes ";409;419;" and is
        // found, while "1419" becomes ";1419;" and is not. Spaces are dropped so that "409; 419"
        // matches too.
        std::wstring list = L";" + std::wstring(language) + L";";
        list.erase(std::remove(list.begin(), list.end(), L' '), list.end());
        russian = list.find(L";419;") != std::wstring::npos;
        com().taskMemFree(language);
    }
    attributes->Release();
    return russian;
}

} // namespace

WindowSpeech::WindowSpeech() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerWindowClass(instance, {kClassName, windowProc});
    // Passing this as the last argument lets ownerOf() tie the window to the object at
    // WM_NCCREATE.
    hwnd_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
}

WindowSpeech::~WindowSpeech() {
    // The sound is stopped while samples_ still exists, and the voice is released before the
    // window its events are sent to is destroyed.
    stop();
    if (voice_) voice_->Release();
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT CALLBACK WindowSpeech::windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = ownerOf<WindowSpeech>(hwnd, msg, lParam);
    if (msg == WM_NCCREATE) return TRUE;
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_TIMER && wParam == kRecordingTimer) {
        KillTimer(hwnd, kRecordingTimer);
        // Copied first, since stopRecording() sets the ticket to 0. done() comes last, so that a
        // callback that starts the next recording does not have it stopped here.
        const int ticket = self->recordingTicket_;
        self->stopRecording();
        self->done(ticket);
        return 0;
    }
    if (msg == kSpeechEvent && self->voice_) {
        SPEVENT event{};
        ULONG got = 0;
        // One message can stand for several waiting events, so the queue is read until it is
        // empty.
        while (self->voice_->GetEvents(1, &event, &got) == S_OK && got == 1) {
            if (event.eEventId == SPEI_END_INPUT_STREAM && self->speechTicket_ != 0) {
                const int ticket = self->speechTicket_;
                // Cleared before the callback runs: a say() made from inside it sets a new ticket,
                // which must not be wiped afterwards.
                self->speechTicket_ = 0;
                self->done(ticket);
            }
            // Events that carry an object or a string own it: freed as the SAPI helpers do.
            if (event.elParamType == SPET_LPARAM_IS_OBJECT && event.lParam)
                reinterpret_cast<IUnknown*>(event.lParam)->Release();
            else if ((event.elParamType == SPET_LPARAM_IS_POINTER ||
                      event.elParamType == SPET_LPARAM_IS_STRING) &&
                     event.lParam)
                com().taskMemFree(reinterpret_cast<void*>(event.lParam));
        }
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The first voice token of the speech API whose language is Russian (LCID 0x419); none, or no
// speech API at all, leaves the game silent.
void WindowSpeech::openVoice() {
    // Set before the search, so that a failed one is not repeated at every word.
    voiceLooked_ = true;
    // The window's thread joins a single-threaded apartment, as the speech API's objects and their
    // window messages ask; without one, no COM object is made at all.
    if (!com().loaded() || !joinComApartment()) return trace_.note("voice", "none: no speech API");
    ISpObjectTokenCategory* category = nullptr;
    if (FAILED(com().createInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL,
                                    IID_ISpObjectTokenCategory, reinterpret_cast<void**>(&category))))
        return trace_.note("voice", "none: no speech API");
    IEnumSpObjectTokens* tokens = nullptr;
    ISpObjectToken* russian = nullptr;
    if (SUCCEEDED(category->SetId(SPCAT_VOICES, FALSE)) &&
        SUCCEEDED(category->EnumTokens(nullptr, nullptr, &tokens)) && tokens) {
        ISpObjectToken* token = nullptr;
        ULONG got = 0;
        // The loop ends at the first match and keeps that token's reference in russian; the other
        // tokens are released as they are passed over.
        while (!russian && tokens->Next(1, &token, &got) == S_OK && got == 1) {
            if (speaksRussian(token))
                russian = token;
            else
                token->Release();
        }
        tokens->Release();
    }
    category->Release();
    if (!russian) return trace_.note("voice", "none: no Russian voice");
    wchar_t* description = nullptr;
    // A null value name reads the token's default value, which holds its description.
    if (SUCCEEDED(russian->GetStringValue(nullptr, &description)) && description) {
        voiceName_ = narrow(description);
        com().taskMemFree(description);
    }
    // An empty name tells systemVoice()'s caller that there is no voice, so a voice without a
    // description still needs some name.
    if (voiceName_.empty()) voiceName_ = std::string(kUnnamedVoice);
    if (FAILED(com().createInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                    reinterpret_cast<void**>(&voice_))) ||
        FAILED(voice_->SetVoice(russian))) {
        // voice_ is null here when the voice could not be made, and set when it was made but
        // refused the token.
        if (voice_) voice_->Release();
        voice_ = nullptr;
        voiceName_.clear();
    } else {
        const ULONGLONG interest = SPFEI(SPEI_END_INPUT_STREAM);
        // The first mask chooses which events send a message, the second which are kept for
        // GetEvents(); the end of speech has to be in both.
        voice_->SetInterest(interest, interest);
        voice_->SetNotifyWindowMessage(hwnd_, kSpeechEvent, 0, 0);
    }
    // Gives up this function's own reference on both paths; a voice that keeps the token holds
    // another.
    russian->Release();
    trace_.note("voice", voiceName_.empty() ? "none" : voiceName_);
}

std::string WindowSpeech::systemVoice() {
    if (!voiceLooked_) openVoice();
    return voiceName_;
}

void WindowSpeech::say(const std::string& text, int ticket) {
    trace_.note("voice-say", text);
    if (!voiceLooked_) openVoice();
    if (!voice_) return;
    speechTicket_ = ticket;
    // Asynchronous: returns at once; the end comes as an event to the message-only window.
    if (FAILED(
            voice_->Speak(widen(text).c_str(), SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, nullptr)))
        speechTicket_ = 0;
}

void WindowSpeech::play(const std::string& path, int ms, int ticket) {
    trace_.note("voice-play", path);
    // The device may still be reading samples_, so it is stopped before they are replaced. This
    // also zeroes the ticket, which is why the new one is set after it.
    stopRecording();
    recordingTicket_ = ticket;
    // The end is known from the recording's length; a missing sound device is silent and ends as well.
    SetTimer(hwnd_, kRecordingTimer, static_cast<UINT>(std::max(ms, 1)), nullptr);
    samples_ = readWhole(path);
    const RecordingCheck check = checkRecording(samples_);
    if (!check.ok()) return;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(check.channels);
    format.nSamplesPerSec = static_cast<DWORD>(check.samplesPerSecond);
    format.wBitsPerSample = static_cast<WORD>(check.bitsPerSample);
    // Bytes for one moment of sound over all channels: 2 channels of 16 bits make 4, which at
    // 22050 a second is 88200 bytes a second.
    format.nBlockAlign = static_cast<WORD>(check.channels * check.bitsPerSample / 8);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    if (waveOutOpen(&out_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        out_ = nullptr;
        return;
    }
    header_ = {};
    // Points into samples_ without copying, so that string must stay unchanged until
    // stopRecording() has taken the header back.
    header_.lpData = samples_.data() + check.soundAt;
    header_.dwBufferLength = static_cast<DWORD>(check.soundBytes);
    if (waveOutPrepareHeader(out_, &header_, sizeof header_) != MMSYSERR_NOERROR ||
        waveOutWrite(out_, &header_, sizeof header_) != MMSYSERR_NOERROR)
        stopRecording();
}

void WindowSpeech::stopRecording() {
    KillTimer(hwnd_, kRecordingTimer);
    if (out_) {
        // The reset makes the device return the block at once; until then it can be neither
        // unprepared nor the device closed.
        waveOutReset(out_);
        waveOutUnprepareHeader(out_, &header_, sizeof header_);
        waveOutClose(out_);
        out_ = nullptr;
    }
    recordingTicket_ = 0;
}

void WindowSpeech::stop() {
    trace_.note("voice-stop");
    stopRecording();
    // With both tickets at 0, the end of a sound that was stopped is not reported.
    speechTicket_ = 0;
    if (voice_) voice_->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr); // purges what is queued
}

void WindowSpeech::done(int ticket) {
    // The test for 0 also covers a timer message already queued when the recording was stopped:
    // with nothing started since, it calls nobody.
    if (finished_ && ticket != 0) finished_(ticket);
}

} // namespace vext::win32
