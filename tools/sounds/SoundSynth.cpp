// Synthesises the game's sounds as 16-bit mono WAV files: the twelve rising tile-connect notes ("soundA" to
// "soundL"), the solved-word chime ("tile_connect_6"), the button tap ("Button_Sound"), the level win and
// lose phrases, the clear boost's fade-out, the chest opening, the word-stack letter pop and the background
// music, a 30 s loop that joins without a seam.
// Usage: sound_synth <output folder>
#include <algorithm>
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

// Makes room for a voice of `length` seconds from `start` and returns its first sample.
std::size_t Span(Samples& out, double start, double length, std::size_t& count) {
    const auto first = static_cast<std::size_t>(start * RATE);
    count = static_cast<std::size_t>(length * RATE);
    if (out.size() < first + count)
        out.resize(first + count, 0.0);
    return first;
}

// A soft marimba-like note: a few harmonics with their own decays and a short attack.
void AddNote(Samples& out, double start, double frequency, double length, double gain) {
    std::size_t count = 0;
    const std::size_t first = Span(out, start, length, count);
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

// A warm pad: two slightly detuned soft triangles with a slow swell and release.
void AddPad(Samples& out, double start, double frequency, double length, double gain) {
    const double release = 0.6;
    std::size_t count = 0;
    const std::size_t first = Span(out, start, length + release, count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double swell = std::min(1.0, t / 0.35);
        const double fade = t < length ? 1.0 : std::max(0.0, 1.0 - (t - length) / release);
        double v = 0;
        for (double detune : {0.998, 1.002})
            for (int h = 1; h <= 5; h += 2)
                v += ((h / 2) % 2 ? -1.0 : 1.0) / (h * h) * std::sin(2 * PI * frequency * detune * h * t);
        out[first + i] += gain * swell * fade * v * 0.5;
    }
}

// A round bass: a sine with a touch of its octave, plucked.
void AddBass(Samples& out, double start, double frequency, double length, double gain) {
    std::size_t count = 0;
    const std::size_t first = Span(out, start, length, count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double env = std::min(1.0, t / 0.006) * std::exp(-2.2 * t) * std::min(1.0, (length - t) / 0.05);
        const double v = std::sin(2 * PI * frequency * t) + 0.25 * std::sin(4 * PI * frequency * t);
        out[first + i] += gain * env * v;
    }
}

// A soft flute-like lead with a late, gentle vibrato.
void AddLead(Samples& out, double start, double frequency, double length, double gain) {
    const double release = 0.25;
    std::size_t count = 0;
    const std::size_t first = Span(out, start, length + release, count);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double attack = std::min(1.0, t / 0.04);
        const double fade = t < length ? 1.0 : std::max(0.0, 1.0 - (t - length) / release);
        const double vibrato =
            1.0 + 0.004 * std::min(1.0, std::max(0.0, t - 0.2) / 0.3) * std::sin(2 * PI * 5 * t);
        phase += 2 * PI * frequency * vibrato / RATE;
        const double v = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase);
        out[first + i] += gain * attack * fade * (0.85 + 0.15 * std::exp(-3 * t)) * v;
    }
}

// A small glassy bell (two-operator FM) for sparkles.
void AddBell(Samples& out, double start, double frequency, double length, double gain) {
    std::size_t count = 0;
    const std::size_t first = Span(out, start, length, count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double env = std::min(1.0, t / 0.002) * std::exp(-4.5 * t);
        const double index = 2.0 * std::exp(-6 * t);
        const double v = std::sin(2 * PI * frequency * t + index * std::sin(2 * PI * frequency * 3.5 * t));
        out[first + i] += gain * env * v;
    }
}

// Deterministic white noise, so every build writes the same files.
struct Noise {
    std::uint32_t state = 0x2545F491u;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

// A short shaker tick: high-passed noise with a fast decay.
void AddShaker(Samples& out, double start, double gain, Noise& noise) {
    std::size_t count = 0;
    const std::size_t first = Span(out, start, 0.09, count);
    double previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double n = noise.Next();
        out[first + i] += gain * std::min(1.0, t / 0.003) * std::exp(-45 * t) * (n - previous);
        previous = n;
    }
}

