#pragma once

#include <memory>
#include <string>

namespace hx {

// A sound as the content packer makes it: WAV bytes, with its name and length read from the header.
// Decoding for the device happens when it is first played on an open device (AudioSystem), so clips
// load and report their length headless too.
class AudioClip {
public:
    // Reads the header of `wav`; nullptr with the reason in `error` if it is not a usable WAV file.
    static std::shared_ptr<const AudioClip> fromWav(std::string name, std::string wav,
                                                    std::string* error = nullptr);
    // "AB/archive:object" through hx::Archives, cached by reference (failures too, so a missing sound
    // is logged once); nullptr when missing or broken. The name is the object's file name without
    // folder and extension ("AB/sound:Ui/Click.wav" is "Click").
    static std::shared_ptr<const AudioClip> load(const std::string& reference);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return length_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    const std::string& wavBytes() const { return wav_; }

private:
    AudioClip() = default;

    std::string name_;
    std::string wav_;
    float length_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
};

} // namespace hx
