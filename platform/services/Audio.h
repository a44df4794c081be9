#pragma once
// Sound output: one-shot sounds and one looping music track, addressed by resource path
// (relative to assets/, without extension, e.g. "Sound/click"). The SDL backend plays them;
// headless runs use NullAudio; tests use RecordingAudio to see what was asked for.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Audio {
public:
    virtual ~Audio() = default;

    // Clip queries. A clip that cannot be found has length 0 and HasClip false.
    virtual bool HasClip(std::string_view path) = 0;
    virtual float ClipLength(std::string_view path) = 0;

    // Playback. PlaySound starts a one-shot (several may overlap) at `volume` times the sound
    // volume; PlayMusic replaces the current track and loops it. Both return false and change
    // nothing when the clip is missing.
    virtual bool PlaySound(std::string_view path, float volume = 1.0f) = 0;
    virtual bool PlayMusic(std::string_view path) = 0;
    virtual void StopMusic() = 0;
    virtual std::string CurrentMusic() const = 0;  // empty when none

    // Volumes are clamped to [0, 1]. Mute silences everything without forgetting volumes.
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetSoundVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    virtual float SoundVolume() const = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual bool Muted() const = 0;
};

// Remembers volumes and the current track; plays nothing. Every clip counts as present with
// length 0, so game logic behaves as with sound on.
class NullAudio : public Audio {
public:
    bool HasClip(std::string_view path) override;
    float ClipLength(std::string_view) override { return 0.0f; }
    bool PlaySound(std::string_view path, float volume = 1.0f) override;
    bool PlayMusic(std::string_view path) override;
    void StopMusic() override { mMusic.clear(); }
    std::string CurrentMusic() const override { return mMusic; }
    void SetMusicVolume(float volume) override;
    void SetSoundVolume(float volume) override;
    float MusicVolume() const override { return mMusicVolume; }
    float SoundVolume() const override { return mSoundVolume; }
    void SetMuted(bool muted) override { mMuted = muted; }
    bool Muted() const override { return mMuted; }

protected:
    std::string mMusic;
    float mMusicVolume = 1.0f;
    float mSoundVolume = 1.0f;
    bool mMuted = false;
};

// Test double: only clips added with AddClip exist; every successful play is recorded.
class RecordingAudio : public NullAudio {
public:
    struct Play {
        std::string path;
        float volume;
    };

    void AddClip(std::string path, float lengthSeconds);
    bool HasClip(std::string_view path) override;
    float ClipLength(std::string_view path) override;
    bool PlaySound(std::string_view path, float volume = 1.0f) override;
    bool PlayMusic(std::string_view path) override;

    const std::vector<Play>& Sounds() const { return mSounds; }
    const std::vector<std::string>& MusicPlays() const { return mMusicPlays; }
    void ClearRecord();

private:
    std::map<std::string, float, std::less<>> mClips;
    std::vector<Play> mSounds;
    std::vector<std::string> mMusicPlays;
};

// The audio output the game uses. Starts as NullAudio until the app installs another.
Audio& AudioOut();
void SetAudio(std::unique_ptr<Audio> audio);

}  // namespace platform
