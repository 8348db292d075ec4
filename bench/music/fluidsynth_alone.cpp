// The reference of the music benchmarks: FluidSynth alone plays a MIDI file over and over with its
// own player, timed by the samples it renders, through SDL audio as the program's output opens it
// (44100 Hz stereo float, 512-frame blocks), until it is killed.
//   fluidsynth_alone SOUNDFONT MIDI_FILE
#include <SDL.h>
#include <fluidsynth.h>

#include <cstdio>

namespace {

void Render(void* synth, Uint8* bytes, int length) {
  auto* out = reinterpret_cast<float*>(bytes);
  const int frames = length / static_cast<int>(2 * sizeof(float));
  fluid_synth_write_float(static_cast<fluid_synth_t*>(synth), frames, out, 0, 2, out, 1, 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SOUNDFONT MIDI_FILE\n", argv[0]);
    return 2;
  }
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", 44100);
  fluid_settings_setnum(settings, "synth.gain", 0.5);
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (fluid_synth_sfload(synth, argv[1], 1) == FLUID_FAILED) {
    std::fprintf(stderr, "cannot load %s\n", argv[1]);
    return 1;
  }
  fluid_player_t* player = new_fluid_player(synth);
  fluid_player_add(player, argv[2]);
  fluid_player_set_loop(player, -1);
  fluid_player_play(player);
  if (SDL_Init(SDL_INIT_AUDIO) != 0) return 1;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = Render;
  want.userdata = synth;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) return 1;
  SDL_PauseAudioDevice(device, 0);
  for (;;) SDL_Delay(1000);
}
