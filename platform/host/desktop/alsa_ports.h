// The ALSA sequencer's writable ports, as MIDI outputs after the built-in synthesizer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/midi_output.h"

namespace host {

struct AlsaPort {
  int client;
  int port;
  std::string name;
};

// Every port that takes subscriptions for writing, of every client but the system's and our own,
// in (client, port) order. Empty without a sequencer (/dev/snd/seq).
std::vector<AlsaPort> ListAlsaPorts();

// Connects a port of our own to `port`; null when that fails.
std::unique_ptr<MidiPort> OpenAlsaPort(const AlsaPort& port);

}  // namespace host
