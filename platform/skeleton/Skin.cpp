#include "skeleton/Skin.h"

namespace skeleton {

void Skin::addAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment) {
  m_entries[slotIndex][name] = std::move(attachment);
}

Attachment* Skin::getAttachment(int slotIndex, std::string_view name) const {
  auto slot = m_entries.find(slotIndex);
  if (slot == m_entries.end()) return nullptr;
  auto entry = slot->second.find(name);
  return entry == slot->second.end() ? nullptr : entry->second.get();
}

}  // namespace skeleton
