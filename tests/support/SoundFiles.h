#pragma once
// Sound files for tests: silent mono 16-bit PCM WAV files of a given length,
// which the audio engine's libsndfile reads (whatever the file's extension,
// so a table's ".mp3" names can be served by WAV content), and what the
// audio engine's call log says was played.
#include <string>

namespace carnival::test {

// Writes the file at `path`, creating its folders.
void writeWav(const std::string& path, double seconds, int rate = 8000);

// How often the audio engine's call log shows a play of `path`.
int timesPlayed(const std::string& path);

}  // namespace carnival::test
