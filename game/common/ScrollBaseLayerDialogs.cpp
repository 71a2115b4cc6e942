// The small dialogs of the bar: buying with stars, the daily gift's tip and
// which mini-game awards an item.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Common.h"
#include "app/GameNumber.h"
#include "app/Loading.h"
#include "framework/core/VHLayerJson.h"
#include "framework/core/VHSprite.h"
#include "framework/widgets/QBModalDialog.h"
#include "game/common/ScrollBaseLayer.h"

using engine::Node;

void ScrollBaseLayer::showDialog(VHLayerJson* layout, const std::string& data, const DialogHandler& handler,
                                 Node* parent) {
  // Both early failures return before anything is attached or played, so callers may pass the
  // result of a create call unchecked.
  if (!layout || !parent) {
    // A missing layout was logged by its reader.
    if (layout) warn("ScrollBaseLayer::showDialog", "no parent for " + layout->getJsonFileName());
    return;
  }
  layout->setIgnoreAnchorPointForPosition(false);
  layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  const engine::Size size = parent->getContentSize();
  layout->setPosition(size.width / 2, size.height / 2);

  QBModalDialog* dialog = QBModalDialog::create(layout, true);
  if (!dialog) return;
  parent->addChild(dialog, kDialogZOrder);
  dialog->show(QBModalDialogAnimationBackOut);
  dialog->setClickOutsideClose(true);
  Common::sound.play("Common:popup");

  // The dialog holds the layout and so these callbacks: it outlives them.
  if (VHSprite* cancel = layout->getSubSprite("cancel")) {
    cancel->setOnClick([dialog](Node*, VHTouchEvent*) {
      Common::sound.play("Common:close");
      dialog->close(-1);
    });
  } else {
    warn("ScrollBaseLayer::showDialog", layout->getJsonFileName() + " has no cancel");
  }
  if (VHSprite* sure = layout->getSubSprite("sure")) {
    // The handler and data are captured by value because the references passed in end with this
    // call, while the tap comes later. Without a handler, as for the daily gift's tip, "sure" just
    // closes the dialog.
    sure->setOnClick([dialog, handler, data](Node*, VHTouchEvent*) {
      Common::sound.play("Common:button");
      if (handler) handler(data, "YES");
      dialog->close(-1);
    });
  }
}

void ScrollBaseLayer::showGetFromMinigameDialog(int game, Node* parent) {
  VHLayerJson* layout = VHLayerJson::create(kGetPetLayout);
  if (!layout) return;  // its reader said why
  char wanted[16];
  // Game 3 gives "p003_icon", the name of the one picture left visible; if no sprite has that
  // name, all the sprites end up hidden.
  std::snprintf(wanted, sizeof wanted, "p%03i_icon", game);
  if (VHLayer* icons = layout->getSubLayer(kGamesIconLayer)) {
    for (Node* child : icons->getChildren()) {
      // Only sprites are switched; other children of the layer keep the visibility the layout gave
      // them.
      if (dynamic_cast<VHSprite*>(child)) child->setVisible(child->getName() == wanted);
    }
  } else {
    warn("ScrollBaseLayer::showGetFromMinigameDialog", std::string(kGetPetLayout) + " has no " + kGamesIconLayer);
  }
  // A DialogHandler carries only strings, so the game number travels as text: 3 becomes "3" here
  // and atoi turns it back into 3 before the cast to GameNumber.
  showDialog(
      layout, std::to_string(game),
      [](const std::string& data, const std::string&) {
        Loading::gotoScene(static_cast<GameNumber>(std::atoi(data.c_str())), nullptr);
      },
      parent);
}
