// What the recording backend keeps of MIDI output, and the device list that tests give it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/midi_output.h"

namespace host {

enum class MidiEventKind { Opened, Message, Reset, Closed };

struct MidiEvent {
  MidiEventKind kind;
  size_t device;      // index in the device list
  uint32_t message;   // Message: status | data1 << 8 | data2 << 16
  int64_t micros;     // when it was sent: std::chrono::steady_clock, in microseconds
  int64_t dueMicros;  // Message: when it was due (the timer period that sent it), same clock;
                      // others: when it happened
};

// The devices that the recording backend lists; by default one synthesizer.
void SetRecordedMidiDevices(std::vector<MidiDeviceInfo> devices);

std::vector<MidiEvent> RecordedMidi();
void ClearRecordedMidi();

}  // namespace host
