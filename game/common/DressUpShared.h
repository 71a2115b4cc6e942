#pragma once
// What the dress-up and craft scenes leave behind for the hub: the guest
// dressed last and the spa game's photo. The hub and those scenes reach it
// here without naming each other. Until the guest dress-up has chosen a
// guest in this run the guest is "fguest_a"; the spa flag is set by the spa
// game when it ends and cleared when it is entered (false at start).
//
// Memory only, for the run. Engine thread only.
#include <string>

// The spa game ended since it was last entered: the hub may offer its photo.
extern bool g_isShowDuduDialog;

class DressUpShared {
 public:
  DressUpShared() = delete;

  static constexpr const char* kDefaultGuest = "fguest_a";
  // The spa game's result photo, in the temporary folder.
  static constexpr const char* kSpaPhotoFile = "duduSpa_photo.png";

  // The model key of the guest dressed last in this run.
  static const std::string& getCurrentModelName();
  static void setCurrentModelName(const std::string& modelName);
  // The spa photo's full path in the temporary folder the Java side names;
  // "" when it names none.
  static std::string spaPhotoPath();

  // The guest back to "fguest_a" and the spa flag cleared. Tests only.
  static void resetForTests();

 private:
  static std::string s_currentModelName;
};
