// The saved audio switches: booleans in the user storage, true meaning off.
// Start-up applies the music and effects switches to the volumes; the toggle
// items tagged 9996 to 9998 show them. Defined here once for both.
#pragma once

struct AudioSwitchKeys {
    static constexpr const char* kAudioEngineMute = "AudioEngineMute";          // all audio; no volume at start
    static constexpr const char* kBackgroundMusicMute = "BackgroundMusicMute";  // background music
    static constexpr const char* kSoundEffectsMute = "SoundEffectsMute";        // sound effects
};
