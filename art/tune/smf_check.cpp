#include "art/tune/smf_check.h"

#include <algorithm>
#include <utility>

namespace quillo_art {
namespace {

class TrackWalk {
 public:
  TrackWalk(const uint8_t* data, size_t length) : m_data(data), m_length(length) {}

  std::string Walk(SmfTrack* track) {
    uint64_t tick = 0;
    uint8_t running = 0;
    for (;;) {
      long delta = VarLen();
      if (delta < 0) return Fault("delta time");
      tick += uint64_t(delta);
      if (tick > 2147483647u) return Fault("total ticks");
      SmfEvent event;
      event.tick = uint32_t(tick);
      const int first = Byte();
      if (first < 0) return Fault("first byte");
      if (first == 0xFF) {
        const int type = Byte();
        if (type < 0) return Fault("meta type");
        event.status = 0xFF;
        event.metaType = uint8_t(type);
        if (type == 0x2F) {
          track->endTick = event.tick;
          track->events.push_back(event);
          track->chunkEndsWithEndOfTrack = m_at + 1 == m_length && m_data[m_at] == 0;
          return "";
        }
        if (!Payload(&event.data)) return Fault("meta length or data");
      } else if (first == 0xF0 || first == 0xF7) {
        event.status = uint8_t(first);
        if (!Payload(&event.data)) return Fault("sysex length or data");
      } else if (first > 0xF0) {
        return Fault("incorrect first byte");
      } else {
        int dataByte = first;
        if (first >= 0x80) {
          running = uint8_t(first);
          dataByte = Byte();
        } else {
          event.runningStatus = true;
          if (running == 0) return Fault("data byte without a status");
        }
        if (dataByte < 0 || dataByte >= 0x80) return Fault("first data byte");
        event.status = running;
        event.data.push_back(uint8_t(dataByte));
        if (running < 0xC0 || running > 0xDF) {
          const int second = Byte();
          if (second < 0 || second >= 0x80) return Fault("second data byte");
          event.data.push_back(uint8_t(second));
        }
      }
      track->events.push_back(std::move(event));
    }
  }

 private:
  int Byte() { return m_at < m_length ? m_data[m_at++] : -1; }

  long VarLen() {
    long value = 0;
    for (;;) {
      const int b = Byte();
      if (b < 0 || value > 0x7FFFFF) return -1;
      value = (value << 7) | (b & 0x7F);
      if (b < 0x80) return value;
    }
  }

  bool Payload(std::vector<uint8_t>* payload) {
    const long length = VarLen();
    if (length < 0 || size_t(length) > m_length - m_at) return false;
    payload->assign(m_data + m_at, m_data + m_at + length);
    m_at += size_t(length);
    return true;
  }

  std::string Fault(const char* what) const {
    return std::string(what) + " problem at offset " + std::to_string(m_at);
  }

  const uint8_t* m_data;
  size_t m_length;
  size_t m_at = 0;
};

uint32_t Be(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | b[at + size_t(i)];
  return v;
}

}  // namespace

std::string CheckSmf(const std::vector<uint8_t>& file, Smf* smf) {
  if (file.size() < 14 || std::string(file.begin(), file.begin() + 4) != "MThd" ||
      Be(file, 4, 4) != 6)
    return "no MThd header of length 6";
  smf->format = int(int16_t(Be(file, 8, 2)));
  smf->trackCount = int(int16_t(Be(file, 10, 2)));
  smf->division = int(int16_t(Be(file, 12, 2)));
  size_t at = 14;
  for (int i = 0; i < smf->trackCount; ++i) {
    if (at + 8 > file.size() ||
        std::string(file.begin() + long(at), file.begin() + long(at + 4)) != "MTrk")
      return "track " + std::to_string(i) + ": no MTrk chunk";
    const uint32_t length = Be(file, at + 4, 4);
    if (at + 8 + length > file.size())
      return "track " + std::to_string(i) + ": chunk runs past the end";
    SmfTrack track;
    const std::string fault = TrackWalk(file.data() + at + 8, length).Walk(&track);
    if (!fault.empty()) return "track " + std::to_string(i) + ": " + fault;
    smf->tracks.push_back(std::move(track));
    at += 8 + length;
  }
  return "";
}

double SecondsAt(const Smf& smf, uint32_t tick) {
  std::vector<std::pair<uint32_t, uint32_t>> tempos = {{0, 500000}};
  for (const SmfEvent& e : smf.tracks.at(0).events) {
    if (e.status == 0xFF && e.metaType == 0x51 && e.data.size() == 3)
      tempos.push_back({e.tick, uint32_t(e.data[0] << 16 | e.data[1] << 8 | e.data[2])});
  }
  double seconds = 0.0;
  for (size_t i = 0; i < tempos.size() && tempos[i].first < tick; ++i) {
    const uint32_t end = i + 1 < tempos.size() ? std::min(tempos[i + 1].first, tick) : tick;
    seconds += double(end - tempos[i].first) / smf.division * tempos[i].second / 1e6;
  }
  return seconds;
}

}  // namespace quillo_art
