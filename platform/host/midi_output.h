// MIDI outputs of the host: device 0 is the built-in synthesizer, then the ALSA sequencer's
// writable ports in (client, port) order. The recording backend replaces them with a list that
// tests set (platform/host/recording/midi_record.h); the null backend has one synthesizer that is
// silent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// Device 0 on every backend.
inline constexpr char kSynthesizerName[] = "Built-in Synthesizer";

struct MidiDeviceInfo {
  std::string name;
  bool synthesizer = false;  // false: a port to other hardware or software
  bool queryFails = false;   // its capability query fails (recording backend only)
};

// One open output. Messages are complete: a status byte 0x80..0xEF and its data bytes.
class MidiPort {
 public:
  virtual ~MidiPort() = default;
  // `dueMicros` is when the message is due, on std::chrono::steady_clock in microseconds; an
  // output that schedules plays every message a constant latency after its due time.
  virtual void Send(uint8_t status, uint8_t data1, uint8_t data2, int64_t dueMicros) = 0;
  // Turns off every note on every channel at once, dropping the messages not yet played.
  virtual void Reset() = 0;
};

class MidiOutputs {
 public:
  virtual ~MidiOutputs() = default;
  virtual std::vector<MidiDeviceInfo> Devices() = 0;
  // Opens device `index` of Devices(); null when it cannot be opened.
  virtual std::unique_ptr<MidiPort> Open(size_t index) = 0;
};

// The outputs of the chosen backend, created on first use.
MidiOutputs& Midi();

}  // namespace host
