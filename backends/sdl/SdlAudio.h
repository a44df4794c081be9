#pragma once
// Audio through SDL2_mixer: overlapping one-shot sounds on mixer channels and one looping
// music track. Clips are files below the assets folder, found by path without extension
// (.ogg or .wav), loaded on first use and kept.

#include <map>
#include <memory>
#include <string>

#include "platform/services/Audio.h"

struct Mix_Chunk;

namespace sdl {

class MixLimiter;

class SdlAudio : public platform::NullAudio {
public:
    explicit SdlAudio(std::string assetsRoot);
    ~SdlAudio() override;

    // Opens the audio device. False (with a log line) when there is none; the game then
    // runs silently, which is never an error for the player.
    bool Open();
    bool IsOpen() const { return mOpen; }

    bool HasClip(std::string_view path) override;
    float ClipLength(std::string_view path) override;
    bool PlaySound(std::string_view path, float volume = 1.0f) override;
    bool PlayMusic(std::string_view path) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void SetSoundVolume(float volume) override;
    void SetMuted(bool muted) override;

private:
    Mix_Chunk* Chunk(std::string_view path);
    [[nodiscard]] std::string FindFile(std::string_view path) const;
    void ApplyMusicVolume();

    std::string mRoot;
    bool mOpen = false;
    bool mSubsystemUp = false;  // SDL's audio is up though no device opened: quit at the end
    std::map<std::string, Mix_Chunk*, std::less<>> mChunks;  // null for clips that are missing
    void* mMusicHandle = nullptr;                            // Mix_Music*
    std::unique_ptr<MixLimiter> mLimiter;                    // the post-mix stage, on the audio thread
};

}  // namespace sdl
