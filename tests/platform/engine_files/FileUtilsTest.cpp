/*
 * Runs the engine's file layer against real files in a scratch folder: look-up through search
 * paths, cached results, reading, atomic writing, folder handling and use from several threads.
 * Tests plant files with putFile, whose paths are relative to scratch(), and then ask FileUtils
 * for them by name or full path. The captured log is a second result: tests count or search the
 * entries under the "engine" tag to tell reported failures from silent successes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

#include "LogCapture.h"
#include "engine/FileUtils.h"
#include "support/FilesFixture.h"

using namespace engine;

namespace {

class Files : public carnival::test::FilesFixture {};

TEST_F(Files, SearchPathsResolveFrontFirstWithTheLanguageFolderInFront) {
  // The same name is planted in several folders with different text, so the text that comes back
  // tells which folder won.
  putFile("res/common/shared.txt", "common");
  putFile("res/base/shared.txt", "base");
  putFile("res/base/only-base.txt", "base only");
  putFile("res/de/shared.txt", "de");
  putFile("res/root.txt", "root");
  files->setResourceRoot(scratch() + "res");
  // One entry is relative and one absolute. The relative one is listed as "common/" and joined to
  // the resource root only for the look-up, which gives res/common/shared.txt.
  files->setSearchPaths({"common", scratch() + "res/base/"});
  EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"common/", scratch() + "res/base/"}));
  EXPECT_EQ(files->fullPathForFilename("shared.txt"), scratch() + "res/common/shared.txt");
  EXPECT_EQ(files->fullPathForFilename("only-base.txt"), scratch() + "res/base/only-base.txt");
  // The resource root is looked in last.
  EXPECT_EQ(files->getStringFromFile("root.txt"), "root");

  files->addSearchPath("de/", true);
  EXPECT_EQ(files->getSearchPaths().front(), "de/");
  // This name was resolved to the common folder a moment ago, so a new search path must also
  // override earlier look-ups.
  EXPECT_EQ(files->getStringFromFile("shared.txt"), "de");
  EXPECT_EQ(files->getStringFromFile("only-base.txt"), "base only");
  files->addSearchPath("de/", false);  // moved, not listed twice
  EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"common/", scratch() + "res/base/", "de/"}));
  EXPECT_EQ(files->fullPathForFilename("missing.txt"), "");
  EXPECT_EQ(files->fullPathForFilename(""), "");
}

TEST_F(Files, CachedLookUpsLastUntilPurged) {
  putFile("b/name.txt", "b");
  // The a/ folder ranks first but has no name.txt yet, so the first look-up settles on b/.
  files->setSearchPaths({scratch() + "a/", scratch() + "b/"});
  EXPECT_EQ(files->getStringFromFile("name.txt"), "b");
  putFile("a/name.txt", "a");
  // The better match in a/ exists by now, but the remembered path still answers.
  EXPECT_EQ(files->getStringFromFile("name.txt"), "b");
  files->purgeCachedEntries();
  EXPECT_EQ(files->getStringFromFile("name.txt"), "a");
  // Removing through FileUtils forgets the stale look-up by itself.
  EXPECT_TRUE(files->removeFile(scratch() + "a/name.txt"));
  EXPECT_EQ(files->getStringFromFile("name.txt"), "b");
}

TEST_F(Files, AbsolutePathsAreUsedAsTheyAre) {
  const std::string file = putFile("abs/file.bin", "x");
  // The name begins with a slash, so this copy lies just where joining the search path and the
  // absolute name would lead.
  putFile("search" + file, "shadow");  // a search path must not be put in front of an absolute name
  files->setSearchPaths({scratch() + "search/"});
  EXPECT_EQ(files->fullPathForFilename(file), file);
  EXPECT_EQ(files->getStringFromFile(file), "x");
  EXPECT_TRUE(files->isFileExist(file));
  EXPECT_FALSE(files->isDirectoryExist(file));
  EXPECT_TRUE(files->isDirectoryExist(scratch() + "abs"));
  // The trailing slash does not turn a folder into a file.
  EXPECT_FALSE(files->isFileExist(scratch() + "abs/"));
  EXPECT_EQ(files->fullPathForFilename(scratch() + "abs/none"), "");
  EXPECT_FALSE(files->isFileExist(scratch() + "abs/none"));
}

TEST_F(Files, ReadsTextAndBytesAndLogsMissingFiles) {
  // Zero bytes would cut a C string short, and line breaks or high bytes would suffer from any
  // text conversion. All eight must come back unchanged, through the string reader too.
  const std::vector<uint8_t> bytes{0, 1, 2, 0xff, 0, '\n', '\r', 0x80};
  const std::string path = writable() + "blob.bin";
  ASSERT_TRUE(files->writeDataToFile(bytes, path));
  EXPECT_EQ(files->getDataFromFile(path), bytes);
  EXPECT_EQ(files->getStringFromFile(path), std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(files->getFileSize(path), 8);
  EXPECT_TRUE(platform::log::capturedWithTag("engine").empty());

  // A missing file and an empty one both read as empty; the log entry is what tells them apart.
  EXPECT_TRUE(files->getStringFromFile("nowhere.txt").empty());
  EXPECT_EQ(platform::log::capturedWithTag("engine").size(), 1u);
  EXPECT_TRUE(platform::log::contains("engine", "nowhere.txt"));
  EXPECT_TRUE(files->getDataFromFile(scratch()).empty());  // a folder is no file
  EXPECT_EQ(platform::log::capturedWithTag("engine").size(), 2u);
  // Minus one, since zero would be the size of an empty file.
  EXPECT_EQ(files->getFileSize("nowhere.txt"), -1);
}

TEST_F(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporaryFile) {
  const std::string path = writable() + "save.txt";
  ASSERT_TRUE(files->writeStringToFile("old", path));
  ASSERT_TRUE(files->writeStringToFile("new and longer", path));
  EXPECT_EQ(slurp(path), "new and longer");
  // The listing holds just the target, so neither write left its temporary behind.
  EXPECT_EQ(files->listFiles(writable()), std::vector<std::string>{"save.txt"});

  // A write that can't happen keeps what was there and leaves nothing behind.
  files->createDirectory(writable() + "folder");
  // Two ways to fail: the target is a folder, which a file can't replace, and then the parent
  // folder does not exist, which a write does not create.
  EXPECT_FALSE(files->writeStringToFile("x", writable() + "folder"));
  EXPECT_FALSE(files->writeStringToFile("x", writable() + "missing/save.txt"));
  EXPECT_TRUE(files->isDirectoryExist(writable() + "folder"));
  EXPECT_EQ(files->listFiles(writable()), (std::vector<std::string>{"folder", "save.txt"}));
  // One entry for each failed write.
  EXPECT_EQ(platform::log::capturedWithTag("engine").size(), 2u);
}

// A write killed mid-way leaves its "<file>.tmp.XXXXXX"; the file's next
// write, or a read of a saved file, removes such leftovers and nothing else.
TEST_F(Files, TemporariesOfKilledWritesGoWhenTheFileIsNextWrittenOrRead) {
  // The ending that counts is ".tmp." and exactly six letters or digits.
  const std::vector<std::string> leftovers = {"save.txt.tmp.AbC123", "save.txt.tmp.zzzzzz"};
  // Each name misses the pattern in one way: eight characters after the dot, a dash among the six,
  // no dot after "tmp", another file's name, another ending.
  const std::vector<std::string> others = {"save.txt.tmp.toolong1", "save.txt.tmp.ab-123", "save.txt.tmpAbC1234",
                                           "other.txt.tmp.AbC123", "save.txt.bad"};
  auto plant = [&](const std::string& folder) {
    for (const std::string& name : leftovers) putFile(folder + name, "torn");
    for (const std::string& name : others) putFile(folder + name, "kept");
  };
  auto sorted = [](std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  };
  std::vector<std::string> afterSweep = others;
  afterSweep.push_back("save.txt");

  struct Case {
    const char* what;
    std::function<void(const std::string& path)> touch;
  } cases[] = {
      {"write", [&](const std::string& path) { EXPECT_TRUE(files->writeStringToFile("new", path)); }},
      {"read", [&](const std::string& path) { EXPECT_EQ(files->getStringFromFile(path), "old"); }},
      {"read as bytes", [&](const std::string& path) { EXPECT_EQ(files->getDataFromFile(path).size(), 3u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts over, since the one before has already swept the folder and may have
    // changed save.txt.
    files->removeDirectory(writable());
    ASSERT_TRUE(files->writeStringToFile("old", writable() + "save.txt"));
    // Planted after the save, because that write would itself sweep the leftovers away.
    plant("writable/");
    // Drops the message of the case before, which would otherwise satisfy the check below.
    platform::log::clearCapture();
    c.touch(writable() + "save.txt");
    // listFiles answers in name order, so the expected names are sorted as well.
    EXPECT_EQ(files->listFiles(writable()), sorted(afterSweep));
    EXPECT_TRUE(platform::log::contains("engine", "removed 2 temporaries"));
  }

  // Resources are read, never swept.
  putFile("res/save.txt", "old");
  plant("res/");
  EXPECT_EQ(files->getStringFromFile(scratch() + "res/save.txt"), "old");
  // Two leftovers, five other names and save.txt itself: all eight files are still there.
  EXPECT_EQ(files->listFiles(scratch() + "res/").size(), leftovers.size() + others.size() + 1);
}

TEST_F(Files, TemporariesLeftByAnInterruptedWriteAreRemovedOnRequest) {
  // What a crash between the temporary's creation and the rename leaves.
  const std::string path = writable() + "save.plist";
  const char* const present[][2] = {{"save.plist", "kept"},
                                    {"save.plist.tmp.a1B2c3", "torn"},
                                    {"save.plist.tmp.Zz9yY8", "torn"},
                                    {"other.plist.tmp.a1B2c3", "another file's"},
                                    {"save.plist.bak", "not a temporary"}};
  // The order of the table matters: save.plist is written first, because writing it after its
  // temporaries would remove them and leave nothing to count.
  for (const auto& file : present) ASSERT_TRUE(files->writeStringToFile(file[1], writable() + file[0]));
  EXPECT_EQ(files->removeTemporaryLeftovers(path), 2);
  EXPECT_EQ(files->listFiles(writable()),
            (std::vector<std::string>{"other.plist.tmp.a1B2c3", "save.plist", "save.plist.bak"}));
  EXPECT_EQ(slurp(path), "kept");
  EXPECT_EQ(files->removeTemporaryLeftovers(path), 0);
  // A folder that does not exist counts as nothing to remove.
  EXPECT_EQ(files->removeTemporaryLeftovers(writable() + "missing/save.plist"), 0);
}

TEST_F(Files, FoldersAreCreatedOnDemandAndManaged) {
  // Spelled out by hand, because asking for the writable path creates the folder and the next
  // check needs it to be absent.
  const std::string expected = scratch() + "writable/";
  EXPECT_FALSE(files->isDirectoryExist(expected));
  EXPECT_EQ(files->getWritablePath(), expected);
  EXPECT_TRUE(files->isDirectoryExist(expected));
  // Given without a trailing slash and two levels deep: the slash is added and both levels are
  // created.
  files->setTemporaryPath(scratch() + "tmp/deeper");
  EXPECT_EQ(files->getTemporaryPath(), scratch() + "tmp/deeper/");
  EXPECT_TRUE(files->isDirectoryExist(scratch() + "tmp/deeper"));

  const std::string dir = writable() + "pics/2024";
  EXPECT_TRUE(files->createDirectory(dir));
  EXPECT_TRUE(files->createDirectory(dir));  // already there is fine
  // Written b before a, so the listing below shows name order and not the order of creation.
  files->writeStringToFile("b", dir + "/b.png");
  files->writeStringToFile("a", dir + "/a.png");
  EXPECT_EQ(files->listFiles(dir), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_TRUE(files->renameFile(dir + "/a.png", dir + "/c.png"));
  EXPECT_EQ(files->listFiles(dir), (std::vector<std::string>{"b.png", "c.png"}));
  // The source was renamed just above, so there is nothing left to move.
  EXPECT_FALSE(files->renameFile(dir + "/a.png", dir + "/d.png"));
  EXPECT_TRUE(files->removeFile(dir + "/b.png"));
  EXPECT_FALSE(files->removeFile(dir + "/b.png"));
  // The folder still holds 2024/c.png, so removal has to take the contents along.
  EXPECT_TRUE(files->removeDirectory(writable() + "pics"));
  EXPECT_FALSE(files->isDirectoryExist(writable() + "pics"));
  EXPECT_TRUE(files->listFiles(writable() + "pics").empty());
}

TEST_F(Files, DefaultFoldersArePerUserAndPerProcess) {
  const char* before = std::getenv("XDG_DATA_HOME");
  // Copied, because the setenv call below may invalidate the pointer from getenv. Afterwards
  // `before` only tells whether the variable was set.
  const std::string saved = before ? before : "";
  ::setenv("XDG_DATA_HOME", (scratch() + "xdg").c_str(), 1);
  // The next getInstance() builds a new object, which works out its default folders with the
  // changed variable in place.
  FileUtils::resetInstance();
  const std::string data = FileUtils::getInstance()->getWritablePath();
  const std::string temp = FileUtils::getInstance()->getTemporaryPath();
  // A variable that was not set is unset again, not left behind as an empty string.
  before ? ::setenv("XDG_DATA_HOME", saved.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(data, scratch() + "xdg/carnival/");
  EXPECT_TRUE(FileUtils::getInstance()->isDirectoryExist(data));
  // The process id in the folder name keeps two processes running at once out of each other's
  // temporary files.
  EXPECT_NE(temp.find("/carnival-" + std::to_string(::getpid()) + "/"), std::string::npos) << temp;
  EXPECT_TRUE(FileUtils::getInstance()->isDirectoryExist(temp));
  carnival::test::removeFolder(temp);
}

TEST_F(Files, TwoWorkersReadWhileTheEngineThreadChangesTheLookUps) {
  constexpr int kFiles = 16;
  for (int i = 0; i < kFiles; ++i) putFile("layouts/f" + std::to_string(i) + ".json", "layout " + std::to_string(i));
  // Nothing is planted in lang/, so every look-up has to pass it and end in layouts/, whatever the
  // cache holds.
  files->setSearchPaths({scratch() + "lang/", scratch() + "layouts/"});
  std::atomic<bool> wrong{false};
  auto worker = [&](int offset) {
    for (int round = 0; round < 100; ++round) {
      for (int i = 0; i < kFiles; ++i) {
        // The offsets 0 and 7 make the workers ask for different files at the same step: with i =
        // 12 the second one wants (12 + 7) % 16 = 3, so f3.json.
        std::string name = "f" + std::to_string((i + offset) % kFiles) + ".json";
        if (!files->isFileExist(name) || files->fullPathForFilename(name).empty() ||
            files->getStringFromFile(name) != "layout " + std::to_string((i + offset) % kFiles))
          wrong = true;
      }
    }
  };
  std::thread a(worker, 0), b(worker, 7);
  for (int i = 0; i < 200; ++i) {
    files->purgeCachedEntries();
    // The path is already in front, so the list is rewritten with the same order each time. The
    // right answer never changes, and a wrong one can only come from the threads disturbing each
    // other.
    files->addSearchPath(scratch() + "lang/", true);
  }
  a.join();
  b.join();
  EXPECT_FALSE(wrong);
  // Even a look-up that failed for a moment would have left an entry here.
  EXPECT_TRUE(platform::log::capturedWithTag("engine").empty());
}

}  // namespace
