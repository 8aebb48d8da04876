#pragma once

// The mixer's audio device.
//  [x] Opened on the system's sound device, or else on SDL's silent "dummy" driver, where music
//      still plays, ends and reports its length.
//  [x] Without the mixer library it stays closed and the music plays by game time alone.

#include <string>

namespace Sdl {

struct MixerLibrary;

// The mixer's audio device. Opening never fails the game: without a sound device (a server, a
// container, a broken driver) the mixer opens on SDL's silent "dummy" driver instead, where
// music still plays, ends and reports its length, only inaudibly; without the mixer library
// the device stays closed and the music plays by game time alone.
class AudioDevice {
public:
    // The format the mixer plays at, and converts every sound to: 16-bit stereo at 44.1 kHz.
    static constexpr int SampleRate = 44100;
    static constexpr int ChannelCount = 2;
    static constexpr int SampleBytes = 2;

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The mixer is open (on a real or the silent driver).
    bool IsOpen() const { return open; }
    // The mixer runs on the silent driver.
    bool IsSilent() const { return silent; }
    // The SDL audio driver in use ("" when the mixer is not open).
    const std::string& Driver() const { return driver; }
    // The mixer the device was opened with (nullptr when it is not open).
    const MixerLibrary* Mixer() const { return open ? mixer : nullptr; }

private:
    bool TryOpen();
    void Close();

    const MixerLibrary* mixer = nullptr;
    std::string driver;
    bool open = false;
    bool silent = false;
};

}  // namespace Sdl
