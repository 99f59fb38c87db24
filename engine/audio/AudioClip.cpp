/*
 * Reads a WAV header to learn a sound's channels, sample rate and length without decoding it.
 * load() fetches the bytes through the asset cache and hands them to fromWav(), which has
 * readWavHeader() fill a WavInfo and then keeps the complete bytes for later decoding. A header
 * that fails a check yields a reason and no clip.
 */
#include "engine/audio/AudioClip.h"

#include "engine/platform/Archives.h"
#include "engine/platform/AssetCache.h"
#include "engine/platform/Log.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace hx {

namespace {

// The caller must make sure that four bytes exist at `at`. Going through unsigned char stops bytes
// of 0x80 and up from sign-extending: 44 AC 00 00 gives 0x44 + 0xAC00 = 44100.
std::uint32_t le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t le16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

// The flags tell a missing chunk from an empty one: a data chunk of 0 bytes is accepted and gives
// length 0.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint64_t dataBytes = 0;
    bool haveFormat = false;
    bool haveData = false;
};

// Walks the RIFF chunks for "fmt " and "data"; every read is bounds-checked (content can be damaged).
std::optional<std::string> readWavHeader(std::string_view b, WavInfo& info) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        return "not a RIFF/WAVE file";
    }
    std::size_t at = 12;
    // Going on only while a whole 8-byte chunk header fits keeps `body` within the buffer, so
    // `available` cannot wrap below zero.
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        std::uint64_t size = le32(b, at + 4);
        std::size_t body = at + 8;
        std::uint64_t available = b.size() - body;
        if (id == "fmt ") {
            // The fields read below end at byte 12 of the chunk, inside the 16 required here.
            if (size < 16 || available < 16) {
                return "format chunk too short";
            }
            info.channels = le16(b, body + 2);
            info.sampleRate = static_cast<int>(le32(b, body + 4));
            info.byteRate = le32(b, body + 8);
            info.haveFormat = true;
        } else if (id == "data") {
            // Writers that stream leave the size open; count what is there.
            info.dataBytes = size < available ? size : available;
            info.haveData = true;
        }
        // A chunk that claims more than is left must be the last. Stopping before `at` is advanced
        // also keeps a huge size from overflowing it.
        if (size > available) {
            break;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next header at
        // 26.
        at = body + static_cast<std::size_t>(size) + (size & 1);
    }
    if (!info.haveFormat || !info.haveData) {
        return info.haveFormat ? "no data chunk" : "no format chunk";
    }
    // A sample rate of 2^31 or more turned negative in the cast to int and is refused here. A zero
    // byte rate would divide by zero in fromWav().
    if (info.channels <= 0 || info.sampleRate <= 0 || info.byteRate == 0) {
        return "format chunk has no channels, sample rate or byte rate";
    }
    return std::nullopt;
}

std::string stem(std::string_view object) {
    std::size_t slash = object.find_last_of('/');
    if (slash != std::string_view::npos) {
        object.remove_prefix(slash + 1);
    }
    std::size_t dot = object.find_last_of('.');
    // Only the last extension goes, so "a.b.wav" becomes "a.b". A leading dot is kept, so ".wav"
    // stays whole.
    return std::string(dot == std::string_view::npos || dot == 0 ? object : object.substr(0, dot));
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::fromWav(std::string name, std::string wav, std::string* error) {
    WavInfo info;
    if (auto why = readWavHeader(wav, info)) {
        if (error) {
            *error = std::move(*why);
        }
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip);
    clip->name_ = std::move(name);
    clip->wav_ = std::move(wav);
    clip->channels_ = info.channels;
    clip->sampleRate_ = info.sampleRate;
    // 88200 data bytes at 176400 bytes per second (44100 Hz, stereo, 16-bit) make 0.5 seconds.
    clip->length_ = static_cast<float>(static_cast<double>(info.dataBytes) / info.byteRate);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& reference) {
    return AssetCache<AudioClip>::load(reference, "sound",
                                       [](std::string_view object, std::string bytes, std::string& error) {
                                           return fromWav(stem(object), std::move(bytes), &error);
                                       });
}

} // namespace hx
