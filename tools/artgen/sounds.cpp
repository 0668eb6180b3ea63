// The two sounds, synthesised sample by sample and written as 16-bit mono PCM
// WAV at 22050 Hz (the RIFF header is written here, byte by byte).
//  - The catch: a bright square-wave "zap" that dives three octaves in 0.6 s
//    with a fast warble, the arcade sound of something being snatched away.
//  - Game over: four sad falling notes ("wah, wah, wah, waaah"), each bending
//    down a little, the last one long with a slow vibrato.
// Every sound fades in and out over a few milliseconds so it starts and ends
// on silence, without a click.
#include "art.h"

#include <QtEndian>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace artgen {
namespace {

constexpr int sampleRate = 22050;

QByteArray wavFile(const std::vector<double> &samples)
{
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    auto text = [&out](const char *four) { out.append(four, 4); };
    auto u32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    text("RIFF");
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);          // size of the format chunk
    u16(1);           // PCM
    u16(1);           // mono
    u32(sampleRate);
    u32(sampleRate * 2);  // bytes per second
    u16(2);           // bytes per sample frame
    u16(16);          // bits per sample
    text("data");
    u32(dataBytes);
    for (double s : samples)
        u16(quint16(qint16(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0))));
    return out;
}

// Fade the first and last `ms` milliseconds so the sound starts and ends at zero.
void fadeEdges(std::vector<double> &samples, double ms)
{
    const size_t n = std::min(samples.size() / 2, size_t(sampleRate * ms / 1000.0));
    for (size_t i = 0; i < n; ++i) {
        const double g = double(i) / double(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

// A square wave softened by a one-pole low-pass filter, so it buzzes without hissing.
struct SoftSquare {
    double phase = 0.0;
    double filtered = 0.0;
    double next(double frequency, double duty = 0.5, double smoothing = 0.35)
    {
        phase += frequency / sampleRate;
        phase -= std::floor(phase);
        const double raw = phase < duty ? 1.0 : -1.0;
        filtered += smoothing * (raw - filtered);
        return filtered;
    }
};

double triangle(double phase)
{
    return 4.0 * std::abs(phase - std::floor(phase + 0.5)) - 1.0;
}

} // namespace

QByteArray catchSound()
{
    const double seconds = 0.6;
    const size_t n = size_t(seconds * sampleRate);
    std::vector<double> samples(n);
    SoftSquare square;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / sampleRate;
        const double u = t / seconds;
        // Three octaves down from 1320 Hz, with a 22 Hz warble on top.
        const double frequency = 1320.0 * std::pow(2.0, -3.0 * u) * (1.0 + 0.07 * std::sin(2 * M_PI * 22.0 * t));
        const double envelope = std::pow(1.0 - u, 1.3);
        samples[i] = 0.55 * envelope * square.next(frequency);
    }
    fadeEdges(samples, 6.0);
    return wavFile(samples);
}

QByteArray gameOverSound()
{
    // Notes: G4, F#4, F4, then a long E4.
    const struct { double frequency, seconds; } notes[] = {{392.0, 0.26}, {370.0, 0.26}, {349.2, 0.26}, {329.6, 0.72}};
    std::vector<double> samples;
    double phase = 0.0;
    SoftSquare reed;
    for (const auto &note : notes) {
        const size_t n = size_t(note.seconds * sampleRate);
        const bool last = &note == &notes[3];
        for (size_t i = 0; i < n; ++i) {
            const double t = double(i) / sampleRate;
            const double u = t / note.seconds;
            // Each note sags by a quarter tone; the last one wobbles as it dies away.
            double frequency = note.frequency * (1.0 - 0.03 * u);
            if (last)
                frequency *= 1.0 + 0.025 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, t * 4.0);
            phase += frequency / sampleRate;
            const double attack = std::min(1.0, t / 0.015);
            const double release = last ? std::pow(1.0 - u, 1.5) : std::min(1.0, (note.seconds - t) / 0.04);
            const double voice = 0.65 * triangle(phase) + 0.35 * reed.next(frequency, 0.3, 0.2);
            samples.push_back(0.6 * attack * release * voice);
        }
    }
    fadeEdges(samples, 8.0);
    return wavFile(samples);
}

} // namespace artgen
