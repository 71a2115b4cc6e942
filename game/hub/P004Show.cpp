#include "game/hub/P004Show.h"

#include <algorithm>

int P004Show::s_starNumber = 0;

void P004Show::setStarNumber(int stars) { s_starNumber = std::max(0, std::min(3, stars)); }
