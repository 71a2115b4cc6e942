// KXUtils: placing nodes at the screen's edges, delayed calls, the click
// throttle, splitting, and the records every part shares.
#include "app/KXUtils.h"

#include <map>

#include "app/Common.h"
#include "app/KXUtilsState.h"
#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/ProcessState.h"

namespace kxutils {

// The function-local static is built on the first call, so code that runs during static
// initialisation can use the records whatever order the source files initialise in.
State& state() {
  static State s;
  return s;
}

void logBadInput(const char* who, const char* what) { vhlog::warn("%s: %s", who, what); }

}  // namespace kxutils

using kxutils::logBadInput;

// Assigns a fresh State over the existing object. References to the State itself stay good, but
// references or iterators into its tables do not survive the call.
void KXUtils::resetForTests() { kxutils::state() = kxutils::State(); }

namespace {
// The bool exists only so that the registration runs during static initialisation; nothing reads
// it, hence maybe_unused.
[[maybe_unused]] const bool kProcessStateAdded = engine::ProcessState::add("KXUtils", &KXUtils::resetForTests);
}  // namespace

// ------------------------------------------------------------ screen edges

void KXUtils::setNodeOutScreen(engine::Node* node, int side) {
  if (!node) return logBadInput("setNodeOutScreen", "null node");
  engine::Size size = node->getContentSize();
  // Nodes without a size of their own yet (empty containers, unloaded
  // sprites) still have to leave the screen.
  if (size.width < 5) size = engine::Size(600, 600);
  node->setOpacity(255);
  node->setVisible(true);

  const engine::Vec2 origin = Common::getVisibleOrigin();
  const engine::Size visible = Common::getVisibleSize();
  engine::Vec2 world;
  switch (side) {
    // With an origin of 0, a visible width of 960 and a node 100 wide, left gives x = -100 and
    // right gives x = 1060.
    case kDirectionLeft: world = engine::Vec2(origin.x - size.width, 0); break;
    case kDirectionRight: world = engine::Vec2(origin.x + visible.width + size.width, 0); break;
    case kDirectionTop: world = engine::Vec2(0, origin.y + visible.height + size.height); break;
    default: world = engine::Vec2(0, origin.y - size.height); break;
  }
  engine::Node* parent = node->getParent();
  // setPosition works in the parent's space, so the world point must be converted before one of
  // its coordinates is used.
  const engine::Vec2 local = parent ? parent->convertToNodeSpace(world) : world;
  if (side == kDirectionLeft || side == kDirectionRight)
    node->setPositionX(local.x);
  else
    node->setPositionY(local.y);
}

// ------------------------------------------------------------ timing

void KXUtils::delayExecuteWithNode(engine::Node* node, float delay, engine::FiniteTimeAction* callAction) {
  if (!node || !callAction) return logBadInput("delayExecuteWithNode", node ? "null action" : "null node");
  node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), callAction));
}

bool KXUtils::canClick(const char* key, int64_t interval) {
  // A null key shares its record with the empty text.
  const std::string name = key ? key : "";
  const int64_t now = VHUtils::millisecond();
  auto& times = kxutils::state().clickTimes;
  auto found = times.find(name);
  if (found != times.end()) {
    // With an interval of 500 and a call accepted at 1000, a call at 1500 is refused and one at
    // 1501 passes. A negative difference means that the clock went back; it passes, otherwise the
    // key could stay blocked until the clock caught up.
    const int64_t passed = now - found->second;
    if (passed >= 0 && passed <= interval) return false;
  }
  // Only accepted calls are recorded, so repeated refused clicks do not prolong the wait.
  times[name] = now;
  return true;
}

// ------------------------------------------------------------ texts

std::vector<std::string> KXUtils::split(const std::string& text, const char* separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  const std::string sep = separator ? separator : "";
  // An empty separator would be found at every position without moving `start` on, and the loop
  // below would never end.
  if (sep.empty()) return {text};
  size_t start = 0;
  for (;;) {
    // "a,,b" split at "," gives "a", "" and "b"; "a," gives "a" and "", because the rest after the
    // last separator is added even when it is empty.
    const size_t end = text.find(sep, start);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + sep.size();
  }
}
