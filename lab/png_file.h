#pragma once

// Writes pixels as a PNG file; apart from the X headers, which clash with Qt's.

#include <cstdint>
#include <string>
#include <vector>

namespace pelorix::lab {

// `rgb` holds width x height pixels as 0xRRGGBB, row by row. False when it cannot write.
bool save_png(const std::vector<std::uint32_t>& rgb, int width, int height,
              const std::string& path);

} // namespace pelorix::lab
