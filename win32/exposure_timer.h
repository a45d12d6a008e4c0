#pragma once
// A one-shot timer with millisecond precision that fires as a window message, so that it reaches the
// game through any message loop, a message box's too.
//
// A waitable timer (high resolution where Windows 10 1803+ and Wine have it, a plain one elsewhere)
// is waited for on a thread of its own, which posts the message. Waiting in the game's own loop with
// MsgWaitForMultipleObjectsEx would miss the timer while a modal box runs its loop.
#include <windows.h>

#include <atomic>
#include <thread>

namespace vext::win32 {

class ExposureTimer {
  public:
    // message is posted to window with wParam = the generation it was armed in.
    ExposureTimer(HWND window, UINT message);
    ~ExposureTimer();
    ExposureTimer(const ExposureTimer&) = delete;
    ExposureTimer& operator=(const ExposureTimer&) = delete;

    void start(int ms);
    void stop();
    // True when a posted message is from the timer as last started, not from one stopped since.
    bool current(WPARAM generation) const { return generation == generation_.load(); }
    bool highResolution() const { return highResolution_; }

  private:
    void wait();

    HWND window_;
    UINT message_;
    HANDLE timer_ = nullptr;
    HANDLE quit_ = nullptr;
    bool highResolution_ = false;
    std::atomic<WPARAM> generation_{0};
    std::atomic<WPARAM> armed_{0};
    std::thread thread_;
};

} // namespace vext::win32
