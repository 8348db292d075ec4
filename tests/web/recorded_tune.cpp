// The Linux build's music on the recording host: the MIDI messages the program's player sends in
// the first SECONDS seconds of the tune in FOLDER, one "status data1 data2" (decimal) a line, for
// the web test to compare with what the web edition sends.
//   web_recorded_tune FOLDER SECONDS
#include <cstdio>
#include <cstdlib>

#include "music/music_player.h"
#include "platform/host/backend.h"
#include "platform/host/recording/midi_record.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER SECONDS\n", argv[0]);
    return 2;
  }
  host::Select("record");
  if (!SetCurrentDirectoryA(argv[1])) {
    std::fprintf(stderr, "%s: cannot enter the folder\n", argv[1]);
    return 1;
  }
  musicPlayer.Start(songList);
  musicPlayer.MarkStarted();
  musicPlayer.OnActivateApp(TRUE);
  Sleep(static_cast<DWORD>(std::atoi(argv[2]) * 1000));
  musicPlayer.StopMusic();
  for (const host::MidiEvent& event : host::RecordedMidi()) {
    if (event.kind != host::MidiEventKind::Message) continue;
    std::printf("%u %u %u\n", event.message & 0xFF, (event.message >> 8) & 0xFF,
                (event.message >> 16) & 0xFF);
  }
  return 0;
}
