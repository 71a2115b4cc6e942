#pragma once
// A named set of attachments, keyed by slot index and attachment name. The
// skin owns its attachments.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "skeleton/Attachment.h"

namespace skeleton {

class Skin {
 public:
  explicit Skin(std::string name) : m_name(std::move(name)) {}
  const std::string& name() const { return m_name; }

  // Replaces an attachment of the same slot and name.
  void addAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment);
  // Null when the skin has none.
  Attachment* getAttachment(int slotIndex, std::string_view name) const;

  using SlotAttachments = std::map<std::string, std::unique_ptr<Attachment>, std::less<>>;
  // Slot index -> attachments of that slot.
  const std::map<int, SlotAttachments>& entries() const { return m_entries; }

 private:
  std::string m_name;
  std::map<int, SlotAttachments> m_entries;
};

}  // namespace skeleton
