// A picture the game reads back is checked from its header before it is decoded: a file that
// claims another size or pixel format, or is cut or garbled, is refused at the cost of its
// header. Text chunks ride along with a picture and are found again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/render/PngChunks.h"
#include "engine/render/PngEncode.h"
#include "engine/render/PngFile.h"
#include "support/TestHost.h"

namespace {

constexpr int side = 201;

engine::Image picture() {
    engine::Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.at(x, y) = engine::packRgba(x, y, (x * y) & 255);
    return image;
}

// `png` with its header's fields changed (and its checksum made right again), as a file made
// by hand would be.
std::string withHeader(std::string png, std::uint32_t w, std::uint32_t h, int depth = 8, int colour = 6,
                       int interlace = 0) {
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    put(16, w);
    put(20, h);
    png[24] = static_cast<char>(depth);
    png[25] = static_cast<char>(colour);
    png[28] = static_cast<char>(interlace);
    put(29, engine::pngCrc(std::string_view(png).substr(12, 17)));
    return png;
}

TEST(PngCheckTest, TheGamesOwnPictureReadsBackWithItsText) {
    const std::optional<std::string> png = engine::encodePng(picture());
    ASSERT_TRUE(png);
    const std::optional<engine::PngHeader> h = engine::readPngHeader(*png);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->width, 201u);
    EXPECT_EQ(h->height, 201u);
    EXPECT_EQ(h->bitDepth, 8);
    EXPECT_EQ(h->colourType, 6) << "what the reader expects is what the writer makes";

    const std::string marked = engine::withPngText(*png, "TileGarden slot", "0123abcd 42");
    EXPECT_EQ(engine::pngText(marked, "TileGarden slot"), "0123abcd 42");
    EXPECT_EQ(engine::pngText(marked, "TileGarden"), std::nullopt) << "a keyword is matched whole";
    EXPECT_EQ(engine::pngText(*png, "TileGarden slot"), std::nullopt);
    std::string error;
    const std::optional<engine::Image> back = engine::decodePngOfSize(marked, side, side, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixels, picture().pixels);
}

// Large pictures are deflated in strips of rows on several threads: any number of strips reads
// back as the same pixels, within the size the reader allows, noise that cannot be packed too.
TEST(PngCheckTest, APictureDeflatedInStripsReadsBackWhole) {
    std::uint32_t seed = 7;
    for (bool noise : {false, true})
        for (int threads : {1, 2, 5})
            for (auto [w, h] : {std::pair{1, 1}, std::pair{37, 64 * 5 + 3}, std::pair{600, 400}}) {
                SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", threads " + std::to_string(threads));
                engine::Image image(w, h);
                for (std::uint32_t& p : image.pixels) {
                    seed = seed * 1664525u + 1013904223u;
                    p = noise ? seed : engine::packRgba(seed >> 30, 40, 200, 255);
                }
                const std::string png = engine::encodeRgbaPng(image.pixels.data(), w, h, threads);
                std::string error;
                const std::optional<engine::Image> back = engine::decodePngOfSize(png, w, h, &error);
                ASSERT_TRUE(back) << error;
                EXPECT_TRUE(back->pixels == image.pixels);
            }
}

