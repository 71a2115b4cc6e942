#include "app/LayoutDialog.h"

#include "android/log.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHLayerJson.h"
#include "framework/widgets/QBModalDialog.h"

VHLayerJson* createCentredLayout(const char* file, const engine::Size& winSize) {
  VHLayerJson* layout = VHLayerJson::create(file ? file : "");
  if (!layout) {
    __android_log_print(ANDROID_LOG_WARN, "VHUtils", "no dialog layout %s", file ? file : "(null)");
    return nullptr;
  }
  layout->setIgnoreAnchorPointForPosition(false);
  layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  layout->setPosition(engine::Vec2(winSize.width * 0.5f, winSize.height * 0.5f));
  return layout;
}

QBModalDialog* createLayoutDialog(VHLayerJson* layout, bool removeOnClose) {
  if (!layout) return nullptr;
  VHBase* content = dynamic_cast<VHBase*>(static_cast<engine::Node*>(layout));
  if (!content) {
    // The holder takes the layout's place, size and anchor; the layout sits
    // at its middle.
    VHLayer* holder = VHLayer::create();
    if (!holder) return nullptr;
    const engine::Size size = layout->getContentSize();
    holder->setContentSize(size);
    holder->setIgnoreAnchorPointForPosition(false);
    holder->setAnchorPoint(layout->getAnchorPoint());
    holder->setPosition(layout->getPosition());
    layout->setPosition(engine::Vec2(size.width * layout->getAnchorPoint().x, size.height * layout->getAnchorPoint().y));
    holder->addChild(layout);
    content = holder;
  }
  return QBModalDialog::create(content, removeOnClose);
}
