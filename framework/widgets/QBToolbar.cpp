/*
 * Builds buttons whose clicks all pass through onMenuButtonClick, and turns released back and menu
 * keys into clicks, callbacks or a message to Java. After init has registered the key listener,
 * onKeyReleased looks up a target button by tag and sends it down the same click path, with a null
 * event. Two class-wide press times, stamped before any callback runs, keep one press from acting
 * twice. The music picture follows the shared mute state on each enter and each switch click.
 */
#include "framework/widgets/QBToolbar.h"

#include "bridge/VHLog.h"
#include "bridge/VHUtils.h"
#include "engine/Director.h"
#include "engine/ProcessState.h"
#include "framework/core/VHButton.h"

using engine::EventKeyboard;
using engine::Node;
using engine::RefPtr;

namespace {
// The Java side's exit request.
constexpr int kExitAction = 16;
}  // namespace

bool QBToolbar::s_backKeyEnabled = true;
int64_t QBToolbar::s_keyBackClickedTime = 0;
int64_t QBToolbar::s_keyMenuClickedTime = 0;

QBToolbar* QBToolbar::create(const ClickCallback& onClick) { return engine::createObject<QBToolbar>(onClick); }

// With no buttons added, backKeyTarget finds nothing, so onKeyReleased takes the branch that runs
// only `onBack`.
QBToolbar* QBToolbar::createBackKey(const BackKeyCallback& onBack) {
  QBToolbar* toolbar = create(ClickCallback());
  if (toolbar) toolbar->setOnBackKey(onBack);
  return toolbar;
}

QBToolbar::QBToolbar() = default;
QBToolbar::~QBToolbar() = default;

void QBToolbar::resetKeyStateForTests() {
  s_backKeyEnabled = true;
  s_keyBackClickedTime = 0;
  s_keyMenuClickedTime = 0;
}

namespace {
[[maybe_unused]] const bool kProcessStateAdded =
    engine::ProcessState::add("QBToolbar", &QBToolbar::resetKeyStateForTests);
}  // namespace

bool QBToolbar::init(const ClickCallback& onClick) {
  // Failing here comes before the listener exists, so no listener is left holding `this`.
  if (!VHLayer::init()) return false;
  auto* listener = engine::EventListenerKeyboard::create();
  listener->onKeyReleased = [this](EventKeyboard::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
  // Scene-graph priority: heard while on stage, front-most toolbar first,
  // dropped with the toolbar.
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  m_onClick = onClick;
  return true;
}

VHButton* QBToolbar::addButton(const char* file, float x, float y, int tag, float scale, const char* marker,
                               const char* suffix, int zOrder, int touchPriority) {
  VHButton* button = VHButton::create(file);
  if (!button) {
    vhlog::warn("QBToolbar::addButton: cannot load %s", file ? file : "(null)");
    return nullptr;
  }
  button->setPosition(x, y);
  button->setScale(scale);
  button->setTag(tag);
  button->setSelectedSpriteSuffix(marker, suffix, false);
  button->setTouchSwallowsTouches(true);
  button->setTouchPriority(touchPriority);
  // The lambda holds a bare `this`, so a button must not outlive its toolbar. Going through the
  // virtual method lets an override see back-key presses as well.
  button->setOnClick([this](Node* node, VHTouchEvent* event) { onMenuButtonClick(node, event); });
  addChild(button, zOrder);
  return button;
}

VHButton* QBToolbar::getButtonByTag(int tag) const { return dynamic_cast<VHButton*>(getChildByTag(tag)); }

void QBToolbar::onMenuButtonClick(Node* node, VHTouchEvent* event) {
  if (!node) return;
  RefPtr<Node> keep(this);
  if (node->getTag() == kMusicButtonTag) {
    bool mute = !VHUtils::getIsBGMusicMute();
    VHUtils::setIsBGMusicMute(mute);
    // Music and effects are one switch for the player.
    VHUtils::setIsEffectMute(mute);
    // The picture changes before the callback runs, so the callback finds both the mute state and
    // the button up to date.
    musicButtonStatus();
  }
  if (m_onClick) m_onClick(node, event);
}

// Only stores the names; a button on stage keeps its picture until musicButtonStatus runs again.
void QBToolbar::setMusicButtonFile(const char* onFile, const char* offFile) {
  m_musicOnFile = onFile ? onFile : "";
  m_musicOffFile = offFile ? offFile : "";
}

void QBToolbar::musicButtonStatus() {
  VHButton* button = getButtonByTag(kMusicButtonTag);
  if (!button) return;
  std::string file = VHUtils::getIsBGMusicMute() ? m_musicOffFile : m_musicOnFile;
  if (file.empty()) file = VHUtils::getIsBGMusicMute() ? kMusicOffDefault : kMusicOnDefault;
  button->loadSpriteTexture(file.c_str(), false, true);
}

void QBToolbar::onEnter() {
  VHLayer::onEnter();
  musicButtonStatus();
}

// With last = 1000, a press at 1800 is refused (800 is not more than 800), while 1801 and 500 both
// pass.
bool QBToolbar::keyIntervalPassed(int64_t now, int64_t last) {
  // A clock set back would otherwise silence the key until it catches up.
  return now - last > kKeyIntervalMs || now < last;
}

// Looks at tags only: a hidden or disabled 3103 still wins over a visible 3105.
VHButton* QBToolbar::backKeyTarget() const {
  for (int tag : {kCloseButtonTag, kHomeButtonTag, kBackButtonTag})
    if (VHButton* button = getButtonByTag(tag)) return button;
  return nullptr;
}

void QBToolbar::onKeyReleased(EventKeyboard::KeyCode key, engine::Event*) {
  int64_t now = VHUtils::millisecond();
  if (!VHUtils::isVisibleInParent(this)) return;
  RefPtr<Node> keep(this);

  if (key == EventKeyboard::KeyCode::KEY_MENU) {
    if (!keyIntervalPassed(now, s_keyMenuClickedTime)) return;
    s_keyMenuClickedTime = now;
    VHUtils::callaction_void(kExitAction, "");
    return;
  }
  if (key != EventKeyboard::KeyCode::KEY_BACK) return;

  VHButton* target = backKeyTarget();
  if (!s_backKeyEnabled) return;
  if (!target) {
    // Without a callback the time stays unstamped, so a toolbar further back can still act on this
    // press.
    if (!m_onBackKey || !keyIntervalPassed(now, s_keyBackClickedTime)) return;
    s_keyBackClickedTime = now;
    BackKeyCallback callback = m_onBackKey;  // may replace itself
    callback();
    return;
  }
  if (!keyIntervalPassed(now, s_keyBackClickedTime)) return;
  // Stamped even if the target turns out disabled or hidden: the press is used up, and the
  // back-key callback below still runs.
  s_keyBackClickedTime = now;
  RefPtr<Node> keepTarget(target);
  if (target->isEnabled() && (m_invisibleBackKey || VHUtils::isVisibleInParent(target)))
    onMenuButtonClick(target, nullptr);
  // Read after the click, so a callback that the click replaced or cleared is not run in its old
  // form.
  if (m_onBackKey) {
    BackKeyCallback callback = m_onBackKey;
    callback();
  }
}
