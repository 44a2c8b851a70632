// What opening a song costs in the frame it is opened in, for an Ogg
// Vorbis song with 19 MB of cover art: the file is opened, its headers
// are read and the stream is made ready to play.
//   target: at most 16 ms (one frame at 60 Hz).
#include "bench/support/allegrobench.h"
#include "sound/streamedfile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// The song, made with sox, oggenc and vorbiscomment (a picture comment of
// 19 MB of base64 text, which the decoder takes as it takes any comment);
// "" when a tool is missing.
const std::string& SongWithArt()
{
    static const std::string path = [] {
        const std::string dir = "/tmp/olvanti-bench-songopen";
        const std::string song = dir + "/art.ogg";
        const std::string command = "mkdir -p " + dir + " && cd " + dir
            + " && sox -n -r 44100 -c 2 -b 16 -e signed-integer tone.wav synth 2 sine 440 2>/dev/null"
              " && oggenc -Q -o plain.ogg tone.wav"
              " && head -c 14250000 /dev/urandom | base64 -w0 | sed 's/^/METADATA_BLOCK_PICTURE=/' > art.txt"
              " && vorbiscomment -w -c art.txt plain.ogg art.ogg";
        return std::system(command.c_str()) == 0 ? song : std::string();
    }();
    return path;
}

void BM_OpenOggWithCoverArt(benchmark::State& state)
{
    if (SongWithArt().empty()) {
        state.SkipWithError("sox, oggenc or vorbiscomment missing");
        return;
    }
    for (auto _ : state) {
        OGGFILE* song = open_ogg_file(SongWithArt());
        if (!song) {
            state.SkipWithError("the song did not open");
            return;
        }
        close_ogg_file(song);
    }
}
BENCHMARK(BM_OpenOggWithCoverArt)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    return allegrobench::RunHeadless(argc, argv, [] {
        const std::string measure = "opening an Ogg song with 19 MB of cover art";
        const double open = allegrobench::Times().Seconds("BM_OpenOggWithCoverArt");
        if (open > 0)
            benchsupport::Result(measure, benchsupport::Format("%.1f ms", open * 1e3), "at most 16 ms",
                                 open <= 16e-3);
        else
            benchsupport::Skipped(measure, "at most 16 ms", "the song could not be made or opened");
    });
}
