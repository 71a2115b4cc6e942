#pragma once
// Message texts by key, read from the XML message table of the current
// language: "configXml/MessageTemplate_Chinese.xml" for "Chinese",
// "configXml/MessageTemplate_Korean.xml" for "Korean" and
// "configXml/MessageTemplate.xml" for every other name. Rows carry the
// attributes "Key" and "Text". A table built from a missing or empty file
// stays empty until the language name changes.
#include <string>

#include "config/ConfigDataTemplateXml.h"

struct MessageTemplate {
  std::string key;
  std::string text;

  static void InitData();
  static std::string fileFor(const std::string& languageName);
};