TEST(PngCheckTest, AnythingButTheExpectedPictureIsRefusedBeforeDecoding) {
    const std::string png = *engine::encodePng(picture());
    std::string garbledText = engine::withPngText(png, "TileGarden slot", "abc");
    garbledText[40] ^= 0x55;  // inside the text chunk: its checksum fails
    const struct {
        const char* what;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"a bomb", withHeader(png, 30000, 30000), "a picture of 30000 x 30000 pixels, not 201 x 201"},
        {"too small", withHeader(png, 20, 201), "a picture of 20 x 201 pixels, not 201 x 201"},
        {"1-bit grey", withHeader(png, side, side, 1, 0), "a picture in another pixel format than 8-bit RGBA"},
        {"16-bit", withHeader(png, side, side, 16, 6), "a picture in another pixel format than 8-bit RGBA"},
        {"interlaced", withHeader(png, side, side, 8, 6, 1), "a picture in another pixel format than 8-bit RGBA"},
        {"no picture", "not a png at all", "not a PNG picture (no sound header)"},
        {"the header cut", png.substr(0, 30), "not a PNG picture (no sound header)"},
        {"a false checksum",
         [&] {
             std::string b = png;
             b[20] ^= 1;
             return b;
         }(),
         "not a PNG picture (no sound header)"},
        {"too long", png + std::string(engine::maxPngBytes(side, side), '\0'), ""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::decodePngOfSize(c.bytes, side, side, &error)) << c.what;
        if (!c.error.empty()) {
            EXPECT_EQ(error, c.error) << c.what;
        }
    }
    EXPECT_EQ(engine::pngText(garbledText, "TileGarden slot"), std::nullopt);
    // Nothing that is not whole chunks end to end reaches the decoder: a chunk claiming more
    // bytes than the file holds once kept it reading for minutes.
    std::string claimsTooMuch = garbledText;
    claimsTooMuch[33] = 0, claimsTooMuch[34] = 0x27;
    const struct {
        const char* what;
        std::string bytes;
    } cut[] = {
        {"pixels cut short", png.substr(0, png.size() / 2)}, {"a text chunk claiming 2.5 MB", claimsTooMuch},
        {"a text chunk failing its checksum", garbledText},  {"bytes after the end", png + "trailing"},
        {"no end chunk", png.substr(0, png.size() - 12)},
    };
    for (const auto& c : cut) {
        std::string error;
        EXPECT_FALSE(engine::decodePngOfSize(c.bytes, side, side, &error)) << c.what;
        EXPECT_EQ(error, "not a whole PNG picture (a chunk cut short or failing its checksum)") << c.what;
    }
    // A compressed text chunk (that could inflate to gigabytes) is none the game writes.
    std::string zText = engine::withPngText(png, "k", "v");
    zText.replace(37, 4, "zTXt");
    const std::uint32_t crc = engine::pngCrc(std::string_view(zText).substr(37, 4 + 3));
    for (int i = 0; i < 4; ++i) zText[44 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    ASSERT_TRUE(engine::pngChunksWhole(zText));
    std::string error;
    EXPECT_FALSE(engine::decodePngOfSize(zText, side, side, &error));
    EXPECT_EQ(error, "a picture with parts the game does not write (a palette, compressed text, a profile)");
}

TEST(PngCheckTest, AFileIsReadNoFurtherThanItsPictureCanBe) {
    const std::string dir = testing_support::makeTempDir();
    const std::string path = dir + "/p.png";
    ASSERT_TRUE(engine::writePng(path, picture()));
    EXPECT_TRUE(engine::readPngOfSize(path, side, side));
    std::filesystem::resize_file(path, 4000u << 20);  // sparse: 4 GB claimed, never read
    std::string error;
    EXPECT_FALSE(engine::readPngOfSize(path, side, side, &error));
    EXPECT_NE(error.find("more than the"), std::string::npos) << error;
    EXPECT_FALSE(engine::readPngOfSize(dir + "/none.png", side, side, &error));
    EXPECT_EQ(error, dir + "/none.png does not exist");
    std::filesystem::remove_all(dir);
}

TEST(PngCheckTest, APictureIsWrittenOnlyAsARegularFile) {
    const std::string dir = testing_support::makeTempDir();
    const std::string pipe = dir + "/pipe", link = dir + "/link", target = dir + "/target.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    ASSERT_TRUE(engine::Files::writeWhole(target, "not a picture"));
    std::filesystem::create_symlink(target, link);
    for (const std::string& path : {pipe, link, dir}) {
        std::string error;
        EXPECT_FALSE(engine::writePng(path, picture(), &error)) << path;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(engine::Files::readWhole(target).text, "not a picture");
    std::filesystem::remove_all(dir);
}

}  // namespace
