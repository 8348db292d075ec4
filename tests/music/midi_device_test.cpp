#include "music/midi_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/recording/midi_record.h"

namespace {

using host::MidiEventKind;

std::vector<host::MidiDeviceInfo> Devices(std::initializer_list<const char*> names) {
  std::vector<host::MidiDeviceInfo> devices;
  for (const char* name : names) devices.push_back({name, false, false});
  return devices;
}

struct ChoiceCase {
  const char* name;
  std::vector<host::MidiDeviceInfo> devices;
  int deviceId;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class MidiDeviceChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(MidiDeviceChoice, Chooses) {
  host::SetRecordedMidiDevices(GetParam().devices);
  MidiEngine engine;
  ChooseOutputDevice(&engine);
  EXPECT_EQ(engine.m_deviceId, GetParam().deviceId);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, MidiDeviceChoice,
    testing::Values(
        ChoiceCase{"FirstDevice", Devices({"Synth", "Port"}), 0},
        ChoiceCase{"PassesOver401", Devices({"MPU-401 UART", "Synth"}), 1},
        ChoiceCase{"401InsideALongerNumber", Devices({"Port 14012", "Synth"}), 1},
        ChoiceCase{"No401AnywhereElse", Devices({"401", "x401y", "Synth 40 1"}), 2},
        ChoiceCase{"OnlyDevicesWith401", Devices({"401", "SC-4010"}), -1},
        ChoiceCase{"NoDevices", {}, -1},
        ChoiceCase{"FailingQueryIsSkipped", {{"Synth", false, true}, {"Port", false, false}}, 1}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

std::vector<host::MidiEvent> Events() { return host::RecordedMidi(); }

TEST(MidiDevice, OpenResetsAndSetsProgramZeroOnEveryChannelInOrder) {
  host::SetRecordedMidiDevices(Devices({"MPU-401", "Synth"}));
  MidiEngine engine;
  OpenDevice(&engine);
  ASSERT_NE(engine.m_hMidiOut, nullptr);
  EXPECT_EQ(engine.m_deviceId, 1);
  const std::vector<host::MidiEvent> events = Events();
  ASSERT_EQ(events.size(), 18u);
  EXPECT_EQ(events[0].kind, MidiEventKind::Opened);
  EXPECT_EQ(events[0].device, 1u);
  EXPECT_EQ(events[1].kind, MidiEventKind::Reset);
  for (int channel = 0; channel < 16; ++channel) {
    const host::MidiEvent& change = events[2 + channel];
    EXPECT_EQ(change.kind, MidiEventKind::Message);
    EXPECT_EQ(change.message, 0xC0u + channel);
    if (channel > 0) {
      EXPECT_GE(change.micros - events[1 + channel].micros, 10000);
    }
  }
  CloseDevice(&engine);
}

TEST(MidiDevice, NoQualifyingDeviceOpensTheMapper) {
  host::SetRecordedMidiDevices(Devices({"401"}));
  MidiEngine engine;
  OpenDevice(&engine);
  EXPECT_EQ(engine.m_deviceId, -1);
  ASSERT_NE(engine.m_hMidiOut, nullptr);
  EXPECT_EQ(Events().front().device, 0u);  // the mapper is device 0
  CloseDevice(&engine);
}

TEST(MidiDevice, FailedOpeningLeavesNoHandleAndTriesAgainNextTime) {
  host::SetRecordedMidiDevices({});
  MidiEngine engine;
  OpenDevice(&engine);
  EXPECT_EQ(engine.m_hMidiOut, nullptr);
  EXPECT_EQ(engine.m_deviceId, -2);
  host::SetRecordedMidiDevices(Devices({"Synth"}));
  OpenDevice(&engine);
  EXPECT_NE(engine.m_hMidiOut, nullptr);
  EXPECT_EQ(engine.m_deviceId, 0);
  CloseDevice(&engine);
}

TEST(MidiDevice, OpenWhileOpenLeavesTheDeviceAlone) {
  MidiEngine engine;
  OpenDevice(&engine);
  const HMIDIOUT handle = engine.m_hMidiOut;
  host::ClearRecordedMidi();
  OpenDevice(&engine);
  EXPECT_EQ(engine.m_hMidiOut, handle);
  EXPECT_TRUE(Events().empty());
  CloseDevice(&engine);
}

TEST(MidiDevice, CloseClosesOnceAndKeepsTheChoice) {
  MidiEngine engine;
  CloseDevice(&engine);
  EXPECT_TRUE(Events().empty());
  OpenDevice(&engine);
  CloseDevice(&engine);
  CloseDevice(&engine);
  int closed = 0;
  for (const host::MidiEvent& event : Events()) closed += event.kind == MidiEventKind::Closed;
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(engine.m_hMidiOut, nullptr);
  EXPECT_EQ(engine.m_deviceId, 0);
}

TEST(MidiDevice, SendShortMessagePacksKindChannelAndData) {
  MidiEngine engine;
  OpenDevice(&engine);
  host::ClearRecordedMidi();
  SendShortMessage(engine.m_hMidiOut, 0x90, 9, 0x24, 0x7F);
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].message, 0x7F2499u);
  CloseDevice(&engine);
}

}  // namespace
