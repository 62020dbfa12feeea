// Audio device interface.
#pragma once

namespace fb {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
};

class SilentAudioDevice : public AudioDevice {};

} // namespace fb
