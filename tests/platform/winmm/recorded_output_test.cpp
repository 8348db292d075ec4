// What PlaySoundA and the MIDI calls hand to the host, seen through the recording backend.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>

#include "platform/host/recording/effect_record.h"
#include "platform/host/recording/midi_record.h"
#include "platform/winapi.h"
#include "tests/platform/winmm/wave_image.h"

namespace {

using host::EffectEventKind;
using wave_image::Bytes;

struct SoundCall {
  const char* sound;
  DWORD flags;
  BOOL result;
  EffectEventKind kind;
};

// One effect voice: each call starts, loops or stops it (test
// PlaySound.NewSoundReplacesThePlayingOne hears the replacing).
TEST(PlaySound, EachCallStartsLoopsOrStopsTheVoice) {
  const Bytes image = wave_image::Image({}, wave_image::Constant16(10, 100));
  const Bytes broken(32, 'x');
  const char* sound = wave_image::Pointer(image);
  const char* bad = wave_image::Pointer(broken);
  const SoundCall calls[] = {
      {sound, SND_ASYNC | SND_MEMORY, TRUE, EffectEventKind::Started},
      {sound, SND_ASYNC | SND_MEMORY | SND_LOOP, TRUE, EffectEventKind::Looped},
      {nullptr, 0, TRUE, EffectEventKind::Stopped},
      {bad, SND_ASYNC | SND_MEMORY, FALSE, EffectEventKind::Stopped},
      {sound, SND_MEMORY | SND_LOOP, FALSE, EffectEventKind::Stopped},  // a loop must be async
      {sound, SND_ASYNC, FALSE, EffectEventKind::Stopped},              // only memory images
  };
  for (const SoundCall& call : calls) {
    host::ClearRecordedEffects();
    EXPECT_EQ(PlaySoundA(call.sound, NULL, call.flags), call.result);
    const std::vector<host::EffectEvent> events = host::RecordedEffects();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, call.kind);
    EXPECT_EQ(events[0].image, call.sound);
  }
}

std::vector<uint32_t> Messages() {
  std::vector<uint32_t> messages;
  for (const host::MidiEvent& event : host::RecordedMidi()) {
    if (event.kind == host::MidiEventKind::Message) messages.push_back(event.message);
  }
  return messages;
}

