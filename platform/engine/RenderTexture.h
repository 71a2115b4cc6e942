#pragma once
// A node with a framebuffer of its own to draw other nodes into.
//
// Between begin() and end(), visits land in the render texture: a node is
// drawn at its own position (its parent's transform is not applied), with
// (0, 0) at the texture's lower left and one pixel per point. Passes are
// queued with the renderer (queue mode, the default) and drawn at the next
// render(). With queue mode off a pass runs at once: begin() first draws
// what the renderer holds (so earlier work lands in its own targets), then
// binds the texture; GL drawn directly until end() lands in it, and end()
// draws what was visited meanwhile and unbinds. The mode is taken when a
// pass begins, so it may be switched back between begin() and end(). A pass
// at once is not meant to open inside a queued pass of another texture.
// Read-backs read what has been drawn so far: render (flush) before reading
// queued passes.
//
// The texture's rows are bottom-up, as GL stores them, so the render
// texture shows it through a sprite flipped vertically, centred on the
// node's origin; the node's own content size stays zero unless set.
// Without a GL context the texture keeps pixels in memory: clears fill them,
// draws are skipped, read-backs return them.
//
// The node retains its texture and sprite. Engine thread only.
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RenderCommand.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace engine {

class RenderTexture : public Node {
 public:
  static constexpr unsigned DEPTH24_STENCIL8 = 0x88F0;
  static constexpr unsigned CLEAR_COLOR = 0x4000, CLEAR_DEPTH = 0x0100, CLEAR_STENCIL = 0x0400;

  // depthStencilFormat: 0 for none, or DEPTH24_STENCIL8. Null on failure.
  static RenderTexture* create(int width, int height, Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888,
                               unsigned depthStencilFormat = 0);
  RenderTexture();
  ~RenderTexture() override;
  bool initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format, unsigned depthStencilFormat);

  // ---- passes ----
  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
  void end();
  // A pass that only clears.
  void clear(float r, float g, float b, float a);
  // Queued (true, default) or at once, for the passes begun from now on.
  void setQueueMode(bool queued) { m_queueMode = queued; }
  bool isQueueMode() const { return m_queueMode; }
  // Draws whatever the renderer has queued now.
  static void renderNow();

  // ---- read-back ----
  // A new RGBA image (the caller owns it: take it with adopt()), upright when flipped (top row
  // first), else bottom row first. Null on failure.
  Image* newImage(bool flipped = true);
  // Into an existing RGBA8888 image of this size, bottom row first, without
  // allocating. False (logged) for an image of another size or format.
  bool readImage(Image* image);
  // Saves upright into the writable folder as PNG, or JPEG for ".jpg"/".jpeg"
  // (no alpha). Synchronous; answers whether the file was written.
  bool saveToFile(const std::string& fileName, bool isRGBA = true);
  // Re-attaches the texture after its pixels were replaced in place.
  bool rebuildFramebuffer();
  // Every read-back fails from now on (newImage null, readImage false, one
  // log line each), as when the driver cannot read: for tests of callers'
  // failure paths. Process-wide; engine thread only.
  static void failReadBacks(bool fail);

  // ---- auto draw ----
  // With auto draw on, each visit draws the node's children into the texture
  // (cleared first with the clear flags) and then shows it.
  void setAutoDraw(bool autoDraw) { m_autoDraw = autoDraw; }
  bool isAutoDraw() const { return m_autoDraw; }
  void setClearFlags(unsigned flags) { m_clearFlags = flags; }
  unsigned getClearFlags() const { return m_clearFlags; }
  void setClearColor(const Color4F& colour) { m_clearColour = colour; }
  const Color4F& getClearColor() const { return m_clearColour; }

  Sprite* getSprite() const { return m_sprite.get(); }
  void setSprite(Sprite* sprite) { m_sprite = sprite; }
  Texture2D* getTexture() const { return m_texture.get(); }
  int getPixelsWide() const { return m_width; }
  int getPixelsHigh() const { return m_height; }

  void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

 private:
  void beginPass(bool clear, const Color4F& colour, float depth, int stencil);
  void onBegin();
  void onEnd();
  void onClear(const Color4F& colour, bool depth, bool stencil);
  void clearNow(const Color4F& colour, float depth, int stencil);
  void fillKeptPixels(const Color4F& colour);
  bool readRows(uint8_t* out);
  void destroyFramebuffer();

  int m_width = 0, m_height = 0;
  unsigned m_depthStencilFormat = 0;
  unsigned m_fbo = 0, m_depthStencil = 0;
  RefPtr<Texture2D> m_texture;
  RefPtr<Sprite> m_sprite;
  bool m_queueMode = true;
  // One entry per open pass: whether it runs at once.
  std::vector<bool> m_passesAtOnce;
  bool m_autoDraw = false;
  unsigned m_clearFlags = 0;
  Color4F m_clearColour{0, 0, 0, 0};

  // Saved while a pass executes.
  int m_savedFbo = 0;
  int m_savedViewport[4] = {0, 0, 0, 0};
  bool m_savedScissor = false;
};

}  // namespace engine
