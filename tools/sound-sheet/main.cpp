// vlork-sound-sheet DIR [NAME...]: synthesises every named sound (or those named) and
// writes, for each, DIR/NAME.wav and DIR/NAME.png, plus DIR/summary.tsv with its levels,
// its seam if it loops, and how long it took to make, and DIR/contact-sheet.png with all
// the pictures at a glance.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SoundPlot.h"
#include "WavFile.h"
#include "audio/Analysis.h"
#include "audio/SoundLibrary.h"

namespace {

const char* kindName(audio::SoundKind k) {
    switch (k) {
        case audio::SoundKind::Effect:
            return "effect";
        case audio::SoundKind::Loop:
            return "loop";
        case audio::SoundKind::Music:
            return "music";
    }
    // Reached only by a value outside the three kinds; the switch has no default.
    return "?";
}

// The arguments go straight to snprintf, so strings must be passed as c_str(). Text beyond 255
// characters is cut off.
std::string format(const char* fmt, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

}  // namespace

// Returns 2 without a directory and 1 if it cannot be made. Later failures are counted while the
// work goes on, and lead to 1 at the end.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vlork-sound-sheet DIR [NAME...]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // With ec given, errors are reported there instead of thrown; a directory that already exists
    // is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "vlork-sound-sheet: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // Empty when only DIR is given, which the loop below takes to mean every sound.
    const std::vector<std::string> only(argv + 2, argv + argc);
    int failures = 0;
    for (const std::string& n : only) {
        const auto& cat = audio::soundCatalogue();
        // An unknown name is reported and counted, but the known ones are still made.
        if (std::none_of(cat.begin(), cat.end(), [&](const audio::SoundEntry& e) { return e.name == n; })) {
            std::fprintf(stderr, "vlork-sound-sheet: no sound is named %s\n", n.c_str());
            ++failures;
        }
    }
    // What the game pays at start-up: every sound registered and made, as the mixer does.
    {
        platform::SoundMixer mixer;
        // Times only the registering and making, not the building of the mixer. The mixer goes at
        // the end of this block; the loop below makes each sound anew to time it alone.
        const auto t0 = std::chrono::steady_clock::now();
        audio::registerAllSounds(mixer);
        mixer.prepareAll();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("registerAllSounds + prepareAll: %.1f ms (wall, the library made on all cores)\n", ms);
    }
    std::ofstream summary(dir / "summary.tsv");
    // The columns must keep the order in which the loop writes its values.
    summary << "name\tkind\tseconds\tchannels\tpeak_dbfs\trms_dbfs\tloudness_dbfs\tseam_step\tseam_typical_step"
               "\tseam_slope_change\tseam_typical_slope_change\tsynth_ms\n";
    std::printf("%-22s %-6s %7s %3s %7s %7s %7s %9s %9s %8s\n", "name", "kind", "seconds", "ch", "peak", "rms", "loud",
                "seamStep", "typStep", "ms");
    double totalMs = 0;
    std::vector<std::filesystem::path> pictures;
    for (const audio::SoundEntry& e : audio::soundCatalogue()) {
        const std::string name(e.name);
        // The loop follows the catalogue, not the command line, so a name given twice is still
        // made once and the output keeps the catalogue's order.
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) continue;
        const auto t0 = std::chrono::steady_clock::now();
        const platform::PcmBuffer pcm = e.make();
        // Taken right after make() so that measuring, plotting and writing do not count.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        totalMs += ms;
        const bool music = e.kind == audio::SoundKind::Music;
        const bool loops = e.kind != audio::SoundKind::Effect;
        const audio::Levels lv = audio::levelsOf(pcm, music ? audio::MUSIC_WINDOW : audio::EFFECT_WINDOW);
        // Effects do not repeat, so they get a default Seam, whose values still fill the columns
        // and keep the table's shape.
        const audio::Seam seam = loops ? audio::seamOf(pcm) : audio::Seam{};
        std::printf("%-22s %-6s %7.3f %3d %7.2f %7.2f %7.2f %9.5f %9.5f %8.1f\n", name.c_str(), kindName(e.kind),
                    lv.seconds, pcm.channels, lv.peakDb, lv.rmsDb, lv.loudnessDb, seam.step, seam.typicalStep, ms);
        summary << name << '\t' << kindName(e.kind) << '\t' << lv.seconds << '\t' << pcm.channels << '\t' << lv.peakDb
                << '\t' << lv.rmsDb << '\t' << lv.loudnessDb << '\t' << seam.step << '\t' << seam.typicalStep << '\t'
                << seam.slopeChange << '\t' << seam.typicalSlopeChange << '\t' << ms << '\n';
        PlotInfo info;
        info.loop = loops;
        info.lines.push_back(format("%s  (%s, %s)  %.3f s", name.c_str(), kindName(e.kind),
                                    pcm.channels == 2 ? "stereo" : "mono", lv.seconds));
        info.lines.push_back(format("peak %.2f dBFS   rms %.2f dBFS   loudness %.2f dBFS   made in %.1f ms", lv.peakDb,
                                    lv.rmsDb, lv.loudnessDb, ms));
        // If the WAV fails, the || skips the picture, and the sound counts as one failure either
        // way.
        if (!writeWav(dir / (name + ".wav"), pcm) || !plotSound(dir / (name + ".png"), pcm, info)) {
            std::fprintf(stderr, "vlork-sound-sheet: cannot write %s into %s\n", name.c_str(), dir.c_str());
            ++failures;
        }
        // Added even after a failure: contactSheet passes over a picture it cannot load, and the
        // others keep their places.
        pictures.push_back(dir / (name + ".png"));
    }
    if (!contactSheet(dir / "contact-sheet.png", pictures)) {
        std::fprintf(stderr, "vlork-sound-sheet: cannot write the contact sheet into %s\n", dir.c_str());
        ++failures;
    }
    // The sum of the single times, to set against the wall time printed at the start.
    std::printf("synthesis of all, one after another: %.1f ms\n", totalMs);
    return failures ? 1 : 0;
}
