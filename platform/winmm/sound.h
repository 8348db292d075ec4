// PlaySoundA: one effect voice; starting a sound ends the one playing.
#pragma once
#include "platform/windef.h"

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008

// Plays the RIFF WAVE image at pszSound (PCM, mono or stereo, 8 or 16 bits, any rate) with
// SND_MEMORY; a null pszSound stops the sound that is playing. Returns FALSE for an image it
// cannot play, which only stops the sound playing, and for a sound given any other way.
BOOL WINAPI PlaySoundA(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound);
