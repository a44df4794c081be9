#pragma once
// Background music and one-shot sounds by resource path, with a per-sound cool-down: the
// same sound asked for again within playCD seconds of game time is not played. Sounds go
// out through platform::AudioOut(); the two players are the children "musicBg" (looping)
// and "soundGo", made when the component wakes.

#include <map>
#include <string>

#include "framework/KxSingletonComponent.h"

// One audio player: the clip it holds, its volume, whether it loops.
struct SoundPlayer {
    platform::Node* node = nullptr;
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
};

class SoundMgr : public KxSingletonComponent<SoundMgr> {
public:
    static constexpr const char* kTypeName = "SoundMgr";

    // cd 0 keeps the current cool-down (0 until the first non-zero Init).
    void Init(float cd);
    // Missing clips change nothing (the music keeps playing).
    void PlayMusic(const std::string& _name);
    float GetMusicLength() const;
    void PlaySound(const std::string& _name);
    // The player's volume becomes 0 when close, else vol.
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);

    float PlayCD() const { return playCD; }
    const SoundPlayer& SoundSource() const { return soundSource; }
    const SoundPlayer& BgSource() const { return bgSource; }

protected:
    void Awake() override;

private:
    void EnsurePlayers();

    SoundPlayer soundSource;
    SoundPlayer bgSource;
    std::map<std::string, double> playRecord;  // sound path -> game time it last played
    float playCD = 0.0f;
};
