// The game's own PNG reader: the same pixels as SDL_image gives, as a surface or as blocks; the
// formats it leaves to SDL_image; damaged and oversized files refused with the reason.
#include "platform/render/detail/PngReader.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>
#include <vector>

#include "platform/render/detail/PictureDecoder.h"
#include "support/GameFixture.h"

using namespace astro::detail;

namespace {

// Holds png::read to SDL_image's output, exact to the bit. sdlPixels gives the expected picture
// and pixelsOf flattens a decoded one, whether surface or blocks, into the same tightly packed
// ARGB rows, so two vectors can be compared whole. Inputs are corpus files, a picture generated on
// the spot, and copies of good files with chosen bytes altered, written to a temporary directory.
// Between them they cover the three results: Read, NotOurs and Failed.
const std::filesystem::path kCorpus = std::filesystem::path(ASTRO_TEST_DIR) / "platform/render/corpus-png";

// The picture as SDL_image reads it, in 32-bit ARGB.
std::vector<std::uint32_t> sdlPixels(const std::filesystem::path& file, int& w, int& h) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  EXPECT_NE(loaded, nullptr) << IMG_GetError();
  // EXPECT_NE records the failure but does not leave the function, so this return keeps a null
  // surface from being used; w and h stay as the caller set them.
  if (!loaded) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  w = argb->w;
  h = argb->h;
  std::vector<std::uint32_t> out(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    // Copied row by row because a surface's pitch is in bytes and may be longer than w * 4.
    std::memcpy(&out[static_cast<size_t>(y * w)], static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch,
                static_cast<size_t>(w) * 4);
  }
  SDL_FreeSurface(argb);
  return out;
}

// A picture holding neither form comes back as w * h zeros. The size checks compare with what
// SDL_image reported for the same file.
std::vector<std::uint32_t> pixelsOf(const png::Decoded& d, int w, int h) {
  std::vector<std::uint32_t> out(static_cast<size_t>(w * h));
  if (d.blocks) {
    EXPECT_EQ(d.blocks->width(), w);
    EXPECT_EQ(d.blocks->height(), h);
    d.blocks->copy(0, 0, w, h, out.data(), w * 4);
  } else if (d.surface) {
    EXPECT_EQ(d.surface->w, w);
    EXPECT_EQ(d.surface->h, h);
    for (int y = 0; y < h; ++y) {
      std::memcpy(&out[static_cast<size_t>(y * w)],
                  static_cast<std::uint8_t*>(d.surface->pixels) + y * d.surface->pitch, static_cast<size_t>(w) * 4);
    }
  }
  return out;
}

std::vector<unsigned char> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before a test reads it.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(PngReader, readsTheGamesArtAsSdlImageDoesAsASurfaceOrAsBlocks) {
  astro::test::TempDir dir;
  // An atlas-like picture: clear margins, soft edges, opaque middles, 37 x 45 (blocks cut at the
  // edges); saved by SDL_image as RGBA, and the same without alpha as RGB.
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 37, 45, 32, SDL_PIXELFORMAT_ARGB8888);
  // A fixed seed gives the same picture on every run.
  std::mt19937 rng(5);
  for (int y = 0; y < 45; ++y) {
    for (int x = 0; x < 37; ++x) {
      // The six left columns and six bottom rows are clear. Elsewhere each fifth diagonal gets a
      // random alpha: at (7, 3) the sum 10 divides by 5, so it is random, while (8, 3) is opaque.
      std::uint32_t a = x < 6 || y > 38 ? 0u : (x + y) % 5 == 0 ? rng() % 256 : 255u;
      // The pitch is divided by 4 to count pixels instead of bytes. Clear pixels get random colour
      // bits too.
      static_cast<std::uint32_t*>(image->pixels)[y * (image->pitch / 4) + x] = (a << 24) | (rng() & 0xFFFFFFu);
    }
  }
  ASSERT_EQ(IMG_SavePNG(image, (dir.path() / "rgba.png").string().c_str()), 0);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0);
  ASSERT_EQ(IMG_SavePNG(rgb, (dir.path() / "rgb.png").string().c_str()), 0);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(image);
  for (const auto& file :
       {dir.path() / "rgba.png", dir.path() / "rgb.png", kCorpus / "rgba.png", kCorpus / "rgb.png"}) {
    int w = 0, h = 0;
    const auto expected = sdlPixels(file, w, h);
    for (bool asBlocks : {false, true}) {
      png::Decoded d;
      std::string error;
      ASSERT_EQ(png::read(file, asBlocks, d, error), png::Result::Read) << file << ": " << error;
      EXPECT_EQ(static_cast<bool>(d.blocks), asBlocks);
      EXPECT_EQ(pixelsOf(d, w, h), expected) << file << (asBlocks ? " as blocks" : " as a surface");
    }
  }
}

