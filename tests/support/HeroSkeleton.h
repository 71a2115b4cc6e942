#pragma once
// The small hand-written skeleton under tests/fixtures/skeleton (hero.json,
// hero.atlas, hero.png): bones root, hip (0, 100), arm (50 right of the hip),
// hand (40 along the arm) and badge; slots body (a 20 x 30 region centred on
// the hip) and hat; skins default, boy and girl; animations wave (1 s, events
// at 0.25 and 0.75 s, the arm turned to 90 degrees from 0.5 s) and jump (2 s,
// draw order); event step.
namespace carnival::test {

inline constexpr const char kHeroJson[] = "tests/fixtures/skeleton/hero.json";
inline constexpr const char kHeroAtlas[] = "tests/fixtures/skeleton/hero.atlas";

}  // namespace carnival::test
