/*
 * Reads XML into a map of rows for lookup by key. parse loads the file and hands its bytes to
 * parseData, which adds to the rows already there.
 */
#include "config/XmlTable.h"

#include <tinyxml2.h>

#include <utility>

#include "bridge/VHLog.h"
#include "engine/FileUtils.h"

void XmlTable::parse(std::string fileName) {
  const std::string data = engine::FileUtils::getInstance()->getStringFromFile(fileName);
  if (data.empty()) return;
  parseData(data.data(), data.size(), fileName);
}

void XmlTable::parseData(const char* data, size_t size, const std::string& name) {
  if (size == 0) return;
  // Entities such as &amp; are decoded, and whitespace in text is preserved.
  tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
  if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
    // The parser keeps nothing of a rejected document, so no row is read.
    vhlog::error("XML table \"%s\" is malformed (line %d: %s); no rows read", name.c_str(), doc.ErrorLineNum(),
                 doc.ErrorName());
    return;
  }
  const tinyxml2::XMLElement* table = doc.FirstChildElement("XML_TABLE");
  if (!table) {
    vhlog::error("XML table \"%s\" has no XML_TABLE element; no rows read", name.c_str());
    return;
  }
  for (const tinyxml2::XMLElement* e = table->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const tinyxml2::XMLAttribute* first = e->FirstAttribute();
    if (!first) continue;  // nothing to key it by
    if (rows.count(first->Value())) continue;
    XmlTableAttributes row;
    // The key attribute is stored among the values too, so it can also be read by name.
    for (const tinyxml2::XMLAttribute* a = first; a; a = a->Next()) row.values.emplace(a->Name(), a->Value());
    rows.emplace(first->Value(), std::move(row));
  }
}

// The pointer survives later parse calls, because a std::map does not move its elements when
// others are inserted.
const XmlTableAttributes* XmlTable::queryAttribute(const std::string& key) const {
  auto it = rows.find(key);
  return it == rows.end() ? nullptr : &it->second;
}
