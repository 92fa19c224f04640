/*
 * Turns PCM sound into PNG pictures with cairo and tiles finished pictures into one. plotSound
 * writes the header text, then stacks the waveform, level and spectrogram panels downwards, giving
 * each helper the y of its top, and for a loop lays the seam inset over the waveform last. The
 * three panels map column x to frame frames * x / WIDTH, so a moment in the sound stands in the
 * same column in each. The spectrogram sets pixels directly while the other helpers draw through
 * the context, so their order matters. contactSheet reads its pictures back from disk, so they
 * must have been written before.
 */
#include "SoundPlot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>

#include "audio/Dsp.h"

namespace {

constexpr int WIDTH = 1400;
constexpr int HEADER = 54;
constexpr int WAVE_H = 200;
constexpr int LEVEL_H = 110;
constexpr int SPEC_H = 260;
// 54 + 200 + 110 + 260 = 624 pixels.
constexpr int HEIGHT = HEADER + WAVE_H + LEVEL_H + SPEC_H;
// Must be a power of two, as fft halves and doubles its way through the buffer.
constexpr int FFT_SIZE = 2048;
constexpr double LOW_HZ = 40, HIGH_HZ = 20000;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Samples are interleaved: in stereo, frame 10 of channel 1 is sample 21. The result lies from -1
// to just under 1. Nothing checks the range, so callers keep frame below frames().
double sampleAt(const platform::PcmBuffer& pcm, std::size_t frame, int channel) {
    return pcm.samples[frame * static_cast<std::size_t>(pcm.channels) + static_cast<std::size_t>(channel)] / 32768.0;
}

// The mean of the channels, so opposite signals cancel: 0.5 and -0.5 give 0.
double monoAt(const platform::PcmBuffer& pcm, std::size_t frame) {
    double v = 0;
    for (int c = 0; c < pcm.channels; ++c) v += sampleAt(pcm, frame, c);
    return v / pcm.channels;
}

// Forward transform in place, radix 2, with no scaling of the result; the caller divides by the
// size.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the values in bit-reversed order. j counts upwards with its bits mirrored: for n = 8, i
    // = 1 meets j = 4. Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of len / 2 values into one of len, until a single one spans
    // the buffer. wk steps through the roots of unity by repeated multiplication.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -audio::TWO_PI / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Dark blue through purple and orange to pale yellow.
std::uint32_t heat(double t) {
    static constexpr double STOPS[5][3] = {{0, 0, 0}, {20, 20, 110}, {140, 30, 150}, {240, 120, 30}, {255, 250, 200}};
    t = std::clamp(t, 0.0, 1.0) * 4;
    // Capped at 3 so that t = 1 becomes the end of the last segment (i = 3, f = 1) and STOPS[i +
    // 1] stays inside the table. A t of 0.5 gives 2.0, exactly the third stop.
    const int i = std::min(3, static_cast<int>(t));
    const double f = t - i;
    std::uint32_t rgb[3];
    for (int c = 0; c < 3; ++c) rgb[c] = static_cast<std::uint32_t>(STOPS[i][c] + (STOPS[i + 1][c] - STOPS[i][c]) * f);
    return 0xff000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

void text(cairo_t* cr, double x, double y, const std::string& s) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

// Each column is a vertical bar over the lowest and highest sample of its frames, so even a peak
// much shorter than a column shows.
void drawWave(cairo_t* cr, const platform::PcmBuffer& pcm, int top) {
    const std::size_t frames = pcm.frames();
    // Four pixels stay free above and below, so full scale reaches 96 px from the middle.
    const double mid = top + WAVE_H / 2.0, half = WAVE_H / 2.0 - 4;
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_rectangle(cr, 0, top, WIDTH, WAVE_H);
    cairo_fill(cr);
    // Guides at -3 and -6 dB of full scale, and full scale itself.
    for (double db : {0.0, -3.0, -6.0}) {
        const double g = audio::dbToGain(db) * half;
        cairo_set_source_rgba(cr, 1, 1, 1, db == 0 ? 0.35 : 0.15);
        for (double y : {mid - g, mid + g}) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, WIDTH, y);
        }
        cairo_stroke(cr);
    }
    // There are two rows, so the sound may have at most two channels; drawSeam has the same limit.
    const double colours[2][3] = {{0.35, 0.75, 1.0}, {1.0, 0.6, 0.25}};
    for (int c = 0; c < pcm.channels; ++c) {
        cairo_set_source_rgba(cr, colours[c][0], colours[c][1], colours[c][2], pcm.channels == 2 ? 0.6 : 0.9);
        for (int x = 0; x < WIDTH; ++x) {
            const std::size_t from = frames * static_cast<std::size_t>(x) / WIDTH;
            // At least one frame per column, for sounds with fewer frames than columns: with 700
            // frames, columns 0 and 1 both show frame 0.
            const std::size_t to = std::max(from + 1, frames * static_cast<std::size_t>(x + 1) / WIDTH);
            // Starting from 0 ties the bar to the middle line: samples from 0.2 to 0.5 are drawn
            // from 0 to 0.5.
            double lo = 0, hi = 0;
            for (std::size_t i = from; i < to && i < frames; ++i) {
                const double v = sampleAt(pcm, i, c);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            cairo_move_to(cr, x + 0.5, mid - hi * half);
            // The extra half pixel gives a silent column a short line instead of one of no length.
            cairo_line_to(cr, x + 0.5, mid - lo * half + 0.5);
        }
        cairo_stroke(cr);
    }
}

void drawLevel(cairo_t* cr, const platform::PcmBuffer& pcm, int top) {
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_rectangle(cr, 0, top, WIDTH, LEVEL_H);
    cairo_fill(cr);
    // 0 dB lies 2 px below the panel's top and -60 dB at 108; -30 dB falls halfway, at 55.
    // Anything quieter rests on the bottom.
    auto yOf = [&](double db) { return top + (std::clamp(db, -60.0, 0.0) / -60.0) * (LEVEL_H - 4) + 2; };
    cairo_set_font_size(cr, 10);
    for (double db : {-12.0, -24.0, -36.0, -48.0}) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
        cairo_move_to(cr, 0, yOf(db));
        cairo_line_to(cr, WIDTH, yOf(db));
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        text(cr, 4, yOf(db) - 2, std::to_string(int(db)) + " dB");
    }
    // RMS over 10 ms.
    const std::size_t frames = pcm.frames();
    const std::size_t window = static_cast<std::size_t>(audio::samplesFor(0.01));
    cairo_set_source_rgb(cr, 0.4, 1.0, 0.5);
    for (int x = 0; x < WIDTH; ++x) {
        const std::size_t centre = frames * static_cast<std::size_t>(x) / WIDTH;
        // Compared before subtracting because the type is unsigned and would wrap. Near the start
        // the window is not centred but keeps its length: with 480 frames, a centre of 100 covers
        // 0 to 480. Near the end it is cut short.
        const std::size_t from = centre > window / 2 ? centre - window / 2 : 0;
        const std::size_t to = std::min(frames, from + window);
        double p = 0;
        for (std::size_t i = from; i < to; ++i) p += monoAt(pcm, i) * monoAt(pcm, i);
        const double db = audio::gainToDb(std::sqrt(p / double(std::max<std::size_t>(1, to - from))));
        if (x == 0)
            cairo_move_to(cr, x, yOf(db));
        else
            cairo_line_to(cr, x, yOf(db));
    }
    cairo_stroke(cr);
}

