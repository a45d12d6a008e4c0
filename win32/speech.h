#pragma once
// The window's voice on Windows: a recording played through waveOut (beside PlaySound, which plays
// the drum, the boing and the fanfare, and would cut one of them off), and a word said by the
// speech API's Russian voice (SAPI, asynchronously; none installed: silent). Both report their end
// through a message-only window of their own, on the window's thread; nothing here waits.
#include "trace.h"
#include "voice.h"

#include <windows.h>
// After windows.h: with WIN32_LEAN_AND_MEAN it is not included there.
#include <mmsystem.h>

#include <functional>
#include <string>

struct ISpVoice;

namespace vext::win32 {

class WindowSpeech final : public Speech {
  public:
    WindowSpeech();
    ~WindowSpeech() override;
    WindowSpeech(const WindowSpeech&) = delete;
    WindowSpeech& operator=(const WindowSpeech&) = delete;

    // Where each finished word is handed (the game's voiceFinished).
    void onFinished(std::function<void(int ticket)> finished) { finished_ = std::move(finished); }

    // The speech API's Russian voice is looked for at the first call.
    std::string systemVoice() override;
    void say(const std::string& text, int ticket) override;
    void play(const std::string& path, int ms, int ticket) override;
    void stop() override;

  private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void openVoice();
    void stopRecording();
    void done(int ticket);
    HWND hwnd_ = nullptr;
    ISpVoice* voice_ = nullptr;
    bool voiceLooked_ = false;
    std::string voiceName_;
    int speechTicket_ = 0; // what the voice is saying; 0 for nothing
    HWAVEOUT out_ = nullptr;
    WAVEHDR header_{};
    std::string samples_; // the recording playing, whole
    int recordingTicket_ = 0;
    std::function<void(int)> finished_;
    Trace trace_;
};

} // namespace vext::win32
