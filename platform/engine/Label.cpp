#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "android/log.h"
#include "engine/FileUtils.h"
#include "engine/FontFreeType.h"
#include "engine/InitCreate.h"
#include "engine/QuadBuilder.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

const char* kTag = "engine";

std::string& systemFontFile() {
  static std::string file = Label::kDefaultSystemFontFile;
  return file;
}

bool endsWithFontExtension(const std::string& name) {
  auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == "ttf" || ext == "ttc" || ext == "otf";
}

}  // namespace

void Label::setSystemFontFile(const std::string& fontFile) { systemFontFile() = fontFile; }
const std::string& Label::getSystemFontFile() { return systemFontFile(); }

Label::Label() = default;

bool Label::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

Label* Label::create() {
  return createInitialised<Label>([](Label* l) { return l->init(); });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  return createInitialised<Label>([&](Label* l) {
    if (!l->init()) return false;
    l->m_systemFontName = font;
    l->m_systemFontSize = fontSize;
    l->m_dimensions = dimensions;
    l->m_hAlignment = h;
    l->m_vAlignment = v;
    l->m_text = text;
    if (!FontFreeType::get(l->getFontFileInUse())) return false;
    l->updateContent();
    return true;
  });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  return createInitialised<Label>([&](Label* l) {
    if (!l->init()) return false;
    l->m_dimensions = dimensions;
    l->m_hAlignment = h;
    l->m_vAlignment = v;
    l->m_text = text;
    return l->setTTFConfig(TTFConfig(fontFile, fontSize));
  });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment h, int maxLineWidth) {
  return createInitialised<Label>([&](Label* l) {
    if (!l->init()) return false;
    l->m_dimensions = Size(static_cast<float>(std::max(0, maxLineWidth)), 0);
    l->m_hAlignment = h;
    l->m_text = text;
    return l->setTTFConfig(config);
  });
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment h, int maxLineWidth,
                               const Vec2& imageOffset) {
  return createInitialised<Label>([&](Label* l) {
    if (!l->init()) return false;
    l->m_dimensions = Size(static_cast<float>(std::max(0, maxLineWidth)), 0);
    l->m_hAlignment = h;
    l->m_text = text;
    return l->setBMFontFilePath(fntFile, imageOffset);
  });
}

std::string Label::getFontFileInUse() const {
  if (m_type == LabelType::TTF) return m_ttf.fontFilePath;
  // A system font given by a file name that exists is used; any other name
  // (a family name such as "Arial") falls back to the system font file.
  if (endsWithFontExtension(m_systemFontName) && FileUtils::getInstance()->isFileExist(m_systemFontName))
    return m_systemFontName;
  return systemFontFile();
}

void Label::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  updateContent();
}

void Label::setSystemFontName(const std::string& font) {
  m_type = LabelType::STRING_TEXTURE;
  m_systemFontName = font;
  updateContent();
}

void Label::setSystemFontSize(float size) {
  m_systemFontSize = size;
  if (m_type == LabelType::STRING_TEXTURE) updateContent();
}

bool Label::setTTFConfig(const TTFConfig& config) {
  if (!FontFreeType::get(config.fontFilePath)) return false;
  m_type = LabelType::TTF;
  m_ttf = config;
  if (config.outlineSize > 0) m_outlineSize = config.outlineSize;
  updateContent();
  return true;
}

bool Label::setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset) {
  auto config = BMFontConfiguration::get(fntFile);
  if (!config) return false;
  std::map<int, RefPtr<Texture2D>> pages;
  for (auto& [id, file] : config->getPages()) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
      __android_log_print(ANDROID_LOG_ERROR, kTag, "bitmap font %s: page %s cannot be loaded", fntFile.c_str(),
                          file.c_str());
      return false;
    }
    pages[id] = texture;
  }
  for (auto& [id, texture] : m_pages) m_retired.push_back(texture);
  m_pages = std::move(pages);
  m_bmConfig = config;
  m_bmFile = fntFile;
  m_imageOffset = imageOffset;
  m_type = LabelType::BMFONT;
  updateContent();
  return true;
}

void Label::setTextColor(const Color4B& colour) {
  if (colour == m_textColor) return;
  m_textColor = colour;
  if (m_type == LabelType::BMFONT)
    m_quadsDirty = true;
  else
    updateContent();
}

void Label::enableOutline(const Color4B& colour, int outlineSize) {
  m_outline = true;
  m_outlineColor = colour;
  if (outlineSize > 0) m_outlineSize = outlineSize;
  if (m_outlineSize <= 0) m_outlineSize = std::max(1, m_ttf.outlineSize);
  updateContent();
}

void Label::enableShadow(const Color4B& colour, const Size& offset, int /*blurRadius: hard shadows only*/) {
  m_shadow = true;
  m_shadowColor = colour;
  m_shadowOffset = offset;
  updateContent();
}

void Label::disableEffect() {
  m_outline = false;
  m_shadow = false;
  updateContent();
}

void Label::setDimensions(float width, float height) {
  Size d(std::max(0.0f, width), std::max(0.0f, height));
  if (d == m_dimensions) return;
  m_dimensions = d;
  updateContent();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  if (h == m_hAlignment && v == m_vAlignment) return;
  m_hAlignment = h;
  m_vAlignment = v;
  updateContent();
}

void Label::updateContent() {
  m_pieces.clear();
  m_quadsDirty = true;
  if (m_type == LabelType::BMFONT)
    layoutBitmapFont();
  else
    layoutTrueType();
}

