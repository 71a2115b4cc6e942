#pragma once
// Paths of numbered pictures: a prefix, the number with three digits, a
// suffix ("game/03_minigame/p002/icon/crown/" 3 ".png" -> ".../crown/003.png").
#include <string>

std::string numberedPath(const std::string& prefix, int number, const std::string& suffix);
