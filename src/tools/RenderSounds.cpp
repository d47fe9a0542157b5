// Development tool: writes the game's sounds, made by its own code, as 16-bit mono WAV files,
// so they can be listened to or looked at (a waveform, a spectrogram) outside the game.
//   usage: tg_render_sounds DIR [NAME...]    (every sound when no name is given)
// A loop is written twice over, so its seam can be heard and seen.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sound/GameSounds.h"

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool writeWav(const std::filesystem::path& path, const sound::Samples& s) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const std::uint32_t bytes = static_cast<std::uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, sound::sampleRate);
    put32(out, sound::sampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (float v : s) {
        const float c = v > 1 ? 1 : (v < -1 ? -1 : v);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767))));
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tg_render_sounds DIR [NAME...]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::vector<const sound::SoundRecipe*> chosen;
    for (int i = 2; i < argc; ++i) {
        const sound::SoundRecipe* r = sound::findSound(argv[i]);
        if (!r) {
            std::fprintf(stderr, "tg_render_sounds: no sound named '%s'\n", argv[i]);
            return 2;
        }
        chosen.push_back(r);
    }
    if (chosen.empty())
        for (const sound::SoundRecipe& r : sound::gameSounds()) chosen.push_back(&r);
    for (const sound::SoundRecipe* r : chosen) {
        sound::Samples s = r->make();
        const float peak = sound::peakOf(s);
        const double seconds = static_cast<double>(s.size()) / sound::sampleRate;
        if (r->kind == sound::SoundKind::Loop) {
            const sound::Samples once = s;
            s.insert(s.end(), once.begin(), once.end());
        }
        const std::filesystem::path file = dir / (std::string(r->name) + ".wav");
        if (!writeWav(file, s)) {
            std::fprintf(stderr, "tg_render_sounds: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%-20s %6.3f s  peak %.2f\n", std::string(r->name).c_str(), seconds, peak);
    }
    return 0;
}
