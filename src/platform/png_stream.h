#pragma once
// A PNG file made a band of rows at a time, for pictures too large to hold
// at once: each band is filtered and compressed on its own (on any thread),
// then framed into the file in order. The compression is the platform's:
// zlib on the desktop (png_file.cpp), stored blocks in the page
// (web/png_file_web.cpp); the framing here is shared.

#include <cstdint>
#include <string>
#include <vector>

struct PngBand {
  std::string deflated;                // deflate blocks, not the last, ending on a whole byte
  std::uint32_t adler = 1;             // Adler-32 of the band's filtered rows
  std::uint64_t bytes = 0;             // of filtered rows
  std::vector<std::uint8_t> filtered;  // room for the filtered rows, kept between bands
};

// `rows` rows of `width` pixels of 3 bytes (R, G, B), filtered as PNG asks
// and compressed into band; false when the compressor fails (memory).
bool CompressPngBand(const std::uint8_t* rgb, int width, int rows, PngBand& band);

struct PngStream {
  bool started = false;     // the zlib header is out
  std::uint32_t adler = 1;  // of every band so far
};

// The signature and the header: 8 bits a channel, RGB, no interlace.
std::string PngStartBytes(int width, int height);
// The band as an IDAT chunk, after those before it.
std::string PngBandBytes(PngStream& png, const PngBand& band);
// The end of the compressed rows and of the file.
std::string PngEndBytes(PngStream& png);