// Runs one transform per column, centred on that column's frame, and colours the column from it.
// The surface must be 32 bits a pixel and at least WIDTH wide.
void drawSpectrogram(cairo_surface_t* surface, const platform::PcmBuffer& pcm, int top) {
    // Needed before the pixels are touched directly, with mark_dirty at the end as its
    // counterpart.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::size_t frames = pcm.frames();
    std::vector<double> window(FFT_SIZE);
    // A Hann window: it fades the block to 0 at both ends, so that the cut edges do not smear a
    // tone over many bins.
    for (int i = 0; i < FFT_SIZE; ++i) window[static_cast<std::size_t>(i)] = 0.5 - 0.5 * std::cos(audio::TWO_PI * i / (FFT_SIZE - 1));
    std::vector<std::complex<double>> buf(FFT_SIZE);
    std::vector<double> db(FFT_SIZE / 2);
    for (int x = 0; x < WIDTH; ++x) {
        const auto centre = static_cast<std::ptrdiff_t>(frames * static_cast<std::size_t>(x) / WIDTH);
        for (int i = 0; i < FFT_SIZE; ++i) {
            // Signed, because the first column reaches back to -1024; frames outside the sound
            // count as silence.
            const std::ptrdiff_t at = centre - FFT_SIZE / 2 + i;
            const double v = at >= 0 && at < static_cast<std::ptrdiff_t>(frames) ? monoAt(pcm, static_cast<std::size_t>(at)) : 0;
            buf[static_cast<std::size_t>(i)] = v * window[static_cast<std::size_t>(i)];
        }
        fft(buf);
        // A full-scale sine puts half its height into a bin and the window halves that again, so
        // its peak is FFT_SIZE / 4 = 512, and the factor 4 / FFT_SIZE brings it to 1, or 0 dB.
        for (std::size_t k = 0; k < db.size(); ++k) db[k] = audio::gainToDb(std::abs(buf[k]) * 4.0 / FFT_SIZE);
        for (int y = 0; y < SPEC_H; ++y) {
            // A logarithmic axis: the top row is 20000 Hz, the bottom row 40 Hz, and the middle
            // about 894 Hz, their geometric mean.
            const double hz = LOW_HZ * std::pow(HIGH_HZ / LOW_HZ, 1.0 - double(y) / (SPEC_H - 1));
            // Held at 1022 so that the b + 1 below is at most 1023, the last bin.
            const double bin = std::min(hz * FFT_SIZE / audio::SAMPLE_RATE, double(db.size() - 2));
            const std::size_t b = static_cast<std::size_t>(bin);
            // Blends the two nearest bins: 3.25 takes three quarters of bin 3 and one quarter of
            // bin 4. Low rows share few bins and would show steps otherwise.
            const double level = db[b] + (db[b + 1] - db[b]) * (bin - double(b));
            // Rows are found by the stride in bytes, which cairo may make longer than the width.
            // The colour then runs from black at -100 dB to pale yellow at 0 dB.
            auto* px = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(top + y) * stride) + x;
            *px = heat((level + 100) / 100);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// Has to come after drawSpectrogram, which overwrites every pixel of the panel.
void drawFrequencyScale(cairo_t* cr, int top) {
    cairo_set_font_size(cr, 10);
    for (double hz : {100.0, 300.0, 1000.0, 3000.0, 10000.0}) {
        // The inverse of the row-to-frequency formula in drawSpectrogram, so the two must change
        // together: 1000 Hz lies about 125 px below the top.
        const double y = top + (1.0 - std::log(hz / LOW_HZ) / std::log(HIGH_HZ / LOW_HZ)) * (SPEC_H - 1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 12, y);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        text(cr, 16, y + 3, hz >= 1000 ? std::to_string(int(hz / 1000)) + " kHz" : std::to_string(int(hz)) + " Hz");
    }
}

// The last and the first 8 ms side by side, the seam in the middle.
void drawSeam(cairo_t* cr, const platform::PcmBuffer& pcm) {
    const double x0 = WIDTH - 330, y0 = HEADER + 8, w = 320, h = 110;
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_fill(cr);
    const std::size_t frames = pcm.frames();
    // At most half the sound, so that the two sides never share a frame. A sound of one frame
    // leaves only the empty box.
    const std::size_t side = std::min(frames / 2, static_cast<std::size_t>(audio::samplesFor(0.008)));
    if (side == 0) return;
    // Not 0, so that a silent seam can be divided by it. One peak serves both channels and keeps
    // their heights comparable.
    double peak = 1e-6;
    for (std::size_t i = 0; i < side; ++i)
        for (int c = 0; c < pcm.channels; ++c)
            peak = std::max({peak, std::abs(sampleAt(pcm, i, c)), std::abs(sampleAt(pcm, frames - 1 - i, c))});
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_move_to(cr, x0 + w / 2, y0);
    cairo_line_to(cr, x0 + w / 2, y0 + h);
    cairo_stroke(cr);
    const double colours[2][3] = {{0.35, 0.75, 1.0}, {1.0, 0.6, 0.25}};
    for (int c = 0; c < pcm.channels; ++c) {
        cairo_set_source_rgb(cr, colours[c][0], colours[c][1], colours[c][2]);
        for (std::size_t k = 0; k < 2 * side; ++k) {
            // The first half of k walks the end of the sound, the second its start: with 1000
            // frames and a side of 384, k = 383 is frame 999 and k = 384 is frame 0.
            const std::size_t i = k < side ? frames - side + k : k - side;
            const double x = x0 + w * double(k) / double(2 * side - 1);
            const double y = y0 + h / 2 - sampleAt(pcm, i, c) / peak * (h / 2 - 6);
            if (k == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_font_size(cr, 10);
    char label[64];
    // The curves are stretched to fill the box, so a quiet seam looks as tall as a loud one; the
    // printed peak gives the true size.
    std::snprintf(label, sizeof label, "seam: end | start (scale %.1f dBFS)", audio::gainToDb(peak));
    text(cr, x0 + 6, y0 + 12, label);
}

}  // namespace

bool plotSound(const std::filesystem::path& path, const platform::PcmBuffer& pcm, const PlotInfo& info) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, WIDTH, HEIGHT), &cairo_surface_destroy);
    // Declared after the surface and so destroyed before it.
    Context cr(cairo_create(surface.get()), &cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.04, 0.04, 0.05);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_line_width(cr.get(), 1);
    cairo_set_source_rgb(cr.get(), 0.95, 0.95, 0.95);
    cairo_set_font_size(cr.get(), 15);
    // Baselines fall at 20 and 42. A third line, at 64, would be painted over by the waveform
    // panel, which starts at 54.
    for (std::size_t i = 0; i < info.lines.size(); ++i) text(cr.get(), 10, 20 + 22 * double(i), info.lines[i]);
    // An empty sound still gives a picture, with the header alone.
    if (pcm.frames() > 0) {
        drawWave(cr.get(), pcm, HEADER);
        drawLevel(cr.get(), pcm, HEADER + WAVE_H);
        drawSpectrogram(surface.get(), pcm, HEADER + WAVE_H + LEVEL_H);
        drawFrequencyScale(cr.get(), HEADER + WAVE_H + LEVEL_H);
        if (info.loop) drawSeam(cr.get(), pcm);
    }
    cairo_surface_flush(surface.get());
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool contactSheet(const std::filesystem::path& path, const std::vector<std::filesystem::path>& images) {
    constexpr int COLUMNS = 4;
    constexpr double SCALE = 0.25;
    const int cellW = static_cast<int>(WIDTH * SCALE), cellH = static_cast<int>(HEIGHT * SCALE);
    // Rounded up, so nine images take three rows; each cell is 350 by 156 pixels.
    const int rows = (static_cast<int>(images.size()) + COLUMNS - 1) / COLUMNS;
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, COLUMNS * cellW, std::max(1, rows) * cellH),
                  &cairo_surface_destroy);
    Context cr(cairo_create(sheet.get()), &cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_paint(cr.get());
    for (std::size_t i = 0; i < images.size(); ++i) {
        Surface one(cairo_image_surface_create_from_png(images[i].c_str()), &cairo_surface_destroy);
        // On failure cairo hands back a surface in an error state, not null, so the status has to
        // be asked.
        if (cairo_surface_status(one.get()) != CAIRO_STATUS_SUCCESS) continue;
        cairo_save(cr.get());
        // Moving before scaling keeps the offset in sheet pixels: image 5 goes to column 1, row 1,
        // at (350, 156). The save and restore stop these steps from adding up over the images.
        cairo_translate(cr.get(), double(i % COLUMNS) * cellW, double(i / COLUMNS) * cellH);
        cairo_scale(cr.get(), SCALE, SCALE);
        cairo_set_source_surface(cr.get(), one.get(), 0, 0);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
    }
    cairo_surface_flush(sheet.get());
    return cairo_surface_write_to_png(sheet.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}
