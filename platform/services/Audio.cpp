/*
 * Provides two silent audio backends and the slot for the one in use. NullAudio accepts any
 * non-empty path, while RecordingAudio knows only clips given to AddClip and records what was
 * played.
 */
#include "platform/services/Audio.h"

#include <algorithm>

namespace platform {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::unique_ptr<Audio>& Current() {
    static std::unique_ptr<Audio> audio = std::make_unique<NullAudio>();
    return audio;
}
}  // namespace

bool NullAudio::HasClip(std::string_view path) { return !path.empty(); }

bool NullAudio::PlaySound(std::string_view path, float) { return HasClip(path); }

bool NullAudio::PlayMusic(std::string_view path) {
    // A refused path leaves the current music as it was.
    if (!HasClip(path)) return false;
    mMusic = std::string(path);
    return true;
}

void NullAudio::SetMusicVolume(float volume) { mMusicVolume = Clamp01(volume); }
void NullAudio::SetSoundVolume(float volume) { mSoundVolume = Clamp01(volume); }

void RecordingAudio::AddClip(std::string path, float lengthSeconds) {
    mClips[std::move(path)] = lengthSeconds;
}

bool RecordingAudio::HasClip(std::string_view path) { return mClips.find(path) != mClips.end(); }

// An unknown clip gives 0, as does one registered with length 0; HasClip tells them apart.
float RecordingAudio::ClipLength(std::string_view path) {
    auto it = mClips.find(path);
    return it == mClips.end() ? 0.0f : it->second;
}

bool RecordingAudio::PlaySound(std::string_view path, float volume) {
    if (!HasClip(path)) return false;
    // The volume is recorded as passed, without clamping.
    mSounds.push_back({std::string(path), volume});
    return true;
}

bool RecordingAudio::PlayMusic(std::string_view path) {
    // The base call updates mMusic; only plays it accepts are recorded.
    if (!NullAudio::PlayMusic(path)) return false;
    mMusicPlays.emplace_back(path);
    return true;
}

void RecordingAudio::ClearRecord() {
    mSounds.clear();
    mMusicPlays.clear();
}

Audio& AudioOut() { return *Current(); }

// The slot is the sole owner, so references from an earlier AudioOut() end here.
void SetAudio(std::unique_ptr<Audio> audio) {
    Current() = audio ? std::move(audio) : std::make_unique<NullAudio>();
}

}  // namespace platform
