/*
 * Checks the reading of tile maps into plain data, without textures or drawing. One small map
 * stored in several encodings must give identical tiles, tile rects must follow from the tile
 * set's margin and spacing, and malformed texts must give null together with a log line naming the
 * reason. Good maps come from fixture files, while the malformed ones are built in memory and
 * handed to the parser directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "NodesFixture.h"
#include "engine/TMXMapInfo.h"

using namespace engine;

namespace carnival::test {
namespace {

using TMXMapInfoTest = FilesFixture;

// Rows of 4, top row first. The ninth entry carries a flip flag on top of gid 1: the parser must
// keep flags in the stored value, not strip them.
const std::vector<uint32_t> kFloor = {1, 2, 0, 3, 4, 1, 2, 0, 1 | kTMXTileHorizontalFlag, 0, 0, 5};

TEST_F(TMXMapInfoTest, EveryLayerEncodingGivesTheSameTiles) {
  // The same map in different forms; "external" keeps its tile set in a file of its own in another
  // folder.
  for (const char* file : {"csv", "base64", "zlib", "gzip", "xml", "external"}) {
    auto map = TMXMapInfo::create(nodesFixture(std::string("maps/") + file + ".tmx"));
    ASSERT_TRUE(map) << file;
    EXPECT_EQ(map->getMapSize(), Size(4, 3)) << file;
    EXPECT_EQ(map->getTileSize(), Size(8, 8)) << file;
    // ASSERT, because the first layer is used right after.
    ASSERT_EQ(map->getLayers().size(), 1u) << file;
    const TMXLayerInfo& layer = map->getLayers()[0];
    EXPECT_EQ(layer.name, "floor") << file;
    EXPECT_EQ(layer.tiles, kFloor) << file;
    EXPECT_EQ(layer.opacity, 128) << file;
    ASSERT_EQ(map->getTilesets().size(), 1u) << file;
    const TMXTilesetInfo& set = map->getTilesets()[0];
    EXPECT_EQ(set.spacing, 2) << file;
    EXPECT_EQ(set.margin, 1) << file;
    EXPECT_EQ(set.columns(), 3) << file;
    // Pictures are found beside the file that names them.
    std::string expected = nodesFixture(std::string(file) == "external" ? "maps/sets/ground.png" : "maps/ground.png");
    // Checked first, as the subtraction below is unsigned and would wrap round for a shorter path,
    // making substr throw.
    ASSERT_GE(set.sourceImage.size(), expected.size()) << file;
    // Only the end is compared, since the resolved path may have a folder in front.
    EXPECT_EQ(set.sourceImage.substr(set.sourceImage.size() - expected.size()), expected) << file;
  }
}

TEST_F(TMXMapInfoTest, TileRectsStepOverMarginAndSpacing) {
  auto map = TMXMapInfo::create(nodesFixture("maps/csv.tmx"));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->getProperties().at("theme").asString(), "fair");
  const TMXTilesetInfo* set = map->tilesetForGID(5);
  ASSERT_NE(set, nullptr);
  // Gid 0 means an empty cell and belongs to no tile set.
  EXPECT_EQ(map->tilesetForGID(0), nullptr);
  struct Case {
    uint32_t gid;
    Rect rect;
  };
  // With 3 columns and a pitch of 10, gid 5 is index 4, so column 1 and row 1, starting at 1 + 10
  // = 11 both ways. The last case shows that flip flags are masked off before the lookup.
  const Case cases[] = {
      {1, Rect(1, 1, 8, 8)},
      {3, Rect(21, 1, 8, 8)},
      {4, Rect(1, 11, 8, 8)},
      {5, Rect(11, 11, 8, 8)},
      {1 | kTMXTileHorizontalFlag | kTMXTileVerticalFlag, Rect(1, 1, 8, 8)},
  };
  for (const Case& c : cases) EXPECT_EQ(set->getRectForGID(c.gid), c.rect) << c.gid;
}

TEST_F(TMXMapInfoTest, MalformedMapsGiveNullAndALogLine) {
  auto map = [](const std::string& attrs, const std::string& body) {
    return "<map orientation=\"orthogonal\" " + attrs + ">" + body + "</map>";
  };
  // These pieces are valid on their own, so a case built from them fails only for the one part it
  // changes. Maps here are 2 x 1, so a layer needs exactly two tiles.
  const std::string size = "width=\"2\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"";
  const std::string set =
      "<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\"><image source=\"t.png\" width=\"16\" "
      "height=\"8\"/></tileset>";
  auto layer = [](const std::string& data, const std::string& dims = "width=\"2\" height=\"1\"") {
    return "<layer name=\"l\" " + dims + ">" + data + "</layer>";
  };
  struct Case {
    const char* what;
    std::string xml;
    const char* logged;
  };
  // The huge map would have 10,000,000,000 cells, more than 32 bits hold, so its size must be
  // refused before tiles are allocated. Too few CSV values are reported as a wrong count, while
  // too many are already an error of the CSV itself. Paths that climb out of the map's folder are
  // refused for pictures and tile set files alike.
  const Case cases[] = {
      {"not xml", "<map", "not XML"},
      {"no map", "<tileset/>", "no map element"},
      {"isometric", "<map orientation=\"isometric\" " + size + "/>", "only orthogonal"},
      {"zero size", map("width=\"0\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"", ""), "bad map or tile size"},
      {"huge map", map("width=\"100000\" height=\"100000\" tilewidth=\"8\" tileheight=\"8\"", ""),
       "bad map or tile size"},
      {"tile set without picture", map(size, "<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\"/>"),
       "without image"},
      {"picture climbs out",
       map(size, "<tileset firstgid=\"1\" tilewidth=\"8\" tileheight=\"8\"><image source=\"../x.png\"/></tileset>"),
       "leaves the map's folder"},
      {"tile set file climbs out", map(size, "<tileset firstgid=\"1\" source=\"../../x.tsx\"/>"),
       "leaves the map's folder"},
      {"missing tile set file", map(size, "<tileset firstgid=\"1\" source=\"none.tsx\"/>"), "unreadable tile set"},
      {"layer without data", map(size, set + layer("")), "layer without data"},
      {"short csv", map(size, set + layer("<data encoding=\"csv\">1</data>")), "wrong count of tiles"},
      {"long csv", map(size, set + layer("<data encoding=\"csv\">1,1,1</data>")), "bad CSV"},
      {"words in csv", map(size, set + layer("<data encoding=\"csv\">1,x</data>")), "bad CSV"},
      {"bad base64", map(size, set + layer("<data encoding=\"base64\">!!!!</data>")), "bad base64"},
      {"short base64", map(size, set + layer("<data encoding=\"base64\">AQAAAA==</data>")), "wrong amount"},
      {"not zlib", map(size, set + layer("<data encoding=\"base64\" compression=\"zlib\">AQAAAAEAAAA=</data>")),
       "bad compressed data"},
      {"zstd", map(size, set + layer("<data encoding=\"base64\" compression=\"zstd\">AQAAAAEAAAA=</data>")),
       "unsupported compression"},
      {"unknown encoding", map(size, set + layer("<data encoding=\"hex\">01</data>")), "unsupported encoding"},
      {"negative layer", map(size, set + layer("<data/>", "width=\"-2\" height=\"1\"")), "bad layer size"},
      {"chunks", map(size, set + layer("<data encoding=\"csv\"><chunk/></data>")), "infinite maps"},
  };
  for (const Case& c : cases) {
    // The log is emptied per case because several cases expect the same message, and an old line
    // would hide a missing one.
    platform::log::clearCapture();
    // The second argument is the folder against which relative paths in the text are resolved.
    EXPECT_EQ(TMXMapInfo::parse(c.xml, "maps/", c.what), nullptr) << c.what;
    EXPECT_TRUE(platform::log::contains("engine", c.logged)) << c.what << ": expected \"" << c.logged << "\"";
  }
}

}  // namespace
}  // namespace carnival::test
