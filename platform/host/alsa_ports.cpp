#include "platform/host/alsa_ports.h"

#include <alsa/asoundlib.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace host {
namespace {

// The process's sequencer client, opened on first use and kept. ALSA handles are not safe to
// share between threads, so every use holds the lock.
struct Sequencer {
  std::mutex mutex;
  snd_seq_t* handle = nullptr;
  int client = -1;
};

Sequencer& TheSequencer() {
  static Sequencer* sequencer = [] {
    auto* created = new Sequencer;  // never destroyed: a timer callback at exit may still send
    if (access("/dev/snd/seq", R_OK | W_OK) == 0 &&
        snd_seq_open(&created->handle, "default", SND_SEQ_OPEN_OUTPUT, 0) == 0) {
      snd_seq_set_client_name(created->handle, "MIDI output");
      created->client = snd_seq_client_id(created->handle);
    } else {
      created->handle = nullptr;
    }
    return created;
  }();
  return *sequencer;
}

constexpr unsigned kWritable = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;

class AlsaMidiPort : public MidiPort {
 public:
  AlsaMidiPort(Sequencer& sequencer, int ownPort, const AlsaPort& target)
      : sequencer_(sequencer), ownPort_(ownPort), target_(target) {}

  ~AlsaMidiPort() override {
    std::lock_guard<std::mutex> lock(sequencer_.mutex);
    snd_seq_disconnect_to(sequencer_.handle, ownPort_, target_.client, target_.port);
    snd_seq_delete_simple_port(sequencer_.handle, ownPort_);
  }

  void Send(uint8_t status, uint8_t data1, uint8_t data2) override {
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
      case 0x80:
        snd_seq_ev_set_noteoff(&event, channel, data1, data2);
        break;
      case 0x90:
        snd_seq_ev_set_noteon(&event, channel, data1, data2);
        break;
      case 0xA0:
        snd_seq_ev_set_keypress(&event, channel, data1, data2);
        break;
      case 0xB0:
        snd_seq_ev_set_controller(&event, channel, data1, data2);
        break;
      case 0xC0:
        snd_seq_ev_set_pgmchange(&event, channel, data1);
        break;
      case 0xD0:
        snd_seq_ev_set_chanpress(&event, channel, data1);
        break;
      case 0xE0:
        snd_seq_ev_set_pitchbend(&event, channel, (data1 | data2 << 7) - 8192);
        break;
      default:
        return;
    }
    Output(&event);
  }

  // All notes off and sustain off on every channel.
  void Reset() override {
    for (uint8_t channel = 0; channel < 16; ++channel) {
      Send(0xB0 | channel, 64, 0);
      Send(0xB0 | channel, 123, 0);
    }
  }

 private:
  void Output(snd_seq_event_t* event) {
    snd_seq_ev_set_source(event, ownPort_);
    snd_seq_ev_set_dest(event, target_.client, target_.port);
    snd_seq_ev_set_direct(event);
    std::lock_guard<std::mutex> lock(sequencer_.mutex);
    snd_seq_event_output_direct(sequencer_.handle, event);
  }

  Sequencer& sequencer_;
  int ownPort_;
  AlsaPort target_;
};

}  // namespace

std::vector<AlsaPort> ListAlsaPorts() {
  Sequencer& sequencer = TheSequencer();
  std::vector<AlsaPort> ports;
  if (sequencer.handle == nullptr) return ports;
  std::lock_guard<std::mutex> lock(sequencer.mutex);
  snd_seq_client_info_t* clientInfo;
  snd_seq_port_info_t* portInfo;
  snd_seq_client_info_alloca(&clientInfo);
  snd_seq_port_info_alloca(&portInfo);
  snd_seq_client_info_set_client(clientInfo, -1);
  while (snd_seq_query_next_client(sequencer.handle, clientInfo) >= 0) {
    const int client = snd_seq_client_info_get_client(clientInfo);
    if (client == SND_SEQ_CLIENT_SYSTEM || client == sequencer.client) continue;
    snd_seq_port_info_set_client(portInfo, client);
    snd_seq_port_info_set_port(portInfo, -1);
    while (snd_seq_query_next_port(sequencer.handle, portInfo) >= 0) {
      if ((snd_seq_port_info_get_capability(portInfo) & kWritable) != kWritable) continue;
      ports.push_back(AlsaPort{client, snd_seq_port_info_get_port(portInfo),
                               snd_seq_port_info_get_name(portInfo)});
    }
  }
  std::sort(ports.begin(), ports.end(), [](const AlsaPort& a, const AlsaPort& b) {
    return a.client != b.client ? a.client < b.client : a.port < b.port;
  });
  return ports;
}

std::unique_ptr<MidiPort> OpenAlsaPort(const AlsaPort& port) {
  Sequencer& sequencer = TheSequencer();
  if (sequencer.handle == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(sequencer.mutex);
  const int ownPort = snd_seq_create_simple_port(
      sequencer.handle, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
      SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  if (ownPort < 0) return nullptr;
  if (snd_seq_connect_to(sequencer.handle, ownPort, port.client, port.port) < 0) {
    snd_seq_delete_simple_port(sequencer.handle, ownPort);
    return nullptr;
  }
  return std::make_unique<AlsaMidiPort>(sequencer, ownPort, port);
}

}  // namespace host
