#pragma once
// The keyed content tables: one static table per record type T, filled in
// code by T::InitData and rebuilt when the current language name differs
// from the one the table was built for.
//
// Ownership: `mapdata` owns its rows; `arr` only points into them. A rebuild
// destroys every row, so a reader calls T::InitData before each look-up and
// keeps a copy (`find` hands out one), never a row pointer across calls.
// Engine thread only; no locks.
//
// A record type is a plain value struct whose first field is `std::string
// key`, with a static `InitData()` written as:
//
//   void Row::InitData() {
//     using Table = ConfigDataTemplate<Row>;
//     if (!Table::beginBuild()) return;
//     Table::insert(...);   // rows of the set that Table::useChineseSet() picks
//   }
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/ConfigLanguageSetting.h"

template <typename T>
class ConfigDataTemplate {
 public:
  // Ascending byte order of the keys (the sound groups are listed in it).
  inline static std::map<std::string, std::unique_ptr<T>> mapdata;
  inline static std::vector<T*> arr;
  inline static std::string lastLoadLanguage;
  inline static bool isInstance = false;

  // The part of InitData every record type shares. Answers false when the
  // table is already built for the current language name; otherwise destroys
  // the old rows, records the name and answers true: the caller then inserts
  // the rows of its set in table order.
  static bool beginBuild() {
    const std::string name = ConfigLanguageSetting::instance()->getCurLanguageName();
    if (isInstance && name == lastLoadLanguage) return false;
    isInstance = false;
    destroyRows();
    lastLoadLanguage = ConfigLanguageSetting::instance()->getCurLanguageName();
    isInstance = true;
    return true;
  }

  // Two-set tables take their Chinese rows only for exactly "Chinese".
  static bool useChineseSet() { return lastLoadLanguage == "Chinese"; }

  // Inserts the row under a copy of its key. The first row of a key wins: a
  // later one is discarded and false is answered.
  static bool insert(T row) {
    std::string key = row.key;
    return mapdata.try_emplace(std::move(key), std::make_unique<T>(std::move(row))).second;
  }

  // Builds the table when needed, then answers a copy of the row of `key`,
  // or nothing. An unknown key leaves the table as it was.
  static std::optional<T> find(const std::string& key) {
    T::InitData();
    auto it = mapdata.find(key);
    if (it == mapdata.end()) return std::nullopt;
    return *it->second;
  }

  // The rows of one group, in key order: ":" is appended to the prefix unless
  // it already ends with one, and a row belongs when its key followed by ":"
  // begins with the prefix (so "Common:button" does not list
  // "Common:button1"). Refills the shared `arr`, whose pointers live until
  // the next call or rebuild.
  static std::vector<T*>& Lis(std::string prefix) {
    T::InitData();
    arr.clear();
    if (prefix.empty() || prefix.back() != ':') prefix += ':';
    for (auto& [key, row] : mapdata) {
      if ((key + ':').compare(0, prefix.size(), prefix) == 0) arr.push_back(row.get());
    }
    return arr;
  }

  // Destroys every row and empties both containers; `arr` is emptied without
  // destroying anything through it, since its pointers are rows of the map.
  static void destroyRows() {
    arr.clear();
    mapdata.clear();
  }
};
