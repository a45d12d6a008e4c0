/*
 * Counts down on a waitable timer and posts a window message when it is due. start() and stop()
 * each take a new generation number, and the waiting thread posts the number last armed, so
 * current() can reject a message that was already queued.
 */
#include "exposure_timer.h"

#include <mmsystem.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace vext::win32 {

ExposureTimer::ExposureTimer(HWND window, UINT message) : window_(window), message_(message) {
    timer_ =
        CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    highResolution_ = timer_ != nullptr;
    if (!timer_) {
        // Older Windows: a plain timer, its precision raised to 1 ms while the program runs.
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        timeBeginPeriod(1);
    }
    quit_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Started last, since wait() reads both handles at once.
    thread_ = std::thread([this] { wait(); });
}

ExposureTimer::~ExposureTimer() {
    // The thread must have ended before the handles it waits on are closed.
    SetEvent(quit_);
    if (thread_.joinable()) thread_.join();
    if (!highResolution_) timeEndPeriod(1);
    CloseHandle(quit_);
    CloseHandle(timer_);
}

void ExposureTimer::start(int ms) {
    const WPARAM generation = ++generation_;
    // Stored before the timer is set, so even a wait of 0 ms posts the new number.
    armed_ = generation;
    LARGE_INTEGER due{};
    // 20 ms gives -200,000; a negative ms counts as 0.
    due.QuadPart = -10'000LL * (ms < 0 ? 0 : ms); // relative, in 100 ns: no wall clock involved
    SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
}

void ExposureTimer::stop() {
    ++generation_;
    CancelWaitableTimer(timer_);
}

void ExposureTimer::wait() {
    const HANDLE handles[] = {quit_, timer_};
    // The quit event stands first, so it wins when both are signalled.
    while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
        PostMessageW(window_, message_, armed_.load(), 0);
}

} // namespace vext::win32
