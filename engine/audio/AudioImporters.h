#pragma once

namespace engine {

// Lets the asset loader read WAV and Ogg Vorbis files as sound clips, each named after its file
// (without the extension). Safe to call again (after the loader was reset, say).
void RegisterAudioImporters();

}  // namespace engine
