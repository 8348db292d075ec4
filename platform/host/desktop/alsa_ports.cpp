#include "platform/host/desktop/alsa_ports.h"

#include <alsa/asoundlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/host/timer_burst.h"

namespace host {
namespace {

int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Messages are delivered this long after their due time, by which the timer's burst has sent
// them.
constexpr int64_t kLatencyMicros = kTimerBurstMicros + 2000;

// The process's sequencer client, opened on first use and kept, with a queue whose real time
// runs from originMicros on the steady clock. ALSA handles are not safe to share between
// threads, so every use holds the lock.
struct Sequencer {
  std::mutex mutex;
  snd_seq_t* handle = nullptr;
  int client = -1;
  int queue = -1;
  int64_t originMicros = 0;
};

// Starts a queue and reads where its clock stands; -1 when there is none.
int StartQueue(snd_seq_t* handle, int64_t* originMicros) {
  const int queue = snd_seq_alloc_named_queue(handle, "MIDI output");
  if (queue < 0) return -1;
  snd_seq_start_queue(handle, queue, nullptr);
  snd_seq_drain_output(handle);
  snd_seq_queue_status_t* status;
  snd_seq_queue_status_alloca(&status);
  if (snd_seq_get_queue_status(handle, queue, status) < 0) {
    snd_seq_free_queue(handle, queue);
    return -1;
  }
  const snd_seq_real_time_t* time = snd_seq_queue_status_get_real_time(status);
  *originMicros = SteadyMicros() - (time->tv_sec * int64_t{1000000} + time->tv_nsec / 1000);
  return queue;
}

Sequencer& TheSequencer() {
  static Sequencer* sequencer = [] {
    auto* created = new Sequencer;  // never destroyed: a timer callback at exit may still send
    if (access("/dev/snd/seq", R_OK | W_OK) == 0 &&
        snd_seq_open(&created->handle, "default", SND_SEQ_OPEN_OUTPUT, 0) == 0) {
      snd_seq_set_client_name(created->handle, "MIDI output");
      created->client = snd_seq_client_id(created->handle);
      created->queue = StartQueue(created->handle, &created->originMicros);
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
    DropScheduled();
    snd_seq_disconnect_to(sequencer_.handle, ownPort_, target_.client, target_.port);
    snd_seq_delete_simple_port(sequencer_.handle, ownPort_);
  }

  void Send(uint8_t status, uint8_t data1, uint8_t data2, int64_t dueMicros) override {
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
    std::lock_guard<std::mutex> lock(sequencer_.mutex);
    if (sequencer_.queue >= 0) {
      const int64_t at = dueMicros + kLatencyMicros - sequencer_.originMicros;
      snd_seq_real_time_t time{static_cast<unsigned>(std::max<int64_t>(at, 0) / 1000000),
                               static_cast<unsigned>(std::max<int64_t>(at, 0) % 1000000 * 1000)};
      snd_seq_ev_schedule_real(&event, sequencer_.queue, 0, &time);
    } else {
      snd_seq_ev_set_direct(&event);
    }
    Output(&event);
  }

  // Drops what is scheduled, then all notes off and sustain off on every channel, at once.
  void Reset() override {
    std::lock_guard<std::mutex> lock(sequencer_.mutex);
    DropScheduled();
    for (uint8_t channel = 0; channel < 16; ++channel) {
      for (uint8_t controller : {64, 123}) {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        snd_seq_ev_set_controller(&event, channel, controller, 0);
        snd_seq_ev_set_direct(&event);
        Output(&event);
      }
    }
  }

 private:
  // With the lock held.
  void Output(snd_seq_event_t* event) {
    snd_seq_ev_set_source(event, ownPort_);
    snd_seq_ev_set_dest(event, target_.client, target_.port);
    snd_seq_event_output_direct(sequencer_.handle, event);
  }

  // With the lock held: removes the events on the queue for the target that are not yet out.
  void DropScheduled() {
    if (sequencer_.queue < 0) return;
    snd_seq_remove_events_t* remove;
    snd_seq_remove_events_alloca(&remove);
    snd_seq_remove_events_set_condition(remove, SND_SEQ_REMOVE_OUTPUT | SND_SEQ_REMOVE_DEST);
    snd_seq_remove_events_set_queue(remove, sequencer_.queue);
    snd_seq_addr_t dest{static_cast<unsigned char>(target_.client),
                        static_cast<unsigned char>(target_.port)};
    snd_seq_remove_events_set_dest(remove, &dest);
    snd_seq_remove_events(sequencer_.handle, remove);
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