void Label::layoutTrueType() {
  TextStyle style;
  style.fontFile = getFontFileInUse();
  style.fontSize = m_type == LabelType::TTF ? m_ttf.fontSize : m_systemFontSize;
  style.textColor = m_textColor;
  style.dimensions = m_dimensions;
  style.hAlignment = m_hAlignment;
  style.vAlignment = m_vAlignment;
  style.outlineSize = m_outline ? m_outlineSize : 0;
  style.outlineColor = m_outlineColor;
  style.shadow = m_shadow;
  style.shadowColor = m_shadowColor;
  style.shadowOffset = m_shadowOffset;
  TextBitmap bitmap;
  if (m_textTexture) m_retired.push_back(m_textTexture);
  m_textTexture.reset();
  if (!renderText(m_text, style, bitmap)) {
    m_lines = 0;
    setContentSize(m_dimensions);
    return;
  }
  m_lines = bitmap.lines;
  setContentSize(bitmap.contentSize);
  if (bitmap.width == 0) return;
  RefPtr<Texture2D> texture = adopt(new Texture2D());
  if (!texture->initWithData(bitmap.rgba.data(), bitmap.rgba.size(), Texture2D::PixelFormat::RGBA8888, bitmap.width,
                             bitmap.height, true))
    return;
  m_textTexture = texture;
  Piece piece;
  piece.rect = Rect(-bitmap.contentOrigin.x, -bitmap.contentOrigin.y, static_cast<float>(bitmap.width),
                    static_cast<float>(bitmap.height));
  piece.pixelRect = Rect(0, 0, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
  m_pieces.push_back(piece);
}

void Label::layoutBitmapFont() {
  const BMFontConfiguration& font = *m_bmConfig;
  std::vector<uint32_t> text = utf8ToCodepoints(m_text);
  auto measure = [&](const std::vector<uint32_t>& chars) {
    int w = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
      if (i > 0) w += font.getKerning(chars[i - 1], chars[i]);
      if (const auto* c = font.getChar(chars[i])) w += c->xAdvance;
    }
    return w;
  };
  const int maxWidth = static_cast<int>(m_dimensions.width);
  std::vector<TextLine> lines;
  if (!text.empty()) lines = breakLines(text, maxWidth, measure);
  m_lines = static_cast<int>(lines.size());
  int textWidth = 0;
  for (auto& l : lines) textWidth = std::max(textWidth, l.width);
  const int lineHeight = font.getLineHeight();
  const int textHeight = m_lines * lineHeight;
  const float boxW = maxWidth > 0 ? static_cast<float>(maxWidth) : static_cast<float>(textWidth);
  const float boxH = m_dimensions.height > 0 ? m_dimensions.height : static_cast<float>(textHeight);
  setContentSize(Size(boxW, boxH));

  float top = 0;  // from the box's top down to the first line
  if (m_vAlignment == TextVAlignment::CENTER) top = std::floor((boxH - textHeight) / 2);
  if (m_vAlignment == TextVAlignment::BOTTOM) top = boxH - textHeight;
  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    float pen = 0;
    if (m_hAlignment == TextHAlignment::CENTER) pen = std::floor((boxW - line.width) / 2);
    if (m_hAlignment == TextHAlignment::RIGHT) pen = boxW - line.width;
    for (size_t i = 0; i < line.chars.size(); ++i) {
      if (i > 0) pen += static_cast<float>(font.getKerning(line.chars[i - 1], line.chars[i]));
      const BMFontConfiguration::Char* c = font.getChar(line.chars[i]);
      if (!c) continue;
      if (c->rect.size.width > 0 && c->rect.size.height > 0) {
        Piece piece;
        float glyphTop = top + static_cast<float>(li) * lineHeight + c->yOffset;
        piece.rect =
            Rect(pen + c->xOffset, boxH - glyphTop - c->rect.size.height, c->rect.size.width, c->rect.size.height);
        piece.pixelRect = Rect(c->rect.origin + m_imageOffset, c->rect.size);
        piece.page = c->page;
        m_pieces.push_back(piece);
      }
      pen += static_cast<float>(c->xAdvance);
    }
  }
}

void Label::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  m_quadsDirty = true;
}

void Label::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  m_quadsDirty = true;
}

void Label::rebuildQuads() {
  m_batches.clear();
  // The text picture carries its colours; bitmap fonts are tinted by the
  // text colour. Both are premultiplied, as the textures are.
  Color4F tint = m_type == LabelType::BMFONT ? Color4F(m_textColor) : Color4F(1, 1, 1, 1);
  for (const Piece& piece : m_pieces) {
    Texture2D* texture = piece.page < 0 ? m_textTexture.get() : nullptr;
    if (piece.page >= 0) {
      auto it = m_pages.find(piece.page);
      if (it == m_pages.end()) continue;
      texture = it->second.get();
    }
    if (!texture) continue;
    Batch* batch = nullptr;
    for (auto& b : m_batches)
      if (b->texture == texture) batch = b.get();
    if (!batch) {
      m_batches.push_back(std::make_unique<Batch>());
      batch = m_batches.back().get();
      batch->texture = texture;
    }
    Color4B colour = vertexColour(tint, m_displayedOpacity, m_displayedColor, texture->hasPremultipliedAlpha());
    V3F_C4B_T2F_Quad quad;
    makeTexturedQuad(quad, piece.rect, texture, piece.pixelRect, colour);
    batch->quads.push_back(quad);
  }
  m_quadsDirty = false;
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
  if (!renderer) return;
  m_retired.clear();
  if (m_quadsDirty) rebuildQuads();
  for (auto& batch : m_batches) {
    if (batch->quads.empty()) continue;
    batch->command.init(m_globalZOrder, batch->texture, nullptr, m_blendFunc, batch->quads.data(), batch->quads.size(),
                        transform, flags);
    batch->command.setOwner(this);
    renderer->addCommand(&batch->command);
  }
}

}  // namespace engine
