/*
 * Records through a small ring of buffers that the device and the caller pass back and forth.
 * start() opens the device and queues the buffers, take() copies out those marked done and queues
 * them again, and stop() takes them back and closes the device. A non-null in_ marks an open
 * recording, and a rising number in dwUser keeps the sound in order.
 */
#include "microphone.h"

#include <cstring>

namespace vext::win32 {

Microphone::~Microphone() {
    stop();
}

int Microphone::start(int samplesPerSecond) {
    stop();
    if (waveInGetNumDevs() == 0) return 0;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = static_cast<DWORD>(samplesPerSecond);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    // The mapper converts from what the device has.
    if (waveInOpen(&in_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        in_ = nullptr;
        return 0;
    }
    for (int k = 0; k < kBuffers; ++k) {
        // A tenth of a second of sound: at 16000 samples a second, 1600 samples, so 3200 bytes in
        // dwBufferLength.
        buffers_[k].assign(static_cast<std::size_t>(samplesPerSecond) / 10, 0);
        headers_[k] = {};
        headers_[k].lpData = reinterpret_cast<LPSTR>(buffers_[k].data());
        headers_[k].dwBufferLength = static_cast<DWORD>(buffers_[k].size() * 2);
        headers_[k].dwUser = static_cast<DWORD_PTR>(k); // the order they are filled in
        if (waveInPrepareHeader(in_, &headers_[k], sizeof(WAVEHDR)) != MMSYSERR_NOERROR ||
            waveInAddBuffer(in_, &headers_[k], sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
            stop();
            return 0;
        }
    }
    nextOrder_ = kBuffers;
    if (waveInStart(in_) != MMSYSERR_NOERROR) {
        stop();
        return 0;
    }
    return samplesPerSecond;
}

std::vector<std::int16_t> Microphone::take() {
    std::vector<std::int16_t> samples;
    if (!in_) return samples;
    // The device fills the buffers in the order they were added: done ones are read in that order.
    for (int pass = 0; pass < kBuffers; ++pass) {
        WAVEHDR* oldest = nullptr;
        for (WAVEHDR& header : headers_)
            if ((header.dwFlags & WHDR_DONE) && (!oldest || header.dwUser < oldest->dwUser)) oldest = &header;
        if (!oldest) break;
        const std::size_t got = oldest->dwBytesRecorded / 2;
        const auto* data = reinterpret_cast<const std::int16_t*>(oldest->lpData);
        samples.insert(samples.end(), data, data + got);
        oldest->dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
        oldest->dwBytesRecorded = 0;
        // The first buffers are numbered 0 to 3, so buffer 0 comes back as 4 and sorts after 1, 2
        // and 3.
        oldest->dwUser = nextOrder_++; // after the buffers still waiting
        waveInAddBuffer(in_, oldest, sizeof(WAVEHDR));
    }
    return samples;
}

void Microphone::stop() {
    if (!in_) return;
    // A buffer still queued cannot be unprepared, nor the device closed over it, so the reset
    // comes first.
    waveInReset(in_); // every buffer comes back marked done
    for (WAVEHDR& header : headers_)
        if (header.dwFlags & WHDR_PREPARED) waveInUnprepareHeader(in_, &header, sizeof(WAVEHDR));
    waveInClose(in_);
    in_ = nullptr;
}

} // namespace vext::win32
