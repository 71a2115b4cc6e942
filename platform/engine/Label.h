#pragma once
// A text node: TrueType (a font file, or the system font) rasterised by
// FreeType into one texture per label, or a bitmap font (.fnt) drawn as one
// quad per character from its page textures.
//
// The system font is a setting: setSystemFontFile() (default: WenQuanYi
// Micro Hei, which covers Chinese, the game's default language). A system-
// font label whose font name is no readable font file uses it.
//
// Layout happens when a property changes, so the content size is right at
// once: the text box (the dimensions, or the text's extent) grown by the
// outline. The anchor defaults to the middle. Text colour and the effects
// (outline, shadow) are baked into a TrueType label's texture; the node's
// colour and opacity tint the whole label. Bitmap-font labels take the text
// colour as a tint; outline and shadow apply to TrueType labels only.
//
// A label retains its textures. Engine thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/BMFontConfiguration.h"
#include "engine/Node.h"
#include "engine/RenderCommand.h"
#include "engine/TextRenderer.h"
#include "engine/Texture2D.h"
#include "engine/VertexTypes.h"

namespace engine {

struct TTFConfig {
  std::string fontFilePath;
  float fontSize = 12;
  int outlineSize = 0;
  TTFConfig() = default;
  TTFConfig(const std::string& file, float size, int outline = 0)
      : fontFilePath(file), fontSize(size), outlineSize(outline) {}
};

class Label : public Node {
 public:
  enum class LabelType { TTF, BMFONT, STRING_TEXTURE };
  static constexpr const char* kDefaultSystemFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  // All autoreleased; null (one log line) when the font cannot be read.
  static Label* create();
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = Size(), TextHAlignment h = TextHAlignment::LEFT,
                                     TextVAlignment v = TextVAlignment::TOP);
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size(), TextHAlignment h = TextHAlignment::LEFT,
                              TextVAlignment v = TextVAlignment::TOP);
  static Label* createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment h = TextHAlignment::LEFT,
                              int maxLineWidth = 0);
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment h = TextHAlignment::LEFT, int maxLineWidth = 0,
                                 const Vec2& imageOffset = Vec2());

  // The process-wide system font file.
  static void setSystemFontFile(const std::string& fontFile);
  static const std::string& getSystemFontFile();

  Label();
  bool init() override;

  LabelType getLabelType() const { return m_type; }
  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  int getStringNumLines() const { return m_lines; }

  // ---- fonts ----
  // Makes this a system-font label.
  void setSystemFontName(const std::string& font);
  const std::string& getSystemFontName() const { return m_systemFontName; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return m_systemFontSize; }
  // Makes this a TrueType label; false (label unchanged) when the font
  // cannot be read.
  bool setTTFConfig(const TTFConfig& config);
  const TTFConfig& getTTFConfig() const { return m_ttf; }
  // Makes this a bitmap-font label; false (label unchanged) on a bad file.
  bool setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset = Vec2());
  const std::string& getBMFontFilePath() const { return m_bmFile; }
  // The font file a TrueType or system-font label draws with now.
  std::string getFontFileInUse() const;

  // ---- look ----
  void setTextColor(const Color4B& colour);
  const Color4B& getTextColor() const { return m_textColor; }
  // Size < 0 keeps the TTF config's outline size (at least 1).
  void enableOutline(const Color4B& colour, int outlineSize = -1);
  void enableShadow(const Color4B& colour = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
  void disableEffect();
  bool isOutlineEnabled() const { return m_outline; }
  bool isShadowEnabled() const { return m_shadow; }
  const BlendFunc& getBlendFunc() const { return m_blendFunc; }
  void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }

  // ---- box ----
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return m_dimensions; }
  void setWidth(float width) { setDimensions(width, m_dimensions.height); }
  void setMaxLineWidth(float width) { setDimensions(width, m_dimensions.height); }
  void setAlignment(TextHAlignment h) { setAlignment(h, m_vAlignment); }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, m_vAlignment); }
  void setVerticalAlignment(TextVAlignment v) { setAlignment(m_hAlignment, v); }
  TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
  TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

  // The texture of a TrueType label's text (null for an empty text or a
  // bitmap-font label).
  Texture2D* getTextTexture() const { return m_textTexture.get(); }

  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  void updateDisplayedColor(const Color3B& parentColor) override;
  void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

 private:
  // A textured rect in node space: the whole text picture, or one character.
  struct Piece {
    Rect rect;       // node space
    Rect pixelRect;  // in the page, y down
    int page = -1;   // -1: the text texture
  };
  struct Batch {
    Texture2D* texture = nullptr;
    std::vector<V3F_C4B_T2F_Quad> quads;
    QuadCommand command;
  };

  void updateContent();
  void layoutTrueType();
  void layoutBitmapFont();
  void rebuildQuads();

  LabelType m_type = LabelType::STRING_TEXTURE;
  std::string m_text;
  std::string m_systemFontName;
  float m_systemFontSize = 12;
  TTFConfig m_ttf;
  std::string m_bmFile;
  Vec2 m_imageOffset;
  std::shared_ptr<const BMFontConfiguration> m_bmConfig;
  std::map<int, RefPtr<Texture2D>> m_pages;

  Color4B m_textColor = Color4B::WHITE;
  bool m_outline = false;
  Color4B m_outlineColor = Color4B::WHITE;
  int m_outlineSize = 0;
  bool m_shadow = false;
  Color4B m_shadowColor = Color4B::BLACK;
  Size m_shadowOffset = Size(2, -2);
  BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

  Size m_dimensions;
  TextHAlignment m_hAlignment = TextHAlignment::LEFT;
  TextVAlignment m_vAlignment = TextVAlignment::TOP;
  int m_lines = 0;

  RefPtr<Texture2D> m_textTexture;
  // Textures replaced since the last draw: commands queued before the
  // change may still name them until the render.
  std::vector<RefPtr<Texture2D>> m_retired;
  std::vector<Piece> m_pieces;
  // Batches are rebuilt on draw; the renderer reads them until the next one.
  std::vector<std::unique_ptr<Batch>> m_batches;
  bool m_quadsDirty = true;
};

}  // namespace engine
