#pragma once
// One row of an XML table: its attributes, name -> value, with typed reads.
// A missing attribute reads as "", 0, 0.0 and false.
#include <map>
#include <string>

class XmlTableAttributes {
 public:
  std::map<std::string, std::string> values;

  std::string convertToString(const std::string& name) const;
  // The leading decimal number of the value, as atoi reads it; 0 when there
  // is none. Numbers beyond the int range give its nearest end.
  int convertToInt(const std::string& name) const;
  // The leading number of the value, as atof reads it, narrowed to float
  // (beyond the float range: infinity of the same sign).
  float convertToFloat(const std::string& name) const;
  // True for a non-zero number, else exactly for "true".
  bool convertToBool(const std::string& name) const;

 private:
  const std::string* find(const std::string& name) const;
};
