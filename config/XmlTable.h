#pragma once
// A table file in the system's XML table format: the first top-level
// "XML_TABLE" element, each child element one row whose attributes are its
// values and whose first attribute's value is its key. The first row of a
// key wins, also across several `parse` calls. The table owns its rows.
#include <cstddef>
#include <map>
#include <string>

#include "config/XmlTableAttributes.h"

class XmlTable {
 public:
  XmlTable() = default;
  virtual ~XmlTable() = default;

  // Adds the rows of the file (through the engine's search paths). A missing
  // or empty file adds nothing; a malformed one adds nothing and logs one line.
  void parse(std::string fileName);
  // The same for a document already in memory; `name` only labels the log line.
  void parseData(const char* data, size_t size, const std::string& name);

  const std::map<std::string, XmlTableAttributes>& queryAttributes() const { return rows; }
  // The row of `key`, or null; owned by the table.
  const XmlTableAttributes* queryAttribute(const std::string& key) const;

 private:
  std::map<std::string, XmlTableAttributes> rows;
};
