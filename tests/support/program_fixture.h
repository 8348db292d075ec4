// Runs the program's main window in the test's own process on the recording host: a data
// directory of the test's own, the real resources, and the window's messages pumped by the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/winapi.h"
#include "tests/support/program_window.h"

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the main window as start-up does and paints the intro.
  void StartProgram();
  // Dismisses the intro (command 1008) and lets the colouring screen open.
  void OpenBook();
  // Dispatches every message that is waiting (timers only when due).
  void Pump() { PumpWaitingMessages(); }
  // Pumps for a while, so that due timers and animations run.
  void PumpFor(int milliseconds);

  COLORREF ScreenPixel(int x, int y);
  std::string PagePath(int page) const;  // in the data directory
  std::string DataDirectory() const { return data_; }

  HWND window_ = NULL;

 private:
  std::string data_;
  std::string previousDirectory_;
};

std::string PristinePage(int page);
