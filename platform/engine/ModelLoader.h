#pragma once
// Reads model files for the 3D sprite and its animations, through Assimp.
//
// Formats: glTF 2.0 (.gltf, .glb; with named node animations) and OBJ
// (static). Others are refused. A file that is missing, does not parse or
// holds no triangles gives null and one log line; nothing is thrown.
//
// Meshes come as triangle lists (x, y, z, u, v per vertex; u, v with (0, 0)
// at the top left of the picture, as the engine samples textures) in the
// space of the model node that holds them. Textures named by the file (next
// to it, or embedded in it) go through the texture cache; one that does not
// load is logged and leaves its mesh untextured.
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Math3D.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

struct ModelNodeData {
  std::string name;
  int parent = -1;  // an earlier node, or -1 for the root
  Vec3 translation;
  Quaternion rotation;
  Vec3 scale = Vec3(1, 1, 1);
};

struct MeshData {
  std::string name;
  int node = 0;
  std::vector<float> vertices;  // 5 floats a vertex, 3 vertices a triangle
  RefPtr<Texture2D> texture;
};

struct ModelData {
  std::vector<ModelNodeData> nodes;  // parents before children
  std::vector<MeshData> meshes;
};

template <typename T>
struct AnimationKey {
  float time = 0;  // seconds
  T value;
};

struct AnimationChannelData {
  std::string node;
  std::vector<AnimationKey<Vec3>> translations;
  std::vector<AnimationKey<Quaternion>> rotations;
  std::vector<AnimationKey<Vec3>> scales;
};

struct AnimationData {
  std::string name;
  float duration = 0;  // seconds
  std::vector<AnimationChannelData> channels;
};

class ModelLoader {
 public:
  // `file` goes through FileUtils' search paths.
  static std::unique_ptr<ModelData> loadModel(const std::string& file);
  // The animation of that name; an empty name picks the file's first.
  static std::unique_ptr<AnimationData> loadAnimation(const std::string& file, const std::string& name);
};

}  // namespace engine
