#include "platform/winmm/midi.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

#include "platform/host/midi_output.h"
#include "platform/winmm/period_due.h"

// An open output: a handle is the address of one of these while it is in the open set.
struct MidiOutDevice {
  std::unique_ptr<host::MidiPort> port;
  BYTE runningStatus = 0;
};

namespace {

// The open handles. Sends hold the lock, so a handle closed on one thread is never used by a
// send on another. Never destroyed: a timer callback at exit may still send.
struct OpenDevices {
  std::mutex mutex;
  std::set<MidiOutDevice*> devices;
};

OpenDevices& Open() {
  static OpenDevices* open = new OpenDevices;
  return *open;
}

MidiOutDevice* Find(OpenDevices& open, HMIDIOUT handle) {
  auto* device = reinterpret_cast<MidiOutDevice*>(handle);
  return open.devices.count(device) != 0 ? device : nullptr;
}

// The MIDI mapper is device 0, the built-in synthesizer.
size_t DeviceIndex(UINT id) { return id == MIDI_MAPPER ? 0 : id; }

}  // namespace

UINT WINAPI midiOutGetNumDevs(void) { return static_cast<UINT>(host::Midi().Devices().size()); }

// Copies at most cbmoc bytes, so a short structure gets the beginning of the capabilities (test
// MidiOut.CapabilitiesCopyAtMostTheSizeGiven).
MMRESULT WINAPI midiOutGetDevCapsA(UINT_PTR uDeviceID, LPMIDIOUTCAPSA pmoc, UINT cbmoc) {
  const std::vector<host::MidiDeviceInfo> devices = host::Midi().Devices();
  if (uDeviceID >= devices.size()) return MMSYSERR_BADDEVICEID;
  if (cbmoc == 0) return MMSYSERR_NOERROR;
  if (pmoc == nullptr) return MMSYSERR_INVALPARAM;
  const host::MidiDeviceInfo& info = devices[uDeviceID];
  if (info.queryFails) return MMSYSERR_NODRIVER;
  MIDIOUTCAPSA caps{};
  caps.wMid = 0xFFFF;  // MM_UNMAPPED
  caps.wPid = 0xFFFF;  // MM_PID_UNMAPPED
  caps.vDriverVersion = 0x0100;
  std::strncpy(caps.szPname, info.name.c_str(), MAXPNAMELEN - 1);
  caps.wTechnology = info.synthesizer ? MOD_SWSYNTH : MOD_MIDIPORT;
  caps.wVoices = info.synthesizer ? 256 : 0;
  caps.wNotes = info.synthesizer ? 256 : 0;
  caps.wChannelMask = 0xFFFF;
  std::memcpy(pmoc, &caps, std::min<size_t>(cbmoc, sizeof(caps)));
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutOpen(LPHMIDIOUT phmo, UINT uDeviceID, DWORD_PTR dwCallback, DWORD_PTR,
                            DWORD fdwOpen) {
  if (phmo == nullptr) return MMSYSERR_INVALPARAM;
  *phmo = nullptr;
  if ((fdwOpen & CALLBACK_TYPEMASK) != CALLBACK_NULL || dwCallback != 0) return MMSYSERR_INVALFLAG;
  const size_t index = DeviceIndex(uDeviceID);
  if (index >= host::Midi().Devices().size()) return MMSYSERR_BADDEVICEID;
  auto device = std::make_unique<MidiOutDevice>();
  device->port = host::Midi().Open(index);
  if (!device->port) return MMSYSERR_NODRIVER;
  OpenDevices& open = Open();
  std::lock_guard<std::mutex> lock(open.mutex);
  open.devices.insert(device.get());
  *phmo = reinterpret_cast<HMIDIOUT>(device.release());
  return MMSYSERR_NOERROR;
}

// A status byte below 0x80 means running status: the low byte is the first data byte of a
// message with the status sent last (test MidiOut.MessageWithoutStatusUsesRunningStatus).
MMRESULT WINAPI midiOutShortMsg(HMIDIOUT hmo, DWORD dwMsg) {
  OpenDevices& open = Open();
  std::lock_guard<std::mutex> lock(open.mutex);
  MidiOutDevice* device = Find(open, hmo);
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  BYTE status = LOBYTE(dwMsg);
  BYTE data1 = HIBYTE(LOWORD(dwMsg));
  BYTE data2 = LOBYTE(HIWORD(dwMsg));
  if (status < 0x80) {
    data2 = data1;
    data1 = status;
    status = device->runningStatus;
    if (status == 0) return MMSYSERR_NOERROR;
  }
  if (status >= 0xF0) return MMSYSERR_NOERROR;  // system messages are not played
  device->runningStatus = status;
  const bool oneDataByte = status >= 0xC0 && status <= 0xDF;
  device->port->Send(status, data1 & 0x7F, oneDataByte ? 0 : data2 & 0x7F,
                     winmm::PeriodDueMicroseconds());
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutReset(HMIDIOUT hmo) {
  OpenDevices& open = Open();
  std::lock_guard<std::mutex> lock(open.mutex);
  MidiOutDevice* device = Find(open, hmo);
  if (device == nullptr) return MMSYSERR_INVALHANDLE;
  device->port->Reset();
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutClose(HMIDIOUT hmo) {
  std::unique_ptr<MidiOutDevice> device;
  {
    OpenDevices& open = Open();
    std::lock_guard<std::mutex> lock(open.mutex);
    device.reset(Find(open, hmo));
    if (!device) return MMSYSERR_INVALHANDLE;
    open.devices.erase(device.get());
  }
  return MMSYSERR_NOERROR;
}
