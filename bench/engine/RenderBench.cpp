// Frame cost of the rendering stand-in on Mesa's software rasteriser, beside
// raw GLES2 drawing the same quads.
//
// The rasteriser's pixel work runs on its own threads and is the same for
// both, so the figure that matters is the CPU time of the thread that runs
// the frame (the "CPU" column). A frame pair's `ratio_to_raw_gl` counter is
// the engine frame's thread CPU over the raw frame's, measured in alternating
// rounds in the same process; absolute times drift on a shared machine, the
// ratio does not. `--benchmark_filter=Frame500Sprites` selects one pair.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/GLContext.h"
#include "engine/GLProgramCache.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {

constexpr int kWidth = 1363, kHeight = 768;

bool haveContext(benchmark::State& state) {
  if (GLContext::ensure(kWidth, kHeight)) return true;
  state.SkipWithError("no EGL / OpenGL ES 2.0");
  return false;
}

double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// `count` sprites of a 32x32 picture spread over the screen.
Scene* spriteScene(int count) {
  std::vector<uint8_t> pixels(32 * 32 * 4, 200);
  RefPtr<Image> image = adopt(Image::create());
  image->initWithRawData(pixels.data(), pixels.size(), 32, 32, true, true);
  Texture2D* texture = TextureCache::getInstance()->addImage(image.get(), "bench");
  Scene* scene = Scene::create();
  for (int i = 0; i < count; ++i) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->setPosition(static_cast<float>((i * 37) % kWidth), static_cast<float>((i * 53) % kHeight));
    s->setRotation(static_cast<float>(i % 360));
    scene->addChild(s);
  }
  return scene;
}

// The frame ending both sides share: a one-pixel read of the screen, which
// waits for the rasteriser.
void finishFrame() {
  GLContext::get()->bindScreen();
  benchmark::DoNotOptimize(GLContext::readPixels(0, 0, 1, 1));
}

// The scene's sprites as raw GLES2 draws them: their quads moved to world
// space once, in one static vertex buffer and one index buffer, with the
// engine's texture, projection and blend function, in one draw call.
class RawQuads {
 public:
  ~RawQuads() {
    if (m_program) glDeleteProgram(m_program);
    if (m_buffers[0]) glDeleteBuffers(2, m_buffers);
  }

  bool init(Scene* scene) {
    const Mat4 sceneTransform = Mat4::IDENTITY * scene->getNodeToParentTransform();
    std::vector<V3F_C4B_T2F> vertices;
    std::vector<uint16_t> indices;
    for (Node* child : scene->getChildren()) {
      auto* sprite = dynamic_cast<Sprite*>(child);
      if (!sprite) return false;
      m_texture = sprite->getTexture()->getName();
      const Mat4 modelView = sceneTransform * sprite->getNodeToParentTransform();
      const V3F_C4B_T2F* corners = &sprite->getQuad().tl;
      const auto base = static_cast<uint16_t>(vertices.size());
      for (int c = 0; c < 4; ++c) {
        V3F_C4B_T2F v = corners[c];
        v.vertices = modelView.transformPoint(v.vertices);
        vertices.push_back(v);
      }
      for (int i : {0, 1, 2, 3, 2, 1}) indices.push_back(static_cast<uint16_t>(base + i));
    }
    m_indexCount = static_cast<GLsizei>(indices.size());
    glGenBuffers(2, m_buffers);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V3F_C4B_T2F)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const Size design = Director::getInstance()->getWinSize();
    m_projection = Mat4::orthographic(0, design.width, 0, design.height, -1024, 1024);
    return buildProgram();
  }

  // One frame: the screen cleared as the director clears it, then the draw.
  void frame() const {
    GLContext* context = GLContext::get();
    context->bindScreen();
    glViewport(0, 0, context->getScreenWidth(), context->getScreenHeight());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_program);
    glUniformMatrix4fv(m_projectionLocation, 1, GL_FALSE, m_projection.m);
    glUniform1i(m_samplerLocation, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, vertices)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, texCoords)));
    glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  }

 private:
  bool buildProgram() {
    // The engine's own shader text, so that both sides compute the same
    // pixels; the uniforms it declares itself are spelled out here.
    const std::string vertex =
        std::string("uniform mat4 u_MVPMatrix;\n") + GLProgramCache::kPositionTextureColourVertex;
    const std::string fragment = std::string("precision mediump float;\nuniform sampler2D u_texture;\n") +
                                 GLProgramCache::kPositionTextureColourFragment;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex.c_str()), fs = compile(GL_FRAGMENT_SHADER, fragment.c_str());
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glBindAttribLocation(m_program, 0, "a_position");
    glBindAttribLocation(m_program, 1, "a_colour");
    glBindAttribLocation(m_program, 2, "a_texCoord");
    glLinkProgram(m_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    m_projectionLocation = glGetUniformLocation(m_program, "u_MVPMatrix");
    m_samplerLocation = glGetUniformLocation(m_program, "u_texture");
    return linked != 0;
  }

  static GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
  }

  GLuint m_program = 0;
  GLuint m_buffers[2] = {0, 0};
  GLuint m_texture = 0;
  GLint m_projectionLocation = -1, m_samplerLocation = -1;
  GLsizei m_indexCount = 0;
  Mat4 m_projection;
};

