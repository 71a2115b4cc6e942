#pragma once
// The categories of the item picker bar: how many items, how choosing works,
// and the icons. One row set, used under every language name.
#include <string>

#include "config/ConfigDataTemplate.h"

struct ScrollCategoryConfig {
  std::string key;
  std::string displayName;  // short Chinese label; nothing reads it
  std::string itemCount;    // "N" or "N+1": with "+1" an item 0 comes first
  bool multiSelect = false;
  bool canDeselect = false;
  bool removeOnDrag = false;
  std::string icon;        // the category button's picture
  std::string iconFolder;  // item n's icon: folder, n with three digits, ".png"
  float extraValue = 0.0f;

  static void InitData();

  // N: the decimal number `itemCount` begins with.
  int lastItem() const;
  // 0 when `itemCount` ends with "+1", else 1.
  int firstItem() const;
  // The icon of item n; item 0 of a "+1" category is the cancel picture.
  std::string itemIconPath(int item) const;
};
