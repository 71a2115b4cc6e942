// The shared skeleton data records: one per skeleton file, reference counts
// changed on the engine thread only, page textures made there too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "android/log.h"
#include "engine/Image.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "framework/core/VHSkeletonData.h"
#include "framework/core/VHSkeletonDataCache.h"
#include "framework/core/VHSkeletonTextureLoader.h"
#include "skeleton/Atlas.h"
#include "skeleton/Hooks.h"
#include "skeleton/SkeletonData.h"
#include "support/EngineFixture.h"
#include "support/HeroSkeleton.h"

namespace {

using carnival::test::kHeroAtlas;
using carnival::test::kHeroJson;

class SkeletonDataCacheTest : public carnival::test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    VHSkeletonDataCache::getInstance();  // the hooks it installs stay put from here on
    m_cache = std::make_unique<VHSkeletonDataCache>();
    platform::log::clearCapture();
  }
  void TearDown() override {
    m_cache.reset();
    VHSkeletonTextureLoader::setPageLoader({});
    EngineFixture::TearDown();
  }

  VHSkeletonDataCache& cache() { return *m_cache; }

  // The fixture skeleton in the scratch folder with a generated 64x32 page
  // picture beside it; returns the base path.
  std::string heroInScratch(const std::string& atlasText = slurp(kHeroAtlas)) {
    putFile("hero/hero.json", slurp(kHeroJson));
    putFile("hero/hero.atlas", atlasText);
    std::vector<uint8_t> pixels(64 * 32 * 4, 0x80);
    engine::Image picture;
    EXPECT_TRUE(picture.initWithRawData(pixels.data(), pixels.size(), 64, 32, true, true));
    EXPECT_TRUE(picture.saveToFile(scratch() + "hero/hero.png", false));
    return scratch() + "hero/hero";
  }

  VHSkeletonData* add(const std::string& base) {
    return cache().addSkeletonData((base + ".json").c_str(), (base + ".atlas").c_str());
  }

  static size_t ownLogLines() { return platform::log::capturedWithTag("VHUtils").size(); }

 private:
  std::unique_ptr<VHSkeletonDataCache> m_cache;
};

// A node's hold on a record, as the skeleton node keeps it.
struct Holder {
  explicit Holder(VHSkeletonData* record) : record(record) { record->retain(); }
  ~Holder() { record->release(); }
  VHSkeletonData* record;
};

TEST_F(SkeletonDataCacheTest, OneRecordPerFileSharedByItsUsers) {
  VHSkeletonData* first = cache().addSkeletonData(kHeroJson, kHeroAtlas);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getReferenceCount(), 1u);  // the cache's own
  ASSERT_NE(first->getSkeletonData()->findAnimation("wave"), nullptr);
  EXPECT_FALSE(first->hasPageTextures());  // read without textures

  // The second add reads nothing, whatever atlas it names.
  VHSkeletonData* second = cache().addSkeletonData(kHeroJson, "tests/fixtures/skeleton/missing.atlas");
  EXPECT_EQ(second, first);
  EXPECT_EQ(cache().getSkeletonData(kHeroJson), first);
  EXPECT_EQ(ownLogLines(), 0u);

  Holder a(first), b(second);
  EXPECT_EQ(first->getReferenceCount(), 3u);
  cache().removeUnusedSkeletonData();
  EXPECT_EQ(cache().getSkeletonData(kHeroJson), first);
  EXPECT_EQ(first->getReferenceCount(), 3u);
}

TEST_F(SkeletonDataCacheTest, RemoveUnusedDropsOnlyRecordsNoNodeHolds) {
  std::string base = heroInScratch();
  VHSkeletonData* held = cache().addSkeletonData(kHeroJson, kHeroAtlas);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(add(base), nullptr);
  Holder node(held);

  cache().removeUnusedSkeletonData();
  EXPECT_EQ(cache().getSkeletonData(kHeroJson), held);
  EXPECT_EQ(held->getReferenceCount(), 2u);
  EXPECT_EQ(cache().getSkeletonData(base + ".json"), nullptr);

  // Gone means read again: a spoiled file now fails.
  putFile("hero/hero.json", "{ \"bones\": [ ");
  EXPECT_EQ(add(base), nullptr);
  EXPECT_EQ(cache().getSkeletonData(base + ".json"), nullptr);
}

TEST_F(SkeletonDataCacheTest, RemovingARecordInUseLeavesItToItsNode) {
  VHSkeletonData* first = cache().addSkeletonData(kHeroJson, kHeroAtlas);
  ASSERT_NE(first, nullptr);
  Holder node(first);
  cache().removeSkeletonData(kHeroJson);
  EXPECT_EQ(cache().getSkeletonData(kHeroJson), nullptr);
  EXPECT_EQ(first->getReferenceCount(), 1u);
  EXPECT_NE(first->getSkeletonData()->findBone("arm"), nullptr);  // still whole

  VHSkeletonData* second = cache().addSkeletonData(kHeroJson, kHeroAtlas);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);  // an independent record
  cache().removeSkeletonData("never/added.json");
  cache().removeAllSkeletonData();
  EXPECT_EQ(cache().getSkeletonData(kHeroJson), nullptr);
}