// A soft kick: a sine falling in pitch.
void AddKick(Samples& out, double start, double gain) {
    std::size_t count = 0;
    const std::size_t first = Span(out, start, 0.3, count);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        phase += 2 * PI * (45 + 75 * std::exp(-28 * t)) / RATE;
        out[first + i] += gain * std::min(1.0, t / 0.002) * std::exp(-11 * t) * std::sin(phase);
    }
}

// A pitch glide with a decaying envelope (pops and whooshes).
void AddGlide(Samples& out, double start, double from, double to, double length, double gain, double decay) {
    std::size_t count = 0;
    const std::size_t first = Span(out, start, length, count);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double f = from * std::pow(to / from, t / length);
        phase += 2 * PI * f / RATE;
        const double env =
            std::min(1.0, t / 0.004) * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.01);
        out[first + i] += gain * env * std::sin(phase);
    }
}

// Noise through a low-pass whose corner falls from `fromHz` to `toHz`: the swish of tiles blowing away.
void AddSweep(Samples& out, double start, double fromHz, double toHz, double length, double gain,
              Noise& noise) {
    std::size_t count = 0;
    const std::size_t first = Span(out, start, length, count);
    double low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double corner = fromHz * std::pow(toHz / fromHz, t / length);
        const double k = 1.0 - std::exp(-2 * PI * corner / RATE);
        low += k * (noise.Next() - low);
        const double env = std::min(1.0, t / 0.06) * std::min(1.0, (length - t) / 0.15);
        out[first + i] += gain * env * low;
    }
}

