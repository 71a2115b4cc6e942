/*
 * Builds a layer from a layout file, centred in the window, and wraps it in a modal dialog. A null
 * layout gives a null dialog, so the two calls can be chained with one check at the end.
 */
#include "app/LayoutDialog.h"

#include "bridge/VHLog.h"
#include "framework/core/VHLayerJson.h"
#include "framework/widgets/QBModalDialog.h"

VHLayerJson* createCentredLayout(const char* file, const engine::Size& winSize) {
  VHLayerJson* layout = VHLayerJson::create(file ? file : "");
  if (!layout) {
    vhlog::warn("no dialog layout %s", file ? file : "(null)");
    return nullptr;
  }
  // Makes the position apply to the anchor, so a 1000 by 600 window puts the layout's middle at
  // (500, 300).
  layout->setIgnoreAnchorPointForPosition(false);
  layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  layout->setPosition(engine::Vec2(winSize.width * 0.5f, winSize.height * 0.5f));
  return layout;
}

QBModalDialog* createLayoutDialog(VHLayerJson* layout, bool removeOnClose) {
  if (!layout) return nullptr;
  // The layout is a framework layer, so it is the dialog's content itself.
  return QBModalDialog::create(layout, removeOnClose);
}
