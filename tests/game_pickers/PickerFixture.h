#pragma once
// Item picker bars on stage, on the compiled tables: the small bar layout
// and dialogs of tests/fixtures/pickers (panels 200 x 560 of kind 1 and
// 300 x 560 of kind 2 at the middle of either edge, items backgrounds of
// 160 x 560 showing items 1 to 6, category columns of 100 x 560), and
// pictures made once per process at the game's paths:
// - frames 80 x 80 ("frame006", "frame005" and their "_l" looks), the remove
//   item, the star badge 30 x 20, the shrink pictures, the finger;
// - item icons 60 x 60 of "pirra_crown" (1-10), "pirra_dress" (1-11, with a
//   chosen look "005_s.png"), "pirra_shoes" (1-11), "pirra_socks" (1-7),
//   "pirra_hair" (1-14), the pets' and guests' folder "p005/icon/npc"
//   (1-19, with a locked look "011_n.png"), "p005_littledeco" (1-11) and
//   "p007_plate" without its fourth icon (1-3, 5, 6); the category icons of
//   the five "pirra_" categories; the gift looks of "pirra_dress", "pirra_hair" and "pirra_shoes"; the bundled
//   price font;
// - the female guests' skeleton page (the skeletons of tests/fixtures/model),
//   so that a guest can be dragged out;
// - the sounds the bars play.
// A running scene holds a full-screen framework layer that the bars join.
// Each test starts with no scroll demonstration and no drag tip shown, the
// throttles empty, no stars and empty item lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Scene.h"
#include "framework/core/VHLayer.h"
#include "framework/core/VHSprite.h"
#include "game/common/ScrollBaseLayer.h"
#include "game/common/ScrollDoubleLayer.h"
#include "game/common/ScrollLayer.h"
#include "support/GameLayerFixture.h"

namespace carnival::test {

class PickerFixture : public GameLayerFixture {
 protected:
  static constexpr float kPanelWidth1 = 200, kPanelWidth2 = 300, kPanelHeight = 560;
  static constexpr float kFrameSide = 80;

  void SetUp() override;
  void TearDown() override;

  engine::Scene* scene() const { return m_scene; }
  VHLayer* stage() const { return m_stage; }

  // A one-level bar of `category` on the stage, shown at once, with its
  // scroll demonstration counted as shown, ready for touches.
  ScrollLayer* shownBar(_eDirection side, const std::string& category);
  // A two-level bar with the given category column, shown at once.
  ScrollDoubleLayer* shownDoubleBar(_eDirection side, const std::vector<std::string>& categories);

  // The frame and icon of the bar's item with that index (built items, in
  // or out of the list); null when there is none.
  static VHSprite* frameOf(ScrollBaseLayer* bar, int index);
  static VHSprite* iconOf(ScrollBaseLayer* bar, int index);
  // The category column's icon of a category key.
  static VHSprite* categoryIcon(ScrollDoubleLayer* bar, const std::string& category);
  // The world centre of a node's content.
  static engine::Vec2 centre(const engine::Node* node);
  // The point `by` away from the icon's centre, after a press at the centre.
  static void dragIcon(int id, VHSprite* icon, const engine::Vec2& by, int steps);
  // How often a sound key's file has started.
  static int plays(const std::string& key);
  // The modal dialog of the stage showing `layout`, or null.
  engine::Node* dialogShowing(const std::string& layout) const;
  // The stage's dialogs of any layout.
  int dialogCount() const;

  // Puts `folder` (ending in "/") in front of the search paths.
  void searchFirst(const std::string& folder);

 private:
  engine::Scene* m_scene = nullptr;
  VHLayer* m_stage = nullptr;
};

}  // namespace carnival::test
