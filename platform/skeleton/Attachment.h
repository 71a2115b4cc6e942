#pragma once
// What a slot can show. Attachments belong to the skin that holds them (or
// to whoever made them, such as a node's own slot pictures); slots only point
// at them. Region and mesh attachments point at atlas regions, which the
// atlas owns.
#include <string>
#include <vector>

namespace skeleton {

class Slot;

enum class AttachmentType { Region, Mesh, BoundingBox };

class Attachment {
 public:
  virtual ~Attachment() = default;
  AttachmentType type() const { return m_type; }
  const std::string& name() const { return m_name; }

 protected:
  Attachment(std::string name, AttachmentType type) : m_name(std::move(name)), m_type(type) {}

 private:
  std::string m_name;
  AttachmentType m_type;
};

// An attachment whose vertices follow one bone (unweighted) or several bones
// with weights.
class VertexAttachment : public Attachment {
 public:
  // Weighted only: for each vertex its bone count, then that many bone indices.
  std::vector<int> bones;
  // Unweighted: x, y per vertex in the slot bone's space. Weighted: x, y,
  // weight per bone influence, in each bone's space.
  std::vector<float> vertices;
  // Two floats per vertex.
  int worldVerticesLength = 0;

  bool isWeighted() const { return !bones.empty(); }
  // Writes worldVerticesLength floats (x, y pairs) in skeleton space, using
  // the current world transforms of the slot's skeleton.
  void computeWorldVertices(const Slot& slot, float* out) const;

 protected:
  using Attachment::Attachment;
};

}  // namespace skeleton
