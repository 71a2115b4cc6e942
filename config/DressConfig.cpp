/*
 * Copies a compiled list of dress categories into the shared keyed table and builds skin names for
 * the categories that switch skins.
 */
#include "config/DressConfig.h"

#include <cstdio>

namespace {

// Each row fills either the skin prefix or the slots, never both: "pirra_hair" changes the whole
// skin, the others put pictures into the slots they name.
struct Dress {
  const char* key;
  const char* skinPrefix;
  const char* slots;
  const char* wearPoint;
};

// No category takes another off.
const Dress kDresses[] = {
    {"pirra_hair", "pirra", "", "{0, 635}"},
    {"pirra_crown", "", "crown#crownh", "{0, 630}"},
    {"pirra_dress", "", "arml#armlq#armr#armrq#body#bodydi#bozi#legsl#legsr#shawl#shawldi#skirt#skirtdi#skirtq",
     "{0, 304}"},
    {"pirra_shoes", "", "shoesl#shoesr", "{0, 20}"},
    {"pirra_socks", "", "socksl#socksr", "{0, 130}"},
    {"fguest_dress", "",
     "arml#armls#armlx#armr#armrs#armrx#body#bodydi#bodydil#bodydiqqa#bodydiqqb#bodydiqqc#bodydiqqd#bodydir#bodyling#"
     "bodylingdi#pifengs#pifengx#skirt#skirtdi#skirtx",
     "{0, 304}"},
    {"fguest_crown", "", "crown", "{0, 630}"},
    {"fguest_socks", "", "socksl#socksr", "{0, 130}"},
    {"fguest_shoes", "", "shoesl#shoeslh#shoesr#shoesrh", "{0, 20}"},
    {"mguest_dress", "",
     "armls#armlx#armrs#armrx#body#bodydi#hip#jianl#jianr#legls#leglx#legrs#legrx#pfd#pfdi#pfl#pflh#pfr#pfrh",
     "{0, 304}"},
    {"mguest_crown", "", "crown", "{0, 630}"},
    {"mguest_socks", "", "socksl#socksr", "{0, 130}"},
    {"mguest_shoes", "", "shoesl#shoesr", "{0, 20}"},
};

}  // namespace

void DressConfig::InitData() {
  using Table = ConfigDataTemplate<DressConfig>;
  if (!Table::beginBuild()) return;
  // The values follow the field order of DressConfig; the empty third one is `takesOff`.
  for (const Dress& d : kDresses) Table::insert({d.key, d.skinPrefix, "", d.slots, d.wearPoint});
}

// Meant for rows where `switchesSkin` holds, as an empty prefix would leave just the number. The
// padding is a minimum width: item 123 of "pirra" gives "pirra123".
std::string DressConfig::skinName(int item) const {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", item);
  return skinPrefix + number;
}
