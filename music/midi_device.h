// The MIDI output device of the engine: the first device whose name lacks "401" (else the MIDI
// mapper), opened, reset and set to program 0 on every channel; and closed again.
#pragma once

#include "music/sequencer.h"
#include "platform/winapi.h"

// Chooses and opens a device unless one is open; m_deviceId is -2 when the opening failed.
void OpenDevice(MidiEngine* engine);

// Sets m_deviceId: the first device whose capabilities can be read and whose name does not
// contain "401", or -1 (the MIDI mapper).
void ChooseOutputDevice(MidiEngine* engine);

// An open, reset device with program 0 on all 16 channels, 10 ms apart; null if it cannot open.
HMIDIOUT OpenMidiOut(int deviceId);

// Sends (kind + channel) | data1 << 8 | data2 << 16.
void SendShortMessage(HMIDIOUT handle, BYTE kind, BYTE channel, BYTE data1, BYTE data2);

// Stops the music, closes the device and releases the song.
void CloseDevice(MidiEngine* engine);
