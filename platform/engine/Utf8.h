#pragma once
// UTF-8 to code points for the text nodes. Malformed bytes become U+FFFD one
// by one, so a bad string still shows (and measures) something.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

std::vector<uint32_t> utf8ToCodepoints(const std::string& text);

}  // namespace engine