TEST(MidiOut, MessageWithoutStatusUsesRunningStatus) {
  HMIDIOUT handle = NULL;
  ASSERT_EQ(midiOutOpen(&handle, 0, 0, 0, CALLBACK_NULL), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  host::ClearRecordedMidi();
  midiOutShortMsg(handle, 0x403C);  // no status yet: nothing is sent
  midiOutShortMsg(handle, 0x403C90);
  midiOutShortMsg(handle, 0x413E);  // running status: another note-on
  midiOutShortMsg(handle, 0x00F8);  // a system message is not played, nor is it a status
  midiOutShortMsg(handle, 0x4240);
  midiOutShortMsg(handle, 0xFF05C3);  // program change: only its data byte counts
  EXPECT_EQ(Messages(), (std::vector<uint32_t>{0x403C90, 0x413E90, 0x424090, 0x0005C3}));
  midiOutClose(handle);
}

TEST(MidiOut, DevicesAreListedWithTheirNamesAndTheMapperIsDeviceZero) {
  host::SetRecordedMidiDevices({{"Built-in Synthesizer", true, false},
                                {"A port with a name far longer than thirty-one", false, false},
                                {"Broken", false, true}});
  ASSERT_EQ(midiOutGetNumDevs(), 3u);
  MIDIOUTCAPSA caps;
  ASSERT_EQ(midiOutGetDevCapsA(0, &caps, sizeof(caps)), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  EXPECT_STREQ(caps.szPname, "Built-in Synthesizer");
  EXPECT_EQ(caps.wTechnology, MOD_SWSYNTH);
  ASSERT_EQ(midiOutGetDevCapsA(1, &caps, sizeof(caps)), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  EXPECT_STREQ(caps.szPname, "A port with a name far longer t");
  EXPECT_EQ(caps.wTechnology, MOD_MIDIPORT);
  EXPECT_EQ(midiOutGetDevCapsA(2, &caps, sizeof(caps)), static_cast<MMRESULT>(MMSYSERR_NODRIVER));

  host::ClearRecordedMidi();
  HMIDIOUT mapper = NULL, port = NULL;
  ASSERT_EQ(midiOutOpen(&mapper, MIDI_MAPPER, 0, 0, CALLBACK_NULL),
            static_cast<MMRESULT>(MMSYSERR_NOERROR));
  ASSERT_EQ(midiOutOpen(&port, 1, 0, 0, CALLBACK_NULL), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  midiOutReset(port);
  midiOutClose(mapper);
  midiOutClose(port);
  const std::vector<host::MidiEvent> events = host::RecordedMidi();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].kind, host::MidiEventKind::Opened);
  EXPECT_EQ(events[0].device, 0u);
  EXPECT_EQ(events[1].device, 1u);
  EXPECT_EQ(events[2].kind, host::MidiEventKind::Reset);
  EXPECT_EQ(events[2].device, 1u);
  EXPECT_EQ(events[3].kind, host::MidiEventKind::Closed);
  EXPECT_EQ(events[3].device, 0u);
}

struct Sender {
  HMIDIOUT handle;
  std::atomic<int> sent{0};
};

void CALLBACK SendNoteOn(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* sender = reinterpret_cast<Sender*>(user);
  if (sender->sent < 40) midiOutShortMsg(sender->handle, 0x403C90);
  ++sender->sent;
}

// A message sent from a timer callback carries the due time of the callback's own period, so
// that the output can schedule it however late the burst ran it; one sent from elsewhere is
// due when it is sent.
TEST(MidiOut, MessagesCarryTheDueTimeOfThePeriodThatSentThem) {
  Sender sender;
  ASSERT_EQ(midiOutOpen(&sender.handle, 0, 0, 0, CALLBACK_NULL),
            static_cast<MMRESULT>(MMSYSERR_NOERROR));
  host::ClearRecordedMidi();
  const UINT id =
      timeSetEvent(1, 0, SendNoteOn, reinterpret_cast<DWORD_PTR>(&sender), TIME_PERIODIC);
  while (sender.sent < 40) Sleep(5);
  timeKillEvent(id);
  const auto before = std::chrono::steady_clock::now();
  midiOutShortMsg(sender.handle, 0x80);
  const auto after = std::chrono::steady_clock::now();
  midiOutClose(sender.handle);

  std::vector<host::MidiEvent> messages;
  for (const host::MidiEvent& event : host::RecordedMidi()) {
    if (event.kind == host::MidiEventKind::Message) messages.push_back(event);
  }
  ASSERT_EQ(messages.size(), 41u);
  for (size_t i = 0; i < 40; ++i) {
    EXPECT_LE(messages[i].dueMicros, messages[i].micros);
    // One period apart, unless the thread fell more than 50 ms behind and started afresh.
    const int64_t step = i > 0 ? messages[i].dueMicros - messages[i - 1].dueMicros : 1000;
    EXPECT_TRUE(step == 1000 || step > 50000) << i << ": " << step;
  }
  const auto micros = [](std::chrono::steady_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
  };
  EXPECT_GE(messages[40].dueMicros, micros(before));
  EXPECT_LE(messages[40].dueMicros, micros(after));
}

TEST(MidiOut, OnlyCallbackNullIsOffered) {
  HMIDIOUT handle = NULL;
  EXPECT_EQ(midiOutOpen(&handle, 0, 1234, 0, 0x00030000 /* CALLBACK_FUNCTION */),
            static_cast<MMRESULT>(MMSYSERR_INVALFLAG));
  EXPECT_EQ(handle, nullptr);
}

}  // namespace
