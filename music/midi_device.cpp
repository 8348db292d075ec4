#include "music/midi_device.h"

#include <cstring>

void OpenDevice(MidiEngine* engine) {
  EnterCriticalSection(&engine->m_lock);
  if (engine->m_hMidiOut == NULL) {
    // A song may still be playing to no device (an earlier opening failed); the handle is not
    // changed under a running timer.
    StopPlayback(engine);
    ChooseOutputDevice(engine);
    engine->m_hMidiOut = OpenMidiOut(engine->m_deviceId);
    if (engine->m_hMidiOut == NULL) engine->m_deviceId = -2;
  }
  LeaveCriticalSection(&engine->m_lock);
}

void ChooseOutputDevice(MidiEngine* engine) {
  const UINT count = midiOutGetNumDevs();
  for (UINT id = 0; id < count; ++id) {
    MIDIOUTCAPSA caps;
    if (midiOutGetDevCapsA(id, &caps, sizeof(caps)) != MMSYSERR_NOERROR) continue;
    caps.szPname[MAXPNAMELEN - 1] = '\0';
    if (std::strstr(caps.szPname, "401") == NULL) {
      engine->m_deviceId = static_cast<int>(id);
      return;
    }
  }
  engine->m_deviceId = -1;
}

HMIDIOUT OpenMidiOut(int deviceId) {
  HMIDIOUT handle = NULL;
  if (midiOutOpen(&handle, static_cast<UINT>(deviceId), 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    return NULL;
  }
  midiOutReset(handle);
  for (BYTE channel = 0; channel < 16; ++channel) {
    SendShortMessage(handle, 0xC0, channel, 0, 0);
    Sleep(10);
  }
  return handle;
}

void SendShortMessage(HMIDIOUT handle, BYTE kind, BYTE channel, BYTE data1, BYTE data2) {
  midiOutShortMsg(handle, (kind + channel) + data1 * 0x100 + data2 * 0x10000);
}

// Stops the timer even when no device is open, so that a song playing to no device does not
// go on after the music was stopped.
void CloseDevice(MidiEngine* engine) {
  EnterCriticalSection(&engine->m_lock);
  StopPlayback(engine);
  if (engine->m_hMidiOut != NULL) {
    midiOutClose(engine->m_hMidiOut);
    engine->m_hMidiOut = NULL;
  }
  ReleaseSong(&engine->m_song);
  LeaveCriticalSection(&engine->m_lock);
}
