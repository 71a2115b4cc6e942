#pragma once
// The star layers' resources for tests: with tests/fixtures/stars/ on the
// search paths (its layouts and its one particle list), the pictures those
// layouts name and the particle files the layers play, written into a
// scratch folder that is searched first.
#include <initializer_list>
#include <string>

namespace carnival::test {

// Writes pics/star.png, pics/bar.png and pics/pstar.png, and each
// "particles/<name>.plist" as a copy of the fixture's particle list with its
// texture beside it. False when a file cannot be written.
bool writeStarsResources(const std::string& folder, std::initializer_list<const char*> particleNames);

}  // namespace carnival::test
