// QUILLO_HOST=null picks the null backend's row of services: nothing shown, played, kept or
// printed, and one synthesizer that opens silently.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/host/audio_output.h"
#include "platform/host/midi_output.h"
#include "platform/host/printers.h"
#include "platform/host/recording/display_record.h"
#include "platform/host/recording/effect_record.h"
#include "platform/host/recording/midi_record.h"
#include "platform/host/recording/print_record.h"

namespace {

TEST(NullBackend, EveryServiceIsTheNullOne) {
  ASSERT_TRUE(host::OpenDisplay());
  EXPECT_EQ(host::Recording(), nullptr);
  host::InputEvent posted;
  posted.kind = host::InputEvent::Kind::Key;
  host::TheDisplay().PostEvent(posted);
  host::InputEvent taken;
  ASSERT_TRUE(host::TheDisplay().PollEvent(taken));
  EXPECT_EQ(taken.kind, host::InputEvent::Kind::Key);

  host::Audio().PlayEffect(&posted, std::make_shared<host::PcmSound>(), false);
  EXPECT_TRUE(host::RecordedEffects().empty());

  const std::vector<host::MidiDeviceInfo> devices = host::Midi().Devices();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_TRUE(devices[0].synthesizer);
  std::unique_ptr<host::MidiPort> port = host::Midi().Open(0);
  ASSERT_NE(port, nullptr);
  port->Send(0x90, 60, 100, 0);
  EXPECT_TRUE(host::RecordedMidi().empty());
  EXPECT_EQ(host::Midi().Open(1), nullptr);

  const host::DestinationList list = host::ThePrinters().Destinations(nullptr);
  EXPECT_TRUE(list.destinations.empty());
  EXPECT_FALSE(list.serverReached);
  EXPECT_EQ(host::ThePrinters().Submit(host::PrintJob(), nullptr), host::PrintProblem::Unreachable);
  EXPECT_TRUE(host::RecordedPrintJobs().empty());
}

}  // namespace
