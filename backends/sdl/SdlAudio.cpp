/*
 * Resolves clip paths to files under the assets root, keeps decoded effects in a cache, and sends
 * effects and music to SDL_mixer, whose final mix passes through a MixLimiter on the audio thread.
 * Open must succeed before anything is heard; until then playback requests go to the NullAudio
 * base and clip queries touch no decoder. Volumes and the mute flag live in the base class, and
 * the overrides here carry changes over to the mixer. Teardown runs in the reverse direction, from
 * playback down to the SDL subsystem.
 */
#include "backends/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "backends/sdl/MixLimiter.h"
#include "platform/Log.h"
#include "platform/assets/Resources.h"

namespace sdl {
namespace {

// ALSA prints its own errors on stderr (nine lines when there is no sound card) while SDL
// probes it; they go to the debug log instead, and SDL's error says what failed.
void AlsaErrorToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    (void)file, (void)line, (void)function, (void)err;
    // A longer message is cut to 511 characters; vsnprintf still ends it with a zero.
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    platform::Log::Debug(std::string("ALSA: ") + text);
}

// Must run before SDL's audio starts, since that start does the probing. An unset or empty
// SDL_AUDIODRIVER counts as possibly ALSA; a value such as "pulseaudio" leaves the library
// unloaded.
void QuietAlsa() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && *driver && std::string_view(driver) != "alsa") return;
    // SDL loads the same library later and finds the handler in place; it is never unloaded.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Looked up by name at run time, so the program needs no link to ALSA and starts on systems
    // without it.
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&AlsaErrorToLog);
}

// The mixer gives the length in bytes: 1024 stereo frames are 8192 bytes, so 2048 floats. The cast
// holds because Open lets the device change only the frequency, never the float format.
void LimitMix(void* limiter, Uint8* stream, int len) {
    static_cast<MixLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream),
                                               static_cast<std::size_t>(len) / sizeof(float));
}

}  // namespace

SdlAudio::SdlAudio(std::string assetsRoot) : mRoot(std::move(assetsRoot)) {}

SdlAudio::~SdlAudio() {
    if (!mOpen) {
        if (mSubsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Unhooked before the members are destroyed, so the audio thread cannot call into a freed
    // limiter.
    Mix_SetPostMix(nullptr, nullptr);
    if (mMusicHandle) Mix_FreeMusic(static_cast<Mix_Music*>(mMusicHandle));
    // Chunks are freed while the mixer is still open, after their channels were halted; null
    // entries stand for failed loads.
    for (auto& [_, chunk] : mChunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform::Log::Info(std::string("No audio device (") + SDL_GetError() + "); playing without sound");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // Mixed in float, which SDL adds without clamping, so the limiter sees the true sum; SDL
    // converts to whatever the device takes.
    if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        platform::Log::Info(std::string("No audio device (") + Mix_GetError() + "); playing without sound");
        // Not quit now: that joins the driver's device-watching thread, which sleeps up to a
        // tenth of a second between looks, and the start would wait for it.
        mSubsystemUp = true;
        return false;
    }
    Mix_AllocateChannels(16);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may have picked another rate than 44100, and the limiter's release per frame
    // depends on the real one.
    Mix_QuerySpec(&freq, &format, &channels);
    mLimiter = std::make_unique<MixLimiter>(freq, channels);
    Mix_SetPostMix(&LimitMix, mLimiter.get());
    mOpen = true;
    return true;
}

std::string SdlAudio::FindFile(std::string_view path) const {
    // The assets folder's rules: no path or link leads out of it.
    return platform::Resources::FindFileUnder(mRoot, path, ".ogg,.wav").value_or(std::string());
}

Mix_Chunk* SdlAudio::Chunk(std::string_view path) {
    auto it = mChunks.find(path);
    if (it != mChunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    const std::string file = FindFile(path);
    if (!file.empty() && mOpen) chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        platform::Log::Warning(file.empty() ? "Sound not found: " + std::string(path) + " (no .ogg or .wav); it stays silent"
                                            : "Sound " + file + " cannot be read (" + Mix_GetError() + "); it stays silent");
    }
    // Failures are stored too, so a missing clip warns once and the disk is not searched again on
    // each play.
    mChunks.emplace(std::string(path), chunk);
    return chunk;
}

bool SdlAudio::HasClip(std::string_view path) { return mOpen ? Chunk(path) != nullptr : !FindFile(path).empty(); }

float SdlAudio::ClipLength(std::string_view path) {
    Mix_Chunk* c = mOpen ? Chunk(path) : nullptr;
    if (!c) return 0.0f;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    if (freq <= 0 || channels <= 0 || bytesPerSample <= 0) return 0.0f;
    // SDL_mixer converts clips to the output format on loading, so the output spec gives bytes per
    // second: at 44100 Hz, stereo float, 352800, and a chunk of 176400 bytes lasts 0.5 s.
    return static_cast<float>(c->alen) / static_cast<float>(freq * channels * bytesPerSample);
}

bool SdlAudio::PlaySound(std::string_view path, float volume) {
    if (!mOpen) return NullAudio::PlaySound(path, volume);
    Mix_Chunk* c = Chunk(path);
    if (!c) return false;
    // Muted still counts as played, because the clip exists.
    if (mMuted) return true;
    const int ch = Mix_PlayChannel(-1, c, 0);
    // With all 16 channels busy the result is -1 and the sound is dropped. Otherwise volume 0.5 at
    // a sound volume of 0.5 gives 0.25, which is 32 of 128.
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::clamp(volume * mSoundVolume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    return true;
}

bool SdlAudio::PlayMusic(std::string_view path) {
    if (!mOpen) return NullAudio::PlayMusic(path);
    const std::string file = FindFile(path);
    // Loaded before the old track is halted, so a failure leaves the current one untouched.
    Mix_Music* m = file.empty() ? nullptr : Mix_LoadMUS(file.c_str());
    if (!m) {
        platform::Log::Warning(file.empty() ? "Music not found: " + std::string(path) + " (no .ogg or .wav); no music plays"
                                            : "Music " + file + " cannot be read (" + Mix_GetError() + "); no music plays");
        return false;
    }
    Mix_HaltMusic();
    if (mMusicHandle) Mix_FreeMusic(static_cast<Mix_Music*>(mMusicHandle));
    mMusicHandle = m;
    mMusic = std::string(path);
    ApplyMusicVolume();
    Mix_PlayMusic(m, -1);
    return true;
}

void SdlAudio::StopMusic() {
    NullAudio::StopMusic();
    if (mOpen) Mix_HaltMusic();
}

void SdlAudio::ApplyMusicVolume() {
    // Muting sets the volume to zero instead of halting, so the track runs on and is heard again
    // on unmuting.
    if (mOpen) Mix_VolumeMusic(mMuted ? 0 : static_cast<int>(mMusicVolume * MIX_MAX_VOLUME));
}

void SdlAudio::SetMusicVolume(float volume) {
    NullAudio::SetMusicVolume(volume);
    ApplyMusicVolume();
}

void SdlAudio::SetSoundVolume(float volume) { NullAudio::SetSoundVolume(volume); }

void SdlAudio::SetMuted(bool muted) {
    NullAudio::SetMuted(muted);
    // Running effects are cut off and do not resume on unmuting.
    if (mOpen && muted) Mix_HaltChannel(-1);
    ApplyMusicVolume();
}

}  // namespace sdl
