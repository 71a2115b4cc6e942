/*
 * Converts files read by Assimp into the engine's own model and animation structures. Both public
 * loaders go through readScene, which checks the extension, resolves the path and imports.
 * loadModel then flattens the node tree with readNodes and walks that order to build triangle
 * lists and fetch textures; loadAnimation picks one animation and copies its keys with times in
 * seconds. The scene belongs to the importer on the loader's stack, so what is returned must be
 * copied out of it.
 */
#include "engine/ModelLoader.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cctype>
#include <functional>

#include "android/log.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

const char* kTag = "engine";

std::string lowerExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: "pack.v2/hero" gives "", while
  // "models/Hero.GLB" gives "glb".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot + 1);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes above 127 can be.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// Reads the scene into `importer`; null after one log line naming `what`.
const aiScene* readScene(Assimp::Importer& importer, const std::string& file, const char* what) {
  const std::string ext = lowerExtension(file);
  if (ext != "gltf" && ext != "glb" && ext != "obj") {
    __android_log_print(ANDROID_LOG_WARN, kTag, "%s: \"%s\" is no glTF or OBJ file", what, file.c_str());
    return nullptr;
  }
  const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  if (path.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "%s: no file \"%s\"", what, file.c_str());
    return nullptr;
  }
  // Triangulate cuts polygons into triangles, FlipUVs moves the texture origin to the top left,
  // and SortByPType puts points and lines into meshes apart from the triangles.
  const aiScene* scene = importer.ReadFile(
      path, aiProcess_Triangulate | aiProcess_FlipUVs | aiProcess_ValidateDataStructure | aiProcess_SortByPType);
  if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "%s: cannot read \"%s\": %s", what, file.c_str(),
                        importer.GetErrorString());
    return nullptr;
  }
  // Owned by `importer`; the pointer dies with it.
  return scene;
}

Texture2D* loadTexture(const aiScene* scene, const aiMaterial* material, const std::string& modelPath) {
  aiString name;
  // The base colour slot is asked first and the diffuse one is the fallback. A material that names
  // neither gives null without a log line.
  if (material->GetTexture(aiTextureType_BASE_COLOR, 0, &name) != AI_SUCCESS &&
      material->GetTexture(aiTextureType_DIFFUSE, 0, &name) != AI_SUCCESS)
    return nullptr;
  TextureCache* cache = TextureCache::getInstance();
  if (const aiTexture* embedded = scene->GetEmbeddedTexture(name.C_Str())) {
    // Embedded names such as "*0" repeat from file to file, so the model path is put in front to
    // keep the cache keys apart.
    const std::string key = modelPath + "#" + name.C_Str();
    if (Texture2D* known = cache->getTextureForKey(key)) return known;
    // Only compressed pictures (PNG, JPEG) are embedded by the formats read here.
    if (embedded->mHeight != 0) {
      __android_log_print(ANDROID_LOG_WARN, kTag, "Sprite3D: \"%s\": raw embedded picture not supported",
                          modelPath.c_str());
      return nullptr;
    }
    RefPtr<Image> image = adopt(Image::create());
    // With mHeight at 0, mWidth is the length of the compressed data in bytes, not a width in
    // pixels.
    if (!image->initWithImageData(reinterpret_cast<const uint8_t*>(embedded->pcData), embedded->mWidth)) {
      __android_log_print(ANDROID_LOG_WARN, kTag, "Sprite3D: \"%s\": embedded picture does not decode",
                          modelPath.c_str());
      return nullptr;
    }
    return cache->addImage(image.get(), key);
  }
  const size_t slash = modelPath.find_last_of('/');
  // Keeps the trailing slash: for "models/hero.gltf" the folder is "models/", and a picture
  // "skin.png" is looked up as "models/skin.png".
  const std::string folder = slash == std::string::npos ? "" : modelPath.substr(0, slash + 1);
  return cache->addImage(folder + name.C_Str());  // logs a picture that does not load
}

// Depth first, a node before its children, so a parent's index is smaller than its child's. A root
// with children a and b, where a has a child c, gives root 0, a 1, c 2, b 3 with parents -1, 0, 1,
// 0. `order` keeps the Assimp node beside its index for the mesh pass.
void readNodes(const aiNode* node, int parent, ModelData& model, std::vector<std::pair<const aiNode*, int>>& order) {
  ModelNodeData data;
  data.name = node->mName.C_Str();
  data.parent = parent;
  aiVector3D scale, position;
  aiQuaternion rotation;
  // Splits the matrix into the same three parts that animation channels have keys for.
  node->mTransformation.Decompose(scale, rotation, position);
  data.translation = Vec3(position.x, position.y, position.z);
  data.rotation = Quaternion(rotation.x, rotation.y, rotation.z, rotation.w);
  data.scale = Vec3(scale.x, scale.y, scale.z);
  const int index = static_cast<int>(model.nodes.size());
  model.nodes.push_back(data);
  order.emplace_back(node, index);
  for (unsigned i = 0; i < node->mNumChildren; ++i) readNodes(node->mChildren[i], index, model, order);
}

}  // namespace