// A failed atlas says so in one line; a failed skeleton read gives the
// runtime's error line and then the line naming the failed files.
TEST_F(SkeletonDataCacheTest, FailedLoadsLeaveNoEntryAndSayWhy) {
  struct Case {
    const char* what;
    std::string json, atlas;  // file contents; "" means missing
    std::vector<const char*> lines;
  };
  const char* atlasFailed = "create spine atlas failed: ";
  const char* readError = "create spine read skeleton data file error: ";
  const char* dataFailed = "create spine data failed: ";
  const std::string heroJson = slurp(kHeroJson), heroAtlas = slurp(kHeroAtlas);
  const Case cases[] = {
      {"missing atlas", heroJson, "", {atlasFailed}},
      {"malformed atlas", heroJson, "page.png\nsize: x, y\n", {atlasFailed}},
      {"missing json", "", heroAtlas, {readError, dataFailed}},
      {"malformed json", "{ \"bones\": [ { \"name\": ", heroAtlas, {readError, dataFailed}},
      {"region not in atlas",
       heroJson,
       "hero.png\nsize: 4,4\nother\n  xy: 0, 0\n  size: 1, 1\n",
       {readError, dataFailed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string base = scratch() + "bad/" + c.what;
    std::filesystem::remove(base + ".json");
    std::filesystem::remove(base + ".atlas");
    if (!c.json.empty()) putFile("bad/" + std::string(c.what) + ".json", c.json);
    if (!c.atlas.empty()) putFile("bad/" + std::string(c.what) + ".atlas", c.atlas);
    platform::log::clearCapture();

    EXPECT_EQ(add(base), nullptr);
    EXPECT_EQ(cache().getSkeletonData(base + ".json"), nullptr);
    auto lines = platform::log::capturedWithTag("VHUtils");
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].priority, ANDROID_LOG_DEBUG);
      EXPECT_EQ(lines[i].message.rfind(c.lines[i], 0), 0u) << lines[i].message;
      EXPECT_NE(lines[i].message.find(base + ".json, " + base + ".atlas"), std::string::npos) << lines[i].message;
    }

    // Failures are not remembered: fixed files load.
    putFile("bad/" + std::string(c.what) + ".json", heroJson);
    putFile("bad/" + std::string(c.what) + ".atlas", heroAtlas);
    EXPECT_NE(add(base), nullptr);
  }
}

TEST_F(SkeletonDataCacheTest, AtlasStartingWithAPageNameAndNoFinalLineFeedLoads) {
  VHSkeletonData* record = cache().addSkeletonData(kHeroJson, "tests/fixtures/skeleton/tight.atlas");
  ASSERT_NE(record, nullptr);
  const skeleton::Atlas& atlas = *record->getAtlas();
  ASSERT_EQ(atlas.pages().size(), 1u);
  EXPECT_EQ(atlas.pages()[0]->name, "hero.png");
  const skeleton::AtlasRegion* cape = atlas.findRegion("cape");
  ASSERT_NE(cape, nullptr);
  EXPECT_FLOAT_EQ(cape->offsetX, 3);  // the unterminated last line counts
  EXPECT_FLOAT_EQ(cape->offsetY, 4);
}

TEST_F(SkeletonDataCacheTest, PageTexturesComeFromTheNamedRegistryFirstThenByPath) {
  std::string base = heroInScratch();
  engine::TextureCache* textures = engine::TextureCache::getInstance();

  // By path: the picture beside the atlas, through the texture cache.
  VHSkeletonData* byPath = add(base);
  ASSERT_NE(byPath, nullptr);
  EXPECT_EQ(textures->getTextureForKey(base + ".png"), nullptr);  // nothing made while reading
  EXPECT_TRUE(byPath->loadPageTextures());
  engine::Texture2D* picture = textures->getTextureForKey(base + ".png");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(byPath->getAtlas()->pages()[0]->texture, picture);
  EXPECT_EQ(picture->getReferenceCount(), 2u);  // the cache's and the page's
  EXPECT_TRUE(byPath->loadPageTextures());      // once only
  EXPECT_EQ(picture->getReferenceCount(), 2u);
  cache().removeSkeletonData(base + ".json");
  EXPECT_EQ(picture->getReferenceCount(), 1u);  // the page let go

  // By name: a registered texture of the page's name wins over the file.
  engine::Texture2D* named = new engine::Texture2D();
  ASSERT_TRUE(named->initEmpty(64, 32));
  textures->addNamedTexture("hero.png", named);
  named->release();
  VHSkeletonData* byName = add(base);
  ASSERT_NE(byName, nullptr);
  EXPECT_TRUE(byName->loadPageTextures());
  EXPECT_EQ(byName->getAtlas()->pages()[0]->texture, named);
  EXPECT_EQ(named->getReferenceCount(), 2u);  // the registry's and the page's
  cache().removeAllSkeletonData();
  EXPECT_EQ(named->getReferenceCount(), 1u);
  textures->removeNamedTexture("hero.png");
}

