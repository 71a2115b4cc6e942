// XML table reader under arbitrary bytes: it must never crash, every row must
// be keyed by the value of one of its attributes, and the typed reads of
// every attribute must be safe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "QuietLog.h"
#include "config/XmlTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quietLog();
  XmlTable table;
  table.parseData(reinterpret_cast<const char*>(data), size, "fuzz input");
  for (const auto& [key, row] : table.queryAttributes()) {
    bool keyFound = false;
    for (const auto& [name, value] : row.values) {
      keyFound = keyFound || value == key;
      (void)row.convertToInt(name);
      (void)row.convertToFloat(name);
      (void)row.convertToBool(name);
    }
    if (!keyFound) std::abort();
  }
  return 0;
}
