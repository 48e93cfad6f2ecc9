// Synthesises the game's effects as 16-bit mono WAV files: the twelve rising tile-connect notes
// ("soundA" to "soundL"), the solved-word chime ("tile_connect_6") and the button tap ("Button_Sound").
// Usage: sound_synth <output folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;

using Samples = std::vector<double>;

// A soft marimba-like note: a few harmonics with their own decays and a short attack.
void AddNote(Samples& out, double start, double frequency, double length, double gain) {
    const auto first = static_cast<std::size_t>(start * RATE);
    const auto count = static_cast<std::size_t>(length * RATE);
    if (out.size() < first + count)
        out.resize(first + count, 0.0);
    const double partials[][3] = {{1.0, 1.0, 6.0}, {2.0, 0.35, 11.0}, {3.0, 0.12, 18.0}, {4.01, 0.06, 26.0}};
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (const auto& p : partials)
            v += p[1] * std::exp(-p[2] * t) * std::sin(2 * PI * frequency * p[0] * t);
        out[first + i] += gain * attack * v;
    }
}

void Write(const std::filesystem::path& path, const Samples& s) {
    double peak = 0;
    for (double v : s)
        peak = std::max(peak, std::fabs(v));
    const double k = peak > 0 ? 0.89 / peak : 1;
    std::vector<std::int16_t> pcm;
    pcm.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Fade the last 5 ms so no file ends in a click.
        const double tail = std::min(1.0, static_cast<double>(s.size() - i) / (0.005 * RATE));
        pcm.push_back(static_cast<std::int16_t>(std::lround(s[i] * k * tail * 32767)));
    }
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    if (!f)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    // Twelve steps of a major scale from C5: each selected tile sounds one step higher.
    const int steps[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19};
    for (int i = 0; i < 12; ++i) {
        Samples s;
        AddNote(s, 0, Midi(72 + steps[i]), 0.45, 1.0);
        Write(dir / (std::string("sound") + static_cast<char>('A' + i) + ".wav"), s);
    }

    // Solved word: a quick rising arpeggio landing on a held major chord.
    Samples solved;
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        AddNote(solved, i * 0.06, Midi(arpeggio[i]), 0.7, 0.8);
    for (int n : {84, 88, 91})
        AddNote(solved, 0.24, Midi(n), 0.8, 0.45);
    Write(dir / "tile_connect_6.wav", solved);

    // Button tap: a short, dry wooden click.
    Samples click;
    AddNote(click, 0, Midi(81), 0.09, 1.0);
    AddNote(click, 0, Midi(93), 0.05, 0.4);
    Write(dir / "Button_Sound.wav", click);
    return 0;
}