// Writes the samples normalised to `peak` (of full scale); `loop` files keep their last samples as they are
// so the end meets the start, the others fade their last 5 ms so no file ends in a click.
void Write(const std::filesystem::path& path, const Samples& s, double target, bool loop = false) {
    double peak = 0;
    for (double v : s)
        peak = std::max(peak, std::fabs(v));
    const double k = peak > 0 ? target / peak : 1;
    std::vector<std::int16_t> pcm;
    pcm.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double tail = loop ? 1.0 : std::min(1.0, static_cast<double>(s.size() - i) / (0.005 * RATE));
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

// The background music: 24 bars (a minute) at 96 beats a minute in F major. Section A (F Dm Bb C twice, then
// Gm Am Bb C) has a flute tune from its fifth bar; section B (Bb C Am Dm, Gm C F F, Bb C Dm C) changes the
// arpeggio, adds an off-beat kick and answers with a tune of its own, so a session hears the loop half as
// often. Pad, bass, marimba and light percussion throughout. Everything that rings past the end is folded
// back onto the start, so the loop has no seam.
Samples BackgroundMusic() {
    constexpr double BEAT = 60.0 / 96.0;
    constexpr double BAR = 4 * BEAT;
    constexpr int BARS = 24;
    constexpr int SECTION = 12;
    struct Chord {
        int bass;
        int pad[3];
    };
    const Chord F{41, {57, 60, 65}}, Dm{38, {57, 62, 65}}, Bb{46, {58, 62, 65}}, C{48, {55, 60, 64}},
        Gm{43, {55, 58, 62}}, Am{45, {57, 60, 64}};
    const Chord bars[BARS] = {F,  Dm, Bb, C,  F,  Dm, Bb, C, Gm, Am, Bb, C,
                              Bb, C,  Am, Dm, Gm, C,  F,  F, Bb, C,  Dm, C};
    struct Tone {
        int bar;
        double beat, length;
        int note;
    };
    const Tone tune[] = {{4, 0, 1.5, 72},
                         {4, 1.5, 0.5, 69},
                         {4, 2, 1, 72},
                         {4, 3, 1, 77},
                         {5, 0, 1.5, 76},
                         {5, 1.5, 0.5, 74},
                         {5, 2, 2, 72},
                         {6, 0, 1, 74},
                         {6, 1, 1, 77},
                         {6, 2, 1, 74},
                         {6, 3, 1, 70},
                         {7, 0, 3, 72},
                         {7, 3, 1, 67},
                         {8, 0, 1.5, 70},
                         {8, 1.5, 0.5, 74},
                         {8, 2, 2, 79},
                         {9, 0, 1.5, 76},
                         {9, 1.5, 0.5, 72},
                         {9, 2, 2, 69},
                         {10, 0, 1, 74},
                         {10, 1, 1, 72},
                         {10, 2, 1, 70},
                         {10, 3, 1, 74},
                         {11, 0, 2, 72},
                         {11, 2, 1, 76},
                         {11, 3, 1, 79},
                         // section B, from its third bar
                         {14, 0, 1, 69},
                         {14, 1, 1, 72},
                         {14, 2, 2, 76},
                         {15, 0, 1.5, 74},
                         {15, 1.5, 0.5, 72},
                         {15, 2, 2, 69},
                         {16, 0, 1, 70},
                         {16, 1, 1, 74},
                         {16, 2, 1, 79},
                         {16, 3, 1, 77},
                         {17, 0, 3, 76},
                         {17, 3, 1, 72},
                         {18, 0, 2, 77},
                         {18, 2, 1, 76},
                         {18, 3, 1, 74},
                         {19, 0, 4, 72},
                         {20, 0, 1, 74},
                         {20, 1, 1, 77},
                         {20, 2, 2, 82},
                         {21, 0, 1.5, 79},
                         {21, 1.5, 0.5, 76},
                         {21, 2, 2, 72},
                         {22, 0, 1, 74},
                         {22, 1, 1, 77},
                         {22, 2, 2, 81},
                         {23, 0, 2, 79},
                         {23, 2, 2, 76}};

    Samples music;
    Noise noise;
    const int arpeggioA[8] = {0, 1, 2, 3, 2, 1, 3, 1};
    const int arpeggioB[8] = {0, 2, 1, 3, 0, 2, 1, 2};
    for (int b = 0; b < BARS; ++b) {
        const bool sectionB = b >= SECTION;
        const int* arpeggio = sectionB ? arpeggioB : arpeggioA;
        const Chord& chord = bars[b];
        const double t0 = b * BAR;
        for (int n : chord.pad)
            AddPad(music, t0, Midi(n), BAR - 0.05, 0.16);
        AddBass(music, t0, Midi(chord.bass), 2 * BEAT - 0.02, 0.55);
        AddBass(music, t0 + 2 * BEAT, Midi(chord.bass), 1.5 * BEAT, 0.45);
        AddBass(music, t0 + 3.5 * BEAT, Midi(chord.bass + 7), 0.5 * BEAT, 0.3);
        const int tones[4] = {chord.pad[0] + 12, chord.pad[1] + 12, chord.pad[2] + 12, chord.pad[0] + 24};
        for (int e = 0; e < 8; ++e) {
            const double accent = e % 2 == 0 ? 1.0 : 0.7;
            AddNote(music, t0 + e * BEAT / 2, Midi(tones[arpeggio[e]]), 0.5, (b < 2 ? 0.12 : 0.17) * accent);
        }
        if (b >= 2) {
            AddKick(music, t0, 0.45);
            AddKick(music, t0 + 2 * BEAT, 0.35);
        }
        if (sectionB)
            AddKick(music, t0 + 3.5 * BEAT, 0.2);
        for (int e = 0; e < 8; ++e)
            AddShaker(music, t0 + e * BEAT / 2, e % 2 ? 0.09 : 0.045, noise);
    }
    for (const Tone& tone : tune)
        AddLead(music, tone.bar * BAR + tone.beat * BEAT, Midi(tone.note), tone.length * BEAT - 0.04, 0.3);

    const auto loopLength = static_cast<std::size_t>(BARS * BAR * RATE);
    for (std::size_t i = loopLength; i < music.size(); ++i)
        music[i - loopLength] += music[i];
    music.resize(loopLength);
    return music;
}
}  // namespace