// A scene of `count` sprites running in a fresh director, and the same quads
// for raw GL. The first frame of each is compared pixel by pixel once.
class FramePair {
 public:
  FramePair(benchmark::State& state, int count) {
    if (!haveContext(state)) return;
    Director::resetInstance();
    Scene* scene = spriteScene(count);
    Director::getInstance()->runWithScene(scene);
    engineFrame();  // the scene enters and its sprites reach their first pose
    if (!m_raw.init(scene)) {
      state.SkipWithError("raw GL program or scene not usable");
      return;
    }
    engineFrame();
    std::vector<uint8_t> engine = GLContext::get()->readScreen();
    m_raw.frame();
    std::vector<uint8_t> raw = GLContext::get()->readScreen();
    size_t differing = 0;
    for (size_t i = 0; i + 3 < std::min(engine.size(), raw.size()); i += 4)
      if (!std::equal(&engine[i], &engine[i] + 4, &raw[i])) ++differing;
    if (engine.size() != raw.size() || differing) {
      m_error = "raw GL frame differs from the engine's in " + std::to_string(differing) + " pixels";
      state.SkipWithError(m_error.c_str());
      return;
    }
    m_ready = true;
  }
  ~FramePair() { Director::resetInstance(); }

  bool ready() const { return m_ready; }

  // Out of line, so that a profile of ratioToRaw() tells the two apart.
  [[gnu::noinline]] static void engineFrame() {
    Director::getInstance()->mainLoop(1 / 60.0f);
    finishFrame();
  }
  [[gnu::noinline]] void rawFrame() const {
    m_raw.frame();
    finishFrame();
  }

  // Median over alternating rounds of (engine frames' thread CPU) / (raw
  // frames' thread CPU).
  [[gnu::noinline]] double ratioToRaw() const {
    constexpr int kRounds = 15, kFrames = 16;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
      double start = threadCpuSeconds();
      for (int f = 0; f < kFrames; ++f) engineFrame();
      double engine = threadCpuSeconds() - start;
      start = threadCpuSeconds();
      for (int f = 0; f < kFrames; ++f) rawFrame();
      double raw = threadCpuSeconds() - start;
      ratios.push_back(raw > 0 ? engine / raw : 0);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
  }

 private:
  RawQuads m_raw;
  bool m_ready = false;
  std::string m_error;
};

// One director frame: visit, queue and draw the sprites.
void engineFrames(benchmark::State& state, int count) {
  FramePair pair(state, count);
  if (!pair.ready()) return;
  for (auto _ : state) FramePair::engineFrame();
  state.counters["ratio_to_raw_gl"] = pair.ratioToRaw();
  Renderer* renderer = Renderer::getInstance();
  renderer->resetCounters();
  FramePair::engineFrame();
  state.counters["draw_calls"] = static_cast<double>(renderer->getDrawCalls());
}

void rawFrames(benchmark::State& state, int count) {
  FramePair pair(state, count);
  if (!pair.ready()) return;
  for (auto _ : state) pair.rawFrame();
}

void BM_Frame500Sprites(benchmark::State& state) { engineFrames(state, 500); }
void BM_Frame500SpritesRawGL(benchmark::State& state) { rawFrames(state, 500); }
void BM_Frame2000Sprites(benchmark::State& state) { engineFrames(state, 2000); }
void BM_Frame2000SpritesRawGL(benchmark::State& state) { rawFrames(state, 2000); }
BENCHMARK(BM_Frame500Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame500SpritesRawGL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame2000Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame2000SpritesRawGL)->Unit(benchmark::kMillisecond);

// Reading a full-screen render texture back into an existing image.
void BM_ReadBackScreenSizedRenderTexture(benchmark::State& state) {
  if (!haveContext(state)) return;
  Director::resetInstance();
  RefPtr<RenderTexture> rt(RenderTexture::create(kWidth, kHeight));
  RefPtr<Scene> scene(spriteScene(500));
  rt->beginWithClear(0.2f, 0.4f, 0.6f, 1);
  Renderer::getInstance()->visit(scene.get());
  rt->end();
  Renderer::getInstance()->render();
  RefPtr<Image> image = adopt(rt->newImage(false));
  for (auto _ : state) {
    rt->readImage(image.get());
    benchmark::DoNotOptimize(image->getData());
  }
  rt = nullptr;
  Director::resetInstance();
}
BENCHMARK(BM_ReadBackScreenSizedRenderTexture)->Unit(benchmark::kMillisecond);

}  // namespace
