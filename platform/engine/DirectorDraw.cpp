// The drawing step of a frame. Without a renderer nothing is drawn: logic
// runs the same with or without a GL context.
#include "engine/Director.h"

namespace engine {

void Director::drawScene() {}

}  // namespace engine