TEST_F(SkeletonDataCacheTest, MissingPagePictureLeavesThePageBare) {
  VHSkeletonData* record = cache().addSkeletonData(kHeroJson, kHeroAtlas);  // no hero.png beside it
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->loadPageTextures());
  EXPECT_FALSE(record->hasPageTextures());
}

TEST_F(SkeletonDataCacheTest, PageWithoutSizeLearnsItFromItsPictureWithoutATexture) {
  std::string atlas = slurp(kHeroAtlas);
  atlas.erase(atlas.find("size: 64,32\n"), std::string("size: 64,32\n").size());
  std::string base = heroInScratch(atlas);
  VHSkeletonData* record = add(base);
  ASSERT_NE(record, nullptr);
  const skeleton::AtlasPage& page = *record->getAtlas()->pages()[0];
  EXPECT_EQ(page.texture, nullptr);
  EXPECT_EQ(page.width, 64);
  EXPECT_EQ(page.height, 32);
  const skeleton::AtlasRegion* cape = record->getAtlas()->findRegion("cape");
  ASSERT_NE(cape, nullptr);
  EXPECT_FLOAT_EQ(cape->v, 0.5f);
  EXPECT_FLOAT_EQ(cape->u2, 0.5f);
  EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(base + ".png"), nullptr);
}

// Holds every reader of `path` until `count` of them have arrived, so that
// they read at the same moment.
class ReadGate {
 public:
  ReadGate(std::string path, int count) : m_path(std::move(path)), m_count(count) {
    skeleton::Hooks hooks = skeleton::currentHooks();
    auto inner = hooks.readFile;
    hooks.readFile = [this, inner](const std::string& file, std::string& out) {
      if (file == m_path) arrive();
      return inner(file, out);
    };
    skeleton::setHooks(hooks);
  }
  ~ReadGate() { VHSkeletonTextureLoader::install(); }
  bool allArrived() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrived >= m_count;
  }

 private:
  void arrive() {
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_arrived;
    m_changed.notify_all();
    m_changed.wait_for(lock, std::chrono::seconds(5), [this] { return m_arrived >= m_count; });
  }
  std::string m_path;
  int m_count;
  int m_arrived = 0;
  std::mutex m_mutex;
  std::condition_variable m_changed;
};

TEST_F(SkeletonDataCacheTest, ConcurrentAddsOfOneFileKeepOneRecord) {
  std::string base = heroInScratch();
  std::thread::id engineThread = std::this_thread::get_id();
  std::atomic<int> pagesLoadedElsewhere{0};
  std::vector<std::thread::id> pageThreads;
  VHSkeletonTextureLoader::setPageLoader([&](skeleton::AtlasPage& page, const std::string& path) {
    if (std::this_thread::get_id() != engineThread) {
      ++pagesLoadedElsewhere;
      return;
    }
    pageThreads.push_back(std::this_thread::get_id());
    VHSkeletonTextureLoader::loadPage(page, path);
  });

  VHSkeletonData* results[2] = {};
  {
    // Both workers get past the look-up and read the files.
    ReadGate gate(base + ".json", 2);
    std::thread workers[2];
    for (int i = 0; i < 2; ++i) {
      workers[i] = std::thread(
          [&, i] { results[i] = cache().addSkeletonData((base + ".json").c_str(), (base + ".atlas").c_str()); });
    }
    for (auto& worker : workers) worker.join();
    EXPECT_TRUE(gate.allArrived());
  }
  ASSERT_NE(results[0], nullptr);
  EXPECT_EQ(results[0], results[1]);  // one record won; the other was disposed
  VHSkeletonData* record = cache().getSkeletonData(base + ".json");
  EXPECT_EQ(record, results[0]);
  EXPECT_EQ(record->getReferenceCount(), 1u);  // untouched off the engine thread
  EXPECT_EQ(pagesLoadedElsewhere.load(), 0);
  EXPECT_FALSE(record->hasPageTextures());

  // The engine thread takes the record and gives it its pages.
  Holder node(record);
  EXPECT_TRUE(record->loadPageTextures());
  EXPECT_EQ(pageThreads, std::vector<std::thread::id>{engineThread});
  cache().removeUnusedSkeletonData();
  EXPECT_EQ(cache().getSkeletonData(base + ".json"), record);
}

TEST_F(SkeletonDataCacheTest, ConcurrentAddsWhileTheEngineThreadLooksUp) {
  std::string base = heroInScratch();
  const std::string json = base + ".json", atlas = base + ".atlas";
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int round = 0; round < 5; ++round) EXPECT_NE(cache().addSkeletonData(json.c_str(), atlas.c_str()), nullptr);
    done = true;
  });
  // The engine thread keeps taking, drawing and sweeping meanwhile.
  while (!done) {
    if (VHSkeletonData* record = cache().getSkeletonData(json)) {
      Holder node(record);
      EXPECT_TRUE(record->loadPageTextures());
    }
    cache().removeUnusedSkeletonData();
  }
  worker.join();
}

}  // namespace