TEST(PngReader, leavesOtherFormatsToSdlImageAndTheDecoderStillReadsThem) {
  astro::test::TempDir dir;
  // Only the name says PNG: the bytes start with a GIF signature.
  write(dir.path() / "not.png", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0});
  for (const auto& file : {kCorpus / "interlaced.png", kCorpus / "palette.png", dir.path() / "not.png"}) {
    png::Decoded d;
    std::string error;
    EXPECT_EQ(png::read(file, false, d, error), png::Result::NotOurs) << file;
  }
  // not.png is left out here, since its ten bytes hold no picture to compare.
  for (const auto& file : {kCorpus / "interlaced.png", kCorpus / "palette.png"}) {
    int w = 0, h = 0;
    const auto expected = sdlPixels(file, w, h);
    for (bool asBlocks : {false, true}) {
      std::string error;
      png::Decoded d = decoder::take(file, asBlocks, error);
      ASSERT_TRUE(d.surface || d.blocks) << file << ": " << error;
      EXPECT_EQ(pixelsOf(d, w, h), expected) << file;
    }
  }
}

TEST(PngReader, refusesDamagedAndOversizedPicturesWithTheReason) {
  astro::test::TempDir dir;
  const auto good = bytesOf(kCorpus / "rgba.png");
  // The edits below index the header up to byte 32, so a missing or tiny file must stop the test
  // here.
  ASSERT_GT(good.size(), 60u);
  // Cut off in its pixels.
  write(dir.path() / "cut.png", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)});
  // A header claiming 20000 x 20000 pixels, its checksum right: refused before any pixel is held.
  auto huge = good;
  // Width starts at byte 16 and height at byte 20, both big-endian: 0x4E20 is 78 * 256 + 32 =
  // 20000.
  for (int at : {16, 20}) {
    huge[static_cast<size_t>(at)] = 0;
    huge[static_cast<size_t>(at + 1)] = 0;
    huge[static_cast<size_t>(at + 2)] = 0x4E;
    huge[static_cast<size_t>(at + 3)] = 0x20;
  }
  const uLong crc = crc32(0, huge.data() + 12, 17);  // the chunk's type and its 13 bytes
  // The checksum is stored high byte first at bytes 29 to 32, so i = 0 writes the top eight bits
  // and i = 3 the lowest.
  for (int i = 0; i < 4; ++i) huge[static_cast<size_t>(29 + i)] = static_cast<unsigned char>(crc >> (24 - 8 * i));
  write(dir.path() / "huge.png", huge);
  // A byte of the pixels changed: their chunk no longer checks out.
  auto flipped = good;
  const std::string_view all(reinterpret_cast<const char*>(good.data()), good.size());
  const size_t idat = all.find("IDAT");
  ASSERT_NE(idat, std::string_view::npos);
  // The chunk's data begins four bytes after its type's first letter, so this is the third data
  // byte. XOR with a nonzero value is certain to change it, and the stored checksum stays as it
  // was.
  flipped[idat + 6] ^= 0x5A;
  write(dir.path() / "flipped.png", flipped);
  // missing.png is never written, so it covers a file that cannot be opened.
  for (const char* name : {"cut.png", "huge.png", "flipped.png", "missing.png"}) {
    for (bool asBlocks : {false, true}) {
      png::Decoded d;
      std::string error;
      EXPECT_EQ(png::read(dir.path() / name, asBlocks, d, error), png::Result::Failed) << name;
      EXPECT_FALSE(error.empty()) << name;
      EXPECT_FALSE(d.surface || d.blocks) << name;
    }
  }
  png::Decoded d;
  std::string error;
  png::read(dir.path() / "huge.png", true, d, error);
  EXPECT_NE(error.find("20000 x 20000"), std::string::npos) << error;

  // A paletted picture of 20000 x 20000 is left to nobody: SDL_image would hold its pixels.
  auto paletted = bytesOf(kCorpus / "palette.png");
  for (int at : {16, 20}) {
    paletted[static_cast<size_t>(at + 2)] = 0x4E;
    paletted[static_cast<size_t>(at + 3)] = 0x20;
    paletted[static_cast<size_t>(at)] = paletted[static_cast<size_t>(at + 1)] = 0;
  }
  // Recomputed so that the header is valid apart from its size, and a checksum error cannot be
  // what refuses the file.
  const uLong pcrc = crc32(0, paletted.data() + 12, 17);
  for (int i = 0; i < 4; ++i) paletted[static_cast<size_t>(29 + i)] = static_cast<unsigned char>(pcrc >> (24 - 8 * i));
  write(dir.path() / "paletted.png", paletted);
  EXPECT_EQ(png::read(dir.path() / "paletted.png", false, d, error), png::Result::Failed);
  EXPECT_NE(error.find("20000 x 20000"), std::string::npos) << error;
  std::string decoderError;
  // The decoder must refuse it as well, with the size in its own message, instead of handing it on
  // to SDL_image as it may other paletted files.
  EXPECT_FALSE(decoder::take(dir.path() / "paletted.png", false, decoderError).surface);
  EXPECT_NE(decoderError.find("20000 x 20000"), std::string::npos) << decoderError;
}

}  // namespace
