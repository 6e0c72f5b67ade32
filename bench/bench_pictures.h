/*
 * Two encoders draw their colours from one per-pixel formula and return complete JPEG or PNG
 * bytes. The formula has no random state, so equal sizes give equal pixels on every run. JPEG goes
 * through libjpeg row by row, while PNG is built whole and handed to libpng's simplified API.
 */
#pragma once
// Pictures encoded in memory for the benchmarks, so the repository carries
// no large files.

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace orvella::bench {

using Bytes = std::vector<std::uint8_t>;

// A smooth gradient with fine detail on top, roughly as hard to compress as
// a photograph.
inline std::uint8_t Sample(int x, int y, int channel) {
  // The shift keeps the top five bits of the wrapped product, so the noise is 0 to 31.
  unsigned noise = (x * 7919u + y * 104729u + channel * 31u) * 2654435761u >> 27;
  // The cast wraps modulo 256: at x 1919, y 1079, channel 0 the gradient is 644, stored as 132
  // before noise.
  return static_cast<std::uint8_t>((x * (channel + 1) + y * (3 - channel)) / 8 + noise);
}

inline Bytes EncodeJpeg(int width, int height) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates its own, which the caller must release with free.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  while (info.next_scanline < info.image_height) {
    int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = Sample(x, y, c);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // The pointer and size are final only after jpeg_finish_compress.
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

inline Bytes EncodePng(int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  // Alpha rises from left to right: at width 200 it runs from 0 to 253.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c)
        pixels[(static_cast<std::size_t>(y) * width + x) * 4 + c] = c == 3 ? static_cast<std::uint8_t>(x * 255 / width) : Sample(x, y, c);
  png_alloc_size_t size = 0;
  // A null buffer makes this call only report the size needed.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
    throw std::runtime_error(image.message);
  Bytes bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
    throw std::runtime_error(image.message);
  bytes.resize(size);
  return bytes;
}

}  // namespace orvella::bench
