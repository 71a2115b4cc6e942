#pragma once
// The link-link scene in tests: built through the scene registry on a
// small layout written here (all three plans alike, so every board uses
// the cells the test draws; 100 x 100 cells at the 106 pitch, the board's
// middle at (681.5, 352); the plan area from (59.5, 4) to (1303.5, 704),
// so that lines through ring row 0 (y 723) are pressed into it; the props
// on the right, the timer at the top, the tip in the middle), the bundled food pictures, particles and sounds,
// on the process's GL context when there is one (the line canvas then
// draws real pixels).
//
// A board drawing has six rows of ten: '#' a cell that receives a picture,
// '.' a hole. A type drawing gives the cells their types afterwards ('a'
// ... 'm' foods 1 ... 13, 'T', 'H', 'R' the awards 101 ... 103, '.' left
// as dealt), so a test decides which pairs exist.
#include <array>
#include <string>

#include "engine/Geometry.h"
#include "game/hub/P012.h"
#include "support/GameLayerFixture.h"

namespace carnival::test {

using BoardDrawing = std::array<const char*, 6>;

class LinkLinkFixture : public GameLayerFixture {
 protected:
  static const BoardDrawing kFullBoard;

  void SetUp() override;
  void TearDown() override;

  // Writes the layout of `cells` (without "hinit_particle" when asked) and
  // builds the scene through the registry on stage. Null when the registry
  // has no game 12.
  P012* openScene(const BoardDrawing& cells = kFullBoard, bool withHintParticle = true);
  P012* scene() const;
  // Runs frames until the pre-game dialogue has ended, tapping its skip
  // button 1.25 s after it showed; true when it did within `seconds`.
  bool untilDialogueEnded(double seconds = 5);
  // Runs frames until play has started (skipping the dialogue, closing the
  // tip with its button as soon as it shows); true when it did within
  // `seconds`.
  bool untilPlaying(double seconds = 20);
  // openScene, untilPlaying and setTypes, then the audio log cleared; null
  // when any of them failed.
  P012* openPlaying(const BoardDrawing& cells, const BoardDrawing& types);
  // Gives the drawn cells their types (rows 1 ... 6, columns 1 ... 10).
  void setTypes(const BoardDrawing& types);

  // What the player does and sees.
  void tapBlock(int row, int col);
  void tapBlock(const BlockItem* block);
  void tapNode(engine::Node* node);
  engine::Vec2 cellCentre(int row, int col) const;
  bool isHighlighted(int row, int col) const;
  bool isShown(int row, int col) const;
  std::string timeShown() const;
  std::string labelShown(const char* key) const;
  // Plays of a sound key's files (by the row's first file name) since the
  // audio call log was last cleared.
  static int plays(const std::string& file);
  // Yellow line pixels of the canvas, and how many of them lie outside the
  // plan area by more than the brush's reach; -1 without a GL context.
  int linePixels(int* outsideArea = nullptr) const;
  bool hasGL() const { return m_gl; }

 private:
  bool m_gl = false;
};

}  // namespace carnival::test
