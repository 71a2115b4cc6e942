/*
 * Parses texture atlas text into pages and regions and checks names, sizes and texture
 * coordinates. Parsing either gives a complete atlas or returns null with a message. Page textures
 * come from hooks set beforehand: the load hook runs while an atlas is created and may still
 * supply the page size, and the unload hook runs when the atlas is destroyed, so it must stay set
 * until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "skeleton/Atlas.h"
#include "skeleton/Hooks.h"

using namespace skeleton;

namespace {

class AtlasTest : public carnival::test::TestEnvironment {};

TEST_F(AtlasTest, ReadsPagesAndRegionsFromFile) {
  std::string error;
  auto atlas = Atlas::createFromFile(test::kHeroAtlas, &error);
  ASSERT_TRUE(atlas) << error;
  ASSERT_EQ(atlas->pages().size(), 1u);
  // Regions point at the atlas's own page objects, as the check of body->page shows, so they are
  // used only while the atlas lives.
  const AtlasPage& page = *atlas->pages()[0];
  EXPECT_EQ(page.name, "hero.png");
  EXPECT_EQ(page.path, "tests/fixtures/skeleton/hero.png");
  EXPECT_EQ(page.width, 64);
  EXPECT_EQ(page.height, 32);
  EXPECT_EQ(page.format, "RGBA8888");
  EXPECT_EQ(page.minFilter, AtlasFilter::Linear);
  EXPECT_EQ(page.uWrap, AtlasWrap::ClampToEdge);
  EXPECT_EQ(page.texture, nullptr);  // the default loader gives none

  ASSERT_EQ(atlas->regions().size(), 4u);
  const AtlasRegion* body = atlas->findRegion("body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->page, &page);
  EXPECT_EQ(body->width, 20);
  EXPECT_EQ(body->height, 30);
  EXPECT_EQ(body->originalWidth, 24);
  EXPECT_EQ(body->originalHeight, 32);
  EXPECT_FLOAT_EQ(body->offsetX, 2);
  EXPECT_FLOAT_EQ(body->offsetY, 1);
  EXPECT_EQ(body->index, -1);
  // Texture coordinates are pixels divided by the page size, here 64 x 32. They cover the packed
  // 20 x 30 pixels and not the original 24 x 32, whose trimmed border is described by the offsets.
  EXPECT_FLOAT_EQ(body->u2, 20.0f / 64);
  EXPECT_FLOAT_EQ(body->v2, 30.0f / 32);

  // A rotated region occupies height x width on the page.
  const AtlasRegion* hat = atlas->findRegion("hat-boy");
  ASSERT_NE(hat, nullptr);
  EXPECT_TRUE(hat->rotate);
  EXPECT_FLOAT_EQ(hat->u, 20.0f / 64);
  // The region covers 28 - 20 = 8 pixels across the page.
  EXPECT_FLOAT_EQ(hat->u2, 28.0f / 64);
  EXPECT_FLOAT_EQ(hat->v2, 16.0f / 32);
  EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

TEST_F(AtlasTest, AcceptsLineEndingsAndLayoutVariants) {
  const char* const variants[] = {
      "\npage.png\nsize: 8,8\nfilter: Nearest,Nearest\na\n  xy: 1, 2\n  size: 3, 4\n",
      "page.png\nsize: 8,8\na\n  xy: 1, 2\n  size: 3, 4",               // first line is the page, no final LF
      "page.png\r\nsize: 8, 8\r\na\r\n  xy: 1, 2\r\n  size: 3, 4\r\n",  // CRLF
      "page.png\n\tsize:8,8\na\n\txy:1,2\n\tsize:3,4\n\n\n",            // tabs, trailing blank lines
  };
  // The four texts describe the same page and region, so one set of checks serves them all. An
  // empty directory leaves the page name as its path.
  for (const char* text : variants) {
    std::string error;
    auto atlas = Atlas::createFromText(text, "", &error);
    ASSERT_TRUE(atlas) << text << error;
    ASSERT_EQ(atlas->pages().size(), 1u) << text;
    EXPECT_EQ(atlas->pages()[0]->path, "page.png") << text;
    const AtlasRegion* a = atlas->findRegion("a");
    ASSERT_NE(a, nullptr) << text;
    EXPECT_EQ(a->x, 1);
    EXPECT_EQ(a->y, 2);
    EXPECT_EQ(a->width, 3);
    EXPECT_EQ(a->originalHeight, 4) << "orig defaults to the size";
  }
}

TEST_F(AtlasTest, BlankLinesSeparatePages) {
  auto atlas = Atlas::createFromText(
      "one.png\nsize: 4,4\nr1\n  xy: 0, 0\n\ntwo.png\nsize: 8,8\nr2\n  xy: 4, 4\n  size: 4, 4\n", "pack");
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->pages().size(), 2u);
  EXPECT_EQ(atlas->pages()[1]->path, "pack/two.png");
  EXPECT_EQ(atlas->findRegion("r2")->page, atlas->pages()[1].get());
  // Computed from the region's own page: 4 / 8 = 0.5. With the size of the first page it would be
  // 4 / 4 = 1.
  EXPECT_FLOAT_EQ(atlas->findRegion("r2")->u, 0.5f);
}

TEST_F(AtlasTest, MalformedTextGivesErrorAndNull) {
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"empty", ""},
      {"only blank lines", "\n\r\n\n"},
      {"entry before any page", "  xy: 1, 2\n"},
      {"page size with one number", "page.png\nsize: 10\n"},
      {"page size not a number", "page.png\nsize: a, b\n"},
      {"region xy with one number", "page.png\nr\n  xy: 1\n"},
      {"region size not a number", "page.png\nr\n  size: 2x, 3\n"},
      {"region rotate unknown", "page.png\nr\n  rotate: maybe\n"},
      {"negative size", "page.png\nr\n  size: -1, 3\n"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message from an earlier one can't satisfy the check below.
    std::string error;
    EXPECT_EQ(Atlas::createFromText(c.text, "", &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  EXPECT_EQ(Atlas::createFromFile("tests/fixtures/skeleton/missing.atlas", &error), nullptr);
  // The message has to name the file that could not be read.
  EXPECT_NE(error.find("missing.atlas"), std::string::npos);
}

TEST_F(AtlasTest, PageTexturesGoThroughTheHooks) {
  // Just the addresses matter: they tell the unload hook's check which textures the load hook
  // handed out.
  static int textures[2];
  std::vector<std::string> loaded;
  int released = 0;
  Hooks hooks;
  hooks.loadTexture = [&](AtlasPage& page, const std::string& path) {
    loaded.push_back(path);
    page.texture = &textures[loaded.size() - 1];
    // a.png has no size line and arrives with width 0, while b.png keeps its 4 x 4. Region r then
    // gets u = 8 / 16 = 0.5, so coordinates must be worked out after the hook has run.
    if (page.width == 0) page.width = page.height = 16;  // the loader may tell the size
  };
  hooks.unloadTexture = [&](AtlasPage& page) {
    EXPECT_TRUE(page.texture == &textures[0] || page.texture == &textures[1]);
    ++released;
  };
  setHooks(hooks);
  {
    auto atlas = Atlas::createFromText("a.png\nr\n  xy: 8, 0\n  size: 8, 8\n\nb.png\nsize: 4,4\n", "dir");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(loaded, (std::vector<std::string>{"dir/a.png", "dir/b.png"}));
    EXPECT_FLOAT_EQ(atlas->findRegion("r")->u, 0.5f);  // from the size the loader gave
    EXPECT_EQ(released, 0);
  }
  // The atlas went out of scope with the block above, which released both pages.
  EXPECT_EQ(released, 2);
  // A failed read loads nothing.
  EXPECT_EQ(Atlas::createFromText("a.png\nsize: x\n", ""), nullptr);
  // Still the two paths from before: the bad size stopped the read before the load hook was
  // called.
  EXPECT_EQ(loaded.size(), 2u);
  // The hooks refer to local variables of this test, so they are taken out before those variables
  // are gone.
  setHooks({});
}

}  // namespace
