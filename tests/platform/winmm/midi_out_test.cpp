// MIDI output, through the Windows interface only.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/winapi.h"

namespace {

TEST(MidiOut, DeviceZeroDescribesItself) {
  ASSERT_GE(midiOutGetNumDevs(), 1u);
  MIDIOUTCAPSA caps;
  ASSERT_EQ(midiOutGetDevCapsA(0, &caps, sizeof(caps)), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  EXPECT_GT(std::strlen(caps.szPname), 0u);
  EXPECT_LT(std::strlen(caps.szPname), static_cast<size_t>(MAXPNAMELEN));
  EXPECT_EQ(sizeof(MIDIOUTCAPSA), 52u);
}

TEST(MidiOut, CapabilitiesCopyAtMostTheSizeGiven) {
  MIDIOUTCAPSA caps;
  std::memset(&caps, 0xAB, sizeof(caps));
  ASSERT_EQ(midiOutGetDevCapsA(0, &caps, 0), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  EXPECT_EQ(caps.wMid, 0xABABu);
  ASSERT_EQ(midiOutGetDevCapsA(0, &caps, 4), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  EXPECT_NE(caps.wMid, 0xABABu);
  EXPECT_EQ(caps.vDriverVersion, 0xABABABABu);
  EXPECT_EQ(static_cast<BYTE>(caps.szPname[0]), 0xABu);
}

TEST(MidiOut, UnknownDevicesAreRefused) {
  const UINT count = midiOutGetNumDevs();
  MIDIOUTCAPSA caps;
  EXPECT_EQ(midiOutGetDevCapsA(count, &caps, sizeof(caps)),
            static_cast<MMRESULT>(MMSYSERR_BADDEVICEID));
  HMIDIOUT handle = reinterpret_cast<HMIDIOUT>(1);
  EXPECT_EQ(midiOutOpen(&handle, count, 0, 0, CALLBACK_NULL),
            static_cast<MMRESULT>(MMSYSERR_BADDEVICEID));
  EXPECT_EQ(handle, nullptr);
}

TEST(MidiOut, MapperOpensSendsResetsAndCloses) {
  HMIDIOUT handle = NULL;
  ASSERT_EQ(midiOutOpen(&handle, MIDI_MAPPER, 0, 0, CALLBACK_NULL),
            static_cast<MMRESULT>(MMSYSERR_NOERROR));
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(midiOutShortMsg(handle, 0x00C0), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  EXPECT_EQ(midiOutShortMsg(handle, 0x403C90), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  EXPECT_EQ(midiOutReset(handle), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  EXPECT_EQ(midiOutClose(handle), static_cast<MMRESULT>(MMSYSERR_NOERROR));
}

TEST(MidiOut, ClosedOrNullHandlesAreInvalid) {
  HMIDIOUT handle = NULL;
  ASSERT_EQ(midiOutOpen(&handle, 0, 0, 0, CALLBACK_NULL), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  ASSERT_EQ(midiOutClose(handle), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  const MMRESULT invalid = MMSYSERR_INVALHANDLE;
  EXPECT_EQ(midiOutShortMsg(handle, 0x403C90), invalid);
  EXPECT_EQ(midiOutReset(handle), invalid);
  EXPECT_EQ(midiOutClose(handle), invalid);
  EXPECT_EQ(midiOutShortMsg(NULL, 0x403C90), invalid);
  EXPECT_EQ(midiOutReset(NULL), invalid);
}

}  // namespace