std::unique_ptr<ModelData> ModelLoader::loadModel(const std::string& file) {
  Assimp::Importer importer;
  const aiScene* scene = readScene(importer, file, "Sprite3D");
  if (!scene) return nullptr;
  // The resolved path serves as the textures' folder and as part of their cache key.
  const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  auto model = std::make_unique<ModelData>();
  std::vector<std::pair<const aiNode*, int>> order;
  readNodes(scene->mRootNode, -1, *model, order);
  std::vector<RefPtr<Texture2D>> textures(scene->mNumMaterials);
  // Separate from the pointer, so a material whose texture failed to load (null) is not tried and
  // logged again for the next mesh that uses it.
  std::vector<bool> textureRead(scene->mNumMaterials, false);
  for (const auto& [node, index] : order) {
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
      if (node->mMeshes[i] >= scene->mNumMeshes) continue;
      // A mesh that two nodes refer to is copied once for each, because its place depends on the
      // node.
      const aiMesh* mesh = scene->mMeshes[node->mMeshes[i]];
      MeshData data;
      data.name = mesh->mName.C_Str();
      data.node = index;
      const bool uv = mesh->HasTextureCoords(0);
      for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        if (face.mNumIndices != 3) continue;  // points and lines are not drawn
        for (unsigned k = 0; k < 3; ++k) {
          const unsigned v = face.mIndices[k];
          if (v >= mesh->mNumVertices) continue;
          const aiVector3D& p = mesh->mVertices[v];
          // Indices are expanded into a plain list: a quad of 4 vertices and 2 triangles becomes 6
          // vertices, 30 floats. Without texture coordinates u and v are 0.
          data.vertices.insert(data.vertices.end(), {p.x, p.y, p.z, uv ? mesh->mTextureCoords[0][v].x : 0.0f,
                                                     uv ? mesh->mTextureCoords[0][v].y : 0.0f});
        }
      }
      // 15 floats make a triangle, so the integer division drops an incomplete rest: 40 floats
      // become 30.
      data.vertices.resize(data.vertices.size() / 15 * 15);
      // Skipped before the material is looked at, so a mesh without triangles does not load a
      // texture.
      if (data.vertices.empty()) continue;
      const unsigned m = mesh->mMaterialIndex;
      if (m < scene->mNumMaterials) {
        if (!textureRead[m]) {
          textureRead[m] = true;
          textures[m] = loadTexture(scene, scene->mMaterials[m], path);
        }
        data.texture = textures[m];
      }
      model->meshes.push_back(std::move(data));
    }
  }
  if (model->meshes.empty()) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Sprite3D: \"%s\" holds no triangles", file.c_str());
    return nullptr;
  }
  return model;
}

std::unique_ptr<AnimationData> ModelLoader::loadAnimation(const std::string& file, const std::string& name) {
  Assimp::Importer importer;
  const aiScene* scene = readScene(importer, file, "Animation3D");
  if (!scene) return nullptr;
  const aiAnimation* found = nullptr;
  // Stops at the first match, so of two animations with the same name the earlier one is taken.
  for (unsigned i = 0; i < scene->mNumAnimations && !found; ++i)
    if (name.empty() || name == scene->mAnimations[i]->mName.C_Str()) found = scene->mAnimations[i];
  if (!found) {
    __android_log_print(ANDROID_LOG_WARN, kTag, "Animation3D: \"%s\" has no animation \"%s\"", file.c_str(),
                        name.c_str());
    return nullptr;
  }
  // Files without a tick rate count in seconds.
  const double ticks = found->mTicksPerSecond > 0 ? found->mTicksPerSecond : 1.0;
  // At 1000 ticks a second a key at 500 becomes 0.5 s; with no rate given the divisor is 1 and the
  // time stays as it is.
  auto seconds = [ticks](double t) { return static_cast<float>(t / ticks); };
  auto animation = std::make_unique<AnimationData>();
  animation->name = found->mName.C_Str();
  animation->duration = std::max(0.0f, seconds(found->mDuration));
  for (unsigned c = 0; c < found->mNumChannels; ++c) {
    const aiNodeAnim* in = found->mChannels[c];
    AnimationChannelData out;
    // Channels refer to nodes by name, the same string that readNodes stores in ModelNodeData.
    out.node = in->mNodeName.C_Str();
    // The three key lists are independent: they may differ in length and times, and one may be
    // empty.
    for (unsigned k = 0; k < in->mNumPositionKeys; ++k) {
      const aiVectorKey& key = in->mPositionKeys[k];
      out.translations.push_back({seconds(key.mTime), Vec3(key.mValue.x, key.mValue.y, key.mValue.z)});
    }
    for (unsigned k = 0; k < in->mNumRotationKeys; ++k) {
      const aiQuatKey& key = in->mRotationKeys[k];
      out.rotations.push_back({seconds(key.mTime), Quaternion(key.mValue.x, key.mValue.y, key.mValue.z, key.mValue.w)});
    }
    for (unsigned k = 0; k < in->mNumScalingKeys; ++k) {
      const aiVectorKey& key = in->mScalingKeys[k];
      out.scales.push_back({seconds(key.mTime), Vec3(key.mValue.x, key.mValue.y, key.mValue.z)});
    }
    animation->channels.push_back(std::move(out));
  }
  return animation;
}

}  // namespace engine
