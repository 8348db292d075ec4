// The music tests play into the recording host: MIDI messages and device lists that the tests
// read and set. Every test starts with one device, a synthesizer, and nothing recorded.
#include <gtest/gtest.h>

#include "platform/host/backend.h"
#include "platform/host/recording/midi_record.h"

namespace {

class FreshRecording : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    host::SetRecordedMidiDevices({{"Synthesizer", true, false}});
    host::ClearRecordedMidi();
  }
};

}  // namespace

int main(int argc, char** argv) {
  host::Select("record");
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new FreshRecording);
  return RUN_ALL_TESTS();
}
