// Multimedia: the clock and timer periods, multimedia timers, PlaySound and MIDI output.
#pragma once
#include "platform/winmm/clock.h"
#include "platform/winmm/midi.h"
#include "platform/winmm/mmtimer.h"
#include "platform/winmm/sound.h"
