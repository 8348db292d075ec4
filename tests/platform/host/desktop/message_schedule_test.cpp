// Where the synthesizer's schedule applies timed messages within the blocks it renders.
#include "platform/host/desktop/message_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/host/timer_burst.h"

namespace {

using host::MessageSchedule;
using host::TimedMessage;

constexpr double kRate = 44100;
constexpr int kBlock = 512;
constexpr int kQuantum = 64;
// The timer's burst and the synthesizer's margin for scheduling.
constexpr int64_t kExtraLatency = host::kTimerBurstMicros + 3000;

// Pulls blocks as an audio device would and notes at which sample each message was applied.
struct Device {
  MessageSchedule schedule{kRate, kExtraLatency, kQuantum};
  int64_t rendered = 0;
  std::vector<int64_t> appliedAt;
  int late = 0;

  void Pull(int64_t nowMicros) {
    late += schedule.Render(
        nowMicros, kBlock, [this](const TimedMessage&) { appliedAt.push_back(rendered); },
        [this](int count) { rendered += count; });
  }
};

int64_t BlockMicros(double rate) { return std::llround(kBlock * 1e6 / rate); }

// With pulls on time, a message due at t is applied at the synthesizer block nearest to the
// sample of t plus the latency (one device block and the extra latency), counted from the first
// pull; blocks never split elsewhere.
TEST(MessageSchedule, AppliesEachMessageAtTheBlockNearestItsDueSample) {
  Device device;
  const int64_t start = 1000000;
  device.Pull(start);
  const int64_t latency = device.schedule.LatencyMicros();
  EXPECT_NEAR(latency, kExtraLatency + 11610, 1);
  const int64_t dues[] = {start, start + 1000, start + 1700, start + 250000};
  for (int64_t due : dues) device.schedule.Add({due, 0x90, 60, 64});
  for (int block = 1; block < 40; ++block) device.Pull(start + block * BlockMicros(kRate));
  ASSERT_EQ(device.appliedAt.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const double sample = (dues[i] + latency - start) * kRate / 1e6;
    EXPECT_EQ(device.appliedAt[i], std::llround(sample / kQuantum) * kQuantum) << i;
  }
  EXPECT_EQ(device.late, 0);
}

// A device clock 4.5 % fast (as SDL's disk driver runs) with pulls jittered by up to 1 ms: after
// the clock has settled, messages on a 1 ms grid are applied on the grid of the device's own
// rate, within half a synthesizer block, and none comes too late.
TEST(MessageSchedule, FollowsADeviceClockThatRunsFastThroughJitter) {
  Device device;
  const double deviceRate = kRate * 1.045;
  std::srand(3);
  const int64_t start = 5000000;
  int64_t nextDue = start;
  const int64_t settled = start + 4000000;
  std::vector<int64_t> dues;
  for (int block = 0; block < 800; ++block) {
    const int64_t pull = start + std::llround(block * kBlock * 1e6 / deviceRate);
    // What a timer running in bursts has sent by now.
    for (; nextDue + host::kTimerBurstMicros <= pull; nextDue += 1000) {
      if (nextDue >= settled && (nextDue - settled) % 7000 == 0) {
        device.schedule.Add({nextDue, 0x90, 60, 64});
        dues.push_back(nextDue);
      }
    }
    device.Pull(pull + std::rand() % 1000);
  }
  ASSERT_GT(dues.size(), 100u);
  ASSERT_GE(device.appliedAt.size(), dues.size() - 10);
  // The grid's constant offset: the mean of what is left after the device's rate.
  const auto onGrid = [&](size_t i) { return (dues[i] - dues[0]) * deviceRate / 1e6; };
  double offset = 0;
  for (size_t i = 0; i < device.appliedAt.size(); ++i) offset += device.appliedAt[i] - onGrid(i);
  offset /= device.appliedAt.size();
  for (size_t i = 0; i < device.appliedAt.size(); ++i) {
    EXPECT_LE(std::fabs(device.appliedAt[i] - onGrid(i) - offset), kQuantum / 2 + 8) << i;
  }
  EXPECT_EQ(device.late, 0);
}

// A device that stops for 0.7 s after its first block (as SDL's PulseAudio stream does) and for
// 150 ms later on (an underrun), and pulls on time otherwise: the messages after either stop are
// applied on the grid of the pulls that follow it, from the first pulls on.
TEST(MessageSchedule, PlaysOnFromWhereADeviceStalled) {
  Device device;
  const int64_t start = 1000000;
  device.Pull(start);
  const int64_t latency = device.schedule.LatencyMicros();
  struct Run {
    int64_t firstBlock, resumedMicros;
  };
  const Run runs[] = {{1, start + 700000},
                      {200, start + 700000 + 199 * BlockMicros(kRate) + 150000}};
  std::vector<double> expected;
  for (const Run& run : runs) {
    for (int64_t due = run.resumedMicros + 100000; due < run.resumedMicros + 2000000;
         due += 50000) {
      device.schedule.Add({due - latency, 0x90, 60, 64});
      expected.push_back(run.firstBlock * kBlock + (due - run.resumedMicros) * kRate / 1e6);
    }
  }
  for (int block = 1; block < 400; ++block) {
    const Run& run = runs[block < runs[1].firstBlock ? 0 : 1];
    device.Pull(run.resumedMicros + (block - run.firstBlock) * BlockMicros(kRate));
  }
  ASSERT_EQ(device.appliedAt.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_LE(std::fabs(device.appliedAt[i] - expected[i]), kQuantum / 2 + 8) << i;
  }
  EXPECT_EQ(device.late, 0);
}

// A message whose sample has passed is applied at the start of the block and counted; Clear
// drops what waits, and Restart anchors the clock at the next pull again.
TEST(MessageSchedule, LateMessagesGoFirstAndClearedOnesNever) {
  Device device;
  device.Pull(0);
  device.Pull(BlockMicros(kRate));
  device.schedule.Add({-100000, 0xB0, 7, 100});
  device.Pull(2 * BlockMicros(kRate));
  ASSERT_EQ(device.appliedAt, (std::vector<int64_t>{2 * kBlock}));
  EXPECT_EQ(device.late, 1);

  device.schedule.Add({3 * BlockMicros(kRate), 0x90, 60, 64});
  device.schedule.Clear();
  for (int block = 3; block < 10; ++block) device.Pull(block * BlockMicros(kRate));
  EXPECT_EQ(device.appliedAt.size(), 1u);

  device.schedule.Restart();
  device.Pull(50000000);  // after a long pause the stream starts afresh at this sample
  device.schedule.Add({50000000, 0x90, 60, 64});
  for (int block = 1; block < 10; ++block) device.Pull(50000000 + block * BlockMicros(kRate));
  ASSERT_EQ(device.appliedAt.size(), 2u);
  const double sample = 10 * kBlock + device.schedule.LatencyMicros() * kRate / 1e6;
  EXPECT_EQ(device.appliedAt[1], std::llround(sample / kQuantum) * kQuantum);
}

}  // namespace
