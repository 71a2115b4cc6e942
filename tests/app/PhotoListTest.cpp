// The photo lists: a photo is listed only once its files are written, and
// moving one into the album changes the lists only once the files moved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "app/DataManager.h"
#include "engine/FileUtils.h"
#include "engine/UserSettings.h"
#include "support/FilesFixture.h"

using Names = std::vector<std::string>;

namespace {

class PhotoLists : public carnival::test::FilesFixture {
 protected:
  // A writer that puts `content` under the name in the writable folder and
  // records the names it was given.
  DataManager::PhotoFileWriter writer(const std::string& content, Names* names = nullptr) {
    // The content is copied into the writer, but the list of names is held by pointer and must
    // outlive it. The returned result of the write is what tells savePhotoToAlter whether the file
    // exists.
    return [this, content, names](const std::string& name) {
      if (names) names->push_back(name);
      return files->writeStringToFile(content, writable() + name);
    };
  }
  // Reports failure without creating a file, which stands for a photo or icon that could not be
  // written.
  static DataManager::PhotoFileWriter failing() {
    return [](const std::string&) { return false; };
  }
  std::string fileAt(const std::string& name) const { return slurp(writable() + name); }
  static void setList(const char* key, const std::string& text) {
    // There is no flush here, so the seeded text counts as unflushed until the code under test
    // flushes the store.
    engine::UserSettings::getInstance()->setStringForKey(key, text);
  }
};

// The album has five fixed positions with "0" for an empty one, whereas "alter" is a plain list
// that grows and shrinks.
TEST_F(PhotoLists, DefaultsAreAnEmptyAlterAndFiveEmptySlots) {
  EXPECT_TRUE(DataManager::getPhotos(false).empty());
  EXPECT_EQ(DataManager::getPhotos(true), (Names{"0", "0", "0", "0", "0"}));
}

// New photos go to the end, so the first entry is the oldest whatever its number. With 1 and 3 in
// use the new photo gets 2. With all five in use the first entry, alter_4.jpg, is dropped, and the
// new photo takes over its number and its file and moves to the end.
TEST_F(PhotoLists, NewPhotosTakeTheLowestFreeNumberThenReplaceTheOldest) {
  struct Case {
    const char* before;
    const char* photo;  // the name the new photo gets
    Names after;
  } cases[] = {
      {"", "alter_1.jpg", {"alter_1.jpg"}},
      {"alter_1.jpg#alter_3.jpg", "alter_2.jpg", {"alter_1.jpg", "alter_3.jpg", "alter_2.jpg"}},
      {"alter_2.jpg#alter_1.jpg#alter_4.jpg#alter_5.jpg",
       "alter_3.jpg",
       {"alter_2.jpg", "alter_1.jpg", "alter_4.jpg", "alter_5.jpg", "alter_3.jpg"}},
      {"alter_4.jpg#alter_1.jpg#alter_2.jpg#alter_3.jpg#alter_5.jpg",
       "alter_4.jpg",
       {"alter_1.jpg", "alter_2.jpg", "alter_3.jpg", "alter_5.jpg", "alter_4.jpg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    setList("alter", c.before);
    Names written;
    EXPECT_TRUE(DataManager::savePhotoToAlter(writer("jpeg", &written), writer("png", &written)));
    const std::string photo = c.photo;
    // The icon's name is the photo's with the four characters of ".jpg" replaced: alter_2.jpg
    // gives alter_2_icon.png.
    const std::string icon = photo.substr(0, photo.size() - 4) + "_icon.png";
    // The photo's writer is called before the icon's, each once and with the bare file name.
    EXPECT_EQ(written, (Names{photo, icon}));
    EXPECT_EQ(fileAt(photo), "jpeg");
    EXPECT_EQ(fileAt(icon), "png");
    EXPECT_EQ(DataManager::getPhotos(false), c.after);
    // The list was seeded without a flush, so an empty set shows that saving the photo flushed the
    // store.
    EXPECT_TRUE(engine::UserSettings::getInstance()->unflushedKeys().empty());
  }
}

TEST_F(PhotoLists, APhotoWhoseFilesWereNotWrittenIsNotListed) {
  struct Case {
    const char* what;
    bool photoWritten, iconWritten;
  } cases[] = {{"photo failed", false, true}, {"icon failed", true, false}, {"both failed", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setList("alter", "alter_1.jpg");
    // One failed file is enough to keep the photo out of the list, whichever of the two it is.
    EXPECT_FALSE(DataManager::savePhotoToAlter(c.photoWritten ? writer("jpeg") : failing(),
                                               c.iconWritten ? writer("png") : failing()));
    EXPECT_EQ(DataManager::getPhotos(false), (Names{"alter_1.jpg"}));
  }
  // Empty writers must be turned down before they are called, since calling an empty std::function
  // throws.
  EXPECT_FALSE(DataManager::savePhotoToAlter(nullptr, nullptr));
}

TEST_F(PhotoLists, RemovingEmptiesASlotOrDropsAnEntry) {
  setList("album", "album_1.jpg#0#album_3.jpg#album_1.jpg#0");
  setList("alter", "alter_1.jpg#alter_2.jpg#alter_1.jpg");
  // Only the first match is removed, so the second album_1.jpg stays in slot 4. The album writes
  // "0" into the slot to keep the others in place, while "alter" closes the gap. A name that is
  // not listed changes nothing.
  DataManager::removePhoto("album_1.jpg", true);
  DataManager::removePhoto("alter_1.jpg", false);
  DataManager::removePhoto("missing.jpg", false);
  EXPECT_EQ(DataManager::getPhotos(true), (Names{"0", "0", "album_3.jpg", "album_1.jpg", "0"}));
  EXPECT_EQ(DataManager::getPhotos(false), (Names{"alter_2.jpg", "alter_1.jpg"}));

  setList("album", "album_1.jpg#0");  // not five slots: left alone
  DataManager::removePhoto("album_1.jpg", true);
  EXPECT_EQ(DataManager::getPhotos(true), (Names{"album_1.jpg", "0"}));
}

TEST_F(PhotoLists, MovingIntoTheAlbumRenamesBothFilesFirst) {
  setList("alter", "alter_1.jpg#alter_2.jpg");
  files->writeStringToFile("photo 2", writable() + "alter_2.jpg");
  files->writeStringToFile("icon 2", writable() + "alter_2_icon.png");

  // Slots count from 1: slot 3 gives the files the name album_3 and fills the third entry, index
  // 2. The files are renamed, not copied, so the old name is gone afterwards.
  DataManager::setAlterAsAlbum("alter_2.jpg", 3);
  EXPECT_EQ(fileAt("album_3.jpg"), "photo 2");
  EXPECT_EQ(fileAt("album_3_icon.png"), "icon 2");
  EXPECT_EQ(fileAt("alter_2.jpg"), "<missing>");
  EXPECT_EQ(DataManager::getPhotos(true), (Names{"0", "0", "album_3.jpg", "0", "0"}));
  EXPECT_EQ(DataManager::getPhotos(false), (Names{"alter_1.jpg"}));
}

// Two files have to move, so the case without an icon is the delicate one: the photo must be back
// under its old name, or never have been moved. Slots 0 and 6 lie just outside the range 1 to 5
// and are turned down although both files exist.
TEST_F(PhotoLists, AMoveThatFailsLeavesFilesAndListsAsTheyWere) {
  struct Case {
    const char* what;
    bool photo, icon;
    int slot;
  } cases[] = {
      {"no photo file", false, true, 2},
      {"no icon file", true, false, 2},
      {"slot 0", true, true, 0},
      {"slot 6", true, true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files of the previous case are removed first; otherwise a leftover icon would turn "no icon
    // file" into a move that succeeds.
    files->removeFile(writable() + "alter_1.jpg");
    files->removeFile(writable() + "alter_1_icon.png");
    if (c.photo) files->writeStringToFile("photo", writable() + "alter_1.jpg");
    if (c.icon) files->writeStringToFile("icon", writable() + "alter_1_icon.png");
    setList("alter", "alter_1.jpg");
    setList("album", "0#0#0#0#0");

    DataManager::setAlterAsAlbum("alter_1.jpg", c.slot);
    EXPECT_EQ(DataManager::getPhotos(false), (Names{"alter_1.jpg"}));
    EXPECT_EQ(DataManager::getPhotos(true), (Names{"0", "0", "0", "0", "0"}));
    EXPECT_EQ(fileAt("alter_1.jpg"), c.photo ? "photo" : "<missing>");
    EXPECT_EQ(fileAt("alter_1_icon.png"), c.icon ? "icon" : "<missing>");
    EXPECT_EQ(fileAt("album_2.jpg"), "<missing>");
    EXPECT_EQ(fileAt("album_2_icon.png"), "<missing>");
  }
}

// Photo names become paths in the writable folder: one that is no plain
// file name moves nothing from outside it and never reaches a caller.
TEST_F(PhotoLists, NamesThatAreNoPlainFileNamesAreRefused) {
  // The files outside really exist, so a rename would find something to move. Their unchanged
  // content is the evidence that none took place.
  const std::string outside = scratch() + "outside/";
  std::filesystem::create_directories(outside);
  files->writeStringToFile("secret", outside + "secret.jpg");
  files->writeStringToFile("secret icon", outside + "secret_icon.png");
  // These cover a path upwards, the parent folder itself, a subfolder, a backslash, an absolute
  // path and an empty name.
  const char* names[] = {"../outside/secret.jpg", "..", "sub/alter_1.jpg", "a\\b.jpg", "/abs/secret.jpg", ""};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // The name is put into the list as well, so the move cannot be turned down merely because the
    // photo is not listed.
    setList("alter", std::string(name) + "#alter_1.jpg");
    setList("album", "0#0#0#0#0");
    // Cleared for each name, so that the line found below was logged for this one.
    platform::log::clearCapture();
    DataManager::setAlterAsAlbum(name, 1);
    EXPECT_TRUE(platform::log::contains("VHUtils", "refused"));
    EXPECT_EQ(slurp(outside + "secret.jpg"), "secret");
    EXPECT_EQ(slurp(outside + "secret_icon.png"), "secret icon");
    EXPECT_EQ(fileAt("album_1.jpg"), "<missing>");
    EXPECT_EQ(DataManager::getPhotos(true), (Names{"0", "0", "0", "0", "0"}));
  }

  // Read from the settings file: left out of "alter", an empty album slot.
  setList("alter", "../outside/secret.jpg#alter_1.jpg");
  setList("album", "album_1.jpg#../outside/secret.jpg#0#0#0");
  platform::log::clearCapture();
  EXPECT_EQ(DataManager::getPhotos(false), (Names{"alter_1.jpg"}));
  // A bad name in the album becomes "0" instead of being dropped, because dropping it would move
  // the later slots forward and leave only four.
  EXPECT_EQ(DataManager::getPhotos(true), (Names{"album_1.jpg", "0", "0", "0", "0"}));
  // Two lines are expected, since each of the two lists holds one bad name and is read once.
  EXPECT_EQ(platform::log::countContaining("VHUtils", "refused"), 2u);
}

}  // namespace