// Peaks of the files, chosen with the fixed volume each sound plays at (the audio table) so that what the
// player hears ranks: level win and found word loudest (0.98 x 0.5), the chest, a lost level below the win,
// the selection steps and the button tap quietest (0.22 x 1, about 7 dB under a found word), the music under
// every effect (0.6 x 0.4).
constexpr double STEP_PEAK = 0.89, SOLVED_PEAK = 0.98, CLICK_PEAK = 0.22, WIN_PEAK = 0.98, LOSE_PEAK = 0.35,
                 FADEOUT_PEAK = 0.4, CHEST_PEAK = 0.55, BUBBLE_PEAK = 0.6, MUSIC_PEAK = 0.6,
                 WRONG_PEAK = 0.35;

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
        Write(dir / (std::string("sound") + static_cast<char>('A' + i) + ".wav"), s, STEP_PEAK);
    }

    // Solved word: a quick rising arpeggio landing on a held major chord.
    Samples solved;
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        AddNote(solved, i * 0.06, Midi(arpeggio[i]), 0.7, 0.8);
    for (int n : {84, 88, 91})
        AddNote(solved, 0.24, Midi(n), 0.8, 0.45);
    Write(dir / "tile_connect_6.wav", solved, SOLVED_PEAK);

    // Button tap: a short, dry wooden click.
    Samples click;
    AddNote(click, 0, Midi(81), 0.09, 1.0);
    AddNote(click, 0, Midi(93), 0.05, 0.4);
    Write(dir / "Button_Sound.wav", click, CLICK_PEAK);

    // Level won: a bright run up to a ringing chord with a sparkle on top.
    Samples win;
    const int run[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        AddNote(win, i * 0.09, Midi(run[i]), 0.6, 0.8);
    for (int n : {72, 76, 79})
        AddPad(win, 0.45, Midi(n), 0.9, 0.35);
    for (int n : {84, 88, 91})
        AddNote(win, 0.45, Midi(n), 1.2, 0.5);
    AddBell(win, 0.5, Midi(96), 1.2, 0.25);
    AddBell(win, 0.62, Midi(100), 1.1, 0.18);
    Write(dir / "Level_Win.wav", win, WIN_PEAK);

    // Level lost: a gentle falling minor line settling on a low chord.
    Samples lose;
    const int fall[] = {67, 65, 63, 62};
    for (int i = 0; i < 4; ++i)
        AddLead(lose, i * 0.26, Midi(fall[i]), 0.22, 0.55);
    for (int n : {55, 60, 63})
        AddPad(lose, 1.04, Midi(n), 0.7, 0.4);
    AddBass(lose, 1.04, Midi(48), 0.9, 0.5);
    Write(dir / "Level_Lose.wav", lose, LOSE_PEAK);

    // Clear boost: tiles swept away, a soft falling swish.
    Samples fadeout;
    Noise swish;
    AddSweep(fadeout, 0, 6000, 500, 0.55, 1.0, swish);
    AddGlide(fadeout, 0, 900, 320, 0.45, 0.25, 5);
    Write(dir / "tile_fadeout.wav", fadeout, FADEOUT_PEAK);

    // Chest opening: a pop, a quick climbing shimmer and a bell chord.
    Samples chest;
    Noise pop;
    AddKick(chest, 0, 0.7);
    AddSweep(chest, 0, 9000, 2500, 0.12, 0.5, pop);
    const int climb[] = {72, 74, 76, 79, 81, 84, 86, 88, 91};
    for (int i = 0; i < 9; ++i)
        AddNote(chest, 0.08 + i * 0.035, Midi(climb[i]), 0.4, 0.45);
    for (int n : {84, 88, 91, 96})
        AddBell(chest, 0.42, Midi(n), 1.0, 0.28);
    Write(dir / "Reward_Box_Open.wav", chest, CHEST_PEAK);

    // Word-stack letter: a small bubbly pop.
    Samples bubble;
    AddGlide(bubble, 0, 520, 1150, 0.12, 0.9, 18);
    AddNote(bubble, 0.01, Midi(84), 0.12, 0.35);
    Write(dir / "ui_menu_popup_01.wav", bubble, BUBBLE_PEAK);

    // Wrong word: a soft, low falling "bloop", heard but not scolding.
    Samples wrong;
    AddGlide(wrong, 0, 330, 200, 0.2, 0.8, 10);
    AddNote(wrong, 0.0, Midi(52), 0.22, 0.3);
    Write(dir / "wrong_word.wav", wrong, WRONG_PEAK);

    Write(dir / "backgroundMusic.wav", BackgroundMusic(), MUSIC_PEAK, true);
    return 0;
}
