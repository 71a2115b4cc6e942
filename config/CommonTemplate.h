#pragma once
// The platform values: the app's id in the cross-promotion service, its store
// links, its ad unit ids and the feedback and share e-mail texts, keyed
// "Google:<name>". A "Chinese" row set and one for every other language; only
// the two e-mail texts differ between them.
//
// The ids, links and addresses come from the app's settings (AppSettings),
// read when the table is built.
#include <string>

#include "config/ConfigDataTemplate.h"

struct CommonTemplate {
  std::string key;
  std::string value;

  static void InitData();
};
