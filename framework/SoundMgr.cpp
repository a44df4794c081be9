/*
 * Plays looping music and one-shot sounds through platform::AudioOut(), keeping the clip and
 * volume of each in a SoundPlayer. A play call that goes through pushes the stored volume first,
 * so a volume set earlier also holds for the next clip. Awake creates the child nodes.
 */
#include "framework/SoundMgr.h"

#include "platform/Time.h"
#include "platform/services/Audio.h"

void SoundMgr::Awake() {
    KxSingletonComponent<SoundMgr>::Awake();
    if (!Enabled()) return;  // a duplicate that switched itself off
    EnsurePlayers();
}

void SoundMgr::EnsurePlayers() {
    if (!bgSource.node) {
        bgSource.node = node()->CreateChild("musicBg");
        bgSource.loop = true;
    }
    if (!soundSource.node) soundSource.node = node()->CreateChild("soundGo");
}

void SoundMgr::Init(float cd) {
    if (cd != 0.0f) playCD = cd;
}

void SoundMgr::PlayMusic(const std::string& _name) {
    auto& audio = platform::AudioOut();
    if (!audio.HasClip(_name)) return;
    // Stored only once the clip was found, so GetMusicLength keeps describing the last music that
    // could be played.
    bgSource.clip = _name;
    audio.SetMusicVolume(bgSource.volume);
    audio.PlayMusic(_name);
}

float SoundMgr::GetMusicLength() const {
    return bgSource.clip.empty() ? 0.0f : platform::AudioOut().ClipLength(bgSource.clip);
}

void SoundMgr::PlaySound(const std::string& _name) {
    const double now = platform::Time::TimeSinceStart();
    auto it = playRecord.find(_name);
    // A refused call leaves the record alone: with playCD 0.5 and a play at 10.0, a call at 10.3
    // is dropped and one at 10.6 goes through.
    if (it != playRecord.end() && now - it->second < playCD) return;
    playRecord[_name] = now;
    auto& audio = platform::AudioOut();
    if (!audio.HasClip(_name)) return;
    audio.SetSoundVolume(soundSource.volume);
    audio.PlaySound(_name, 1.0f);
}

void SoundMgr::SetMusicVol(float vol, bool close) {
    bgSource.volume = close ? 0.0f : vol;
    platform::AudioOut().SetMusicVolume(bgSource.volume);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    soundSource.volume = close ? 0.0f : vol;
    platform::AudioOut().SetSoundVolume(soundSource.volume);
}
