#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace tv {
namespace {

// One attribute of an interleaved vertex: its components, their GL type, whether integers read
// as fractions (0..1, or -1..1 signed), and its byte offset in the vertex.
struct Attribute {
    GLint size;
    GLenum type;
    bool normalized;
    size_t offset;
};

// A mesh vertex as uploaded, 28 bytes: position and uv as floats (uvs tile up to tens of units over
// terrain and facades, past what half floats keep), the normal in 10 signed bits a component, the
// colour in a byte a channel.
struct PackedVertex {
    float position[3];
    uint32_t normal;
    float uv[2];
    uint32_t color;  // red in the lowest byte: r, g, b, a in memory
};
static_assert(std::endian::native == std::endian::little,
              "the packed colour's bytes are r, g, b, a in memory");
// aPosition, aNormal, aUv and aColor of the mesh shaders.
constexpr Attribute kMeshAttributes[] = {{3, GL_FLOAT, false, offsetof(PackedVertex, position)},
                                         {4, GL_INT_2_10_10_10_REV, true, offsetof(PackedVertex, normal)},
                                         {2, GL_FLOAT, false, offsetof(PackedVertex, uv)},
                                         {4, GL_UNSIGNED_BYTE, true, offsetof(PackedVertex, color)}};
// A UI vertex: position, uv and colour, floats.
struct UiVertex {
    float position[2];
    float uv[2];
    float color[4];
};
constexpr Attribute kUiAttributes[] = {{2, GL_FLOAT, false, offsetof(UiVertex, position)},
                                       {2, GL_FLOAT, false, offsetof(UiVertex, uv)},
                                       {4, GL_FLOAT, false, offsetof(UiVertex, color)}};

// Attributes 0, 1, ... of the bound vertex array read the bound buffer's interleaved vertices.
void InterleavedAttributes(std::span<const Attribute> attributes, size_t stride) {
    for (GLuint a = 0; a < attributes.size(); ++a) {
        const Attribute& x = attributes[a];
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, x.size, x.type, x.normalized ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(x.offset));
    }
}

// A value clamped to lo..hi; NaN gives hi. (std::clamp passes NaN on.)
float Clamped(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

// v (within ±2^22) rounded to the nearest whole number, in the low bits of the result (two's
// complement below zero): adding 1.5 × 2^23 leaves a float whose last mantissa bits hold it, with
// no float-to-integer conversion (this runs for every vertex of a skinned mesh every frame).
uint32_t RoundedBits(float v) { return std::bit_cast<uint32_t>(v + 12582912.f); }

// The normal's direction in 10 signed bits a component, x lowest (GL_INT_2_10_10_10_REV). A
// normal longer than 1 is shortened, not clipped, so that its direction stays: the shaders
// normalise it.
uint32_t PackedNormal(const Vector3& n) {
    const float longest = std::max(std::max(std::abs(n.x), std::abs(n.y)), std::abs(n.z));
    float scale = 511;
    if (longest > 1) scale /= longest;
    auto bits = [scale](float v) { return RoundedBits(Clamped(v * scale, -511, 511)) & 1023u; };
    return bits(n.x) | bits(n.y) << 10 | bits(n.z) << 20;
}

// The colour in a byte a channel, red lowest, rounded; the framebuffer keeps no more than 0..1 either.
uint32_t PackedColor(const Color& c) {
    auto byte = [](float v) { return RoundedBits(Clamped(v, 0, 1) * 255) & 255u; };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// Meshes of up to this many vertices take 16-bit indices: none of them is then 0xFFFF, which
// primitive restart would read as the end of a strip.
constexpr size_t kMaxShortIndexedVertices = 0xFFFF;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    unsigned version = 0;
    long long bytes = 0;
    bool valid = false;
    bool shortIndices = false;  // 16-bit, else 32-bit
    std::weak_ptr<const bool> life;
    std::vector<std::pair<size_t, GLsizei>> subMeshes;  // first index, index count
};

struct GpuTexture {
    GLuint id = 0;
    unsigned version = 0;
    long long bytes = 0;
    std::weak_ptr<const bool> life;
};

// How a texture format goes to GL: its internal and pixel formats, and where sampling takes the
// four channels from (a one-channel coverage texture reads as white with that alpha).
struct UploadFormat {
    GLint internal;
    GLenum format;
    std::array<GLint, 4> swizzle;
};
constexpr std::array<GLenum, 4> kSwizzles = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B,
                                             GL_TEXTURE_SWIZZLE_A};

UploadFormat UploadFormatOf(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGB24:
            return {GL_RGB8, GL_RGB, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}};
        case TextureFormat::RGBA32:
            break;
        case TextureFormat::Alpha8:
            return {GL_R8, GL_RED, {GL_ONE, GL_ONE, GL_ONE, GL_RED}};
    }
    return {GL_RGBA8, GL_RGBA, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}};
}

struct GpuTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    std::weak_ptr<const bool> life;
};

struct Program {
    GLuint id = 0;
    GLint mvp = -1, model = -1, normalMatrix = -1, towardSun = -1, sunColor = -1, ambient = -1, eye = -1,
          fog = -1, fogColor = -1, color = -1, texture = -1, size = -1, shadowMatrix = -1, shadowMap = -1,
          inverseViewProjection = -1, zenith = -1, stars = -1, lightCount = -1, lightPosition = -1,
          lightDirection = -1, lightColor = -1;
};

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool Link(Program& p, const std::string& vs, const std::string& fs, std::string& error) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    const GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fs, error) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        return false;
    }
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.mvp = at("uMvp");
    p.model = at("uModel");
    p.normalMatrix = at("uNormalMatrix");
    p.towardSun = at("uTowardSun");
    p.sunColor = at("uSunColor");
    p.ambient = at("uAmbient");
    p.eye = at("uEye");
    p.fog = at("uFog");
    p.fogColor = at("uFogColor");
    p.color = at("uColor");
    p.texture = at("uTexture");
    p.size = at("uSize");
    p.shadowMatrix = at("uShadowMatrix");
    p.shadowMap = at("uShadowMap");
    p.inverseViewProjection = at("uInverseViewProjection");
    p.zenith = at("uZenith");
    p.stars = at("uStars");
    p.lightCount = at("uLightCount");
    p.lightPosition = at("uLightPosition");
    p.lightDirection = at("uLightDirection");
    p.lightColor = at("uLightColor");
    return true;
}

// The index count of items[i]'s sub-mesh with the following items that draw the next sub-meshes
// of the same mesh the same way (the neighbouring cells of a static batch): one draw for the run.
// `last` is set to the run's last item.
GLsizei RunOfCells(std::span<const DrawItem> items, size_t i,
                   const std::vector<std::pair<size_t, GLsizei>>& ranges, size_t& last) {
    const DrawItem& a = items[i];
    auto [first, count] = ranges[static_cast<size_t>(a.subMesh)];
    last = i;
    while (last + 1 < items.size()) {
        const DrawItem& b = items[last + 1];
        if (b.mesh != a.mesh || b.material != a.material || b.twoSided != a.twoSided || b.model != a.model ||
            b.lightCount != a.lightCount || b.lights != a.lights || b.shadowed != a.shadowed ||
            b.subMesh < 0 || static_cast<size_t>(b.subMesh) >= ranges.size() ||
            ranges[static_cast<size_t>(b.subMesh)].first != first + static_cast<size_t>(count))
            break;
        count += ranges[static_cast<size_t>(b.subMesh)].second;
        ++last;
    }
    return count;
}

// The state last set in a pass, so that a run of like items changes nothing between its draws;
// each change is counted.
struct PassState {
    RenderStats& stats;
    const void* program = nullptr;
    GLuint texture = 0, vao = 0;
    int blend = -1, cull = -1, front = -1;

    template <class T>
    bool Change(T& current, T wanted) {
        if (current == wanted) return false;
        current = wanted;
        ++stats.stateChanges;
        return true;
    }
    // Culling for one-sided items; faces are clockwise seen from the front, and a mirroring
    // matrix turns that round.
    void Faces(const DrawItem& item) {
        if (Change(cull, item.twoSided ? 0 : 1)) {
            if (cull)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        if (Change(front, glm::determinant(glm::mat3(item.model)) < 0 ? 1 : 0))
            glFrontFace(front ? GL_CCW : GL_CW);
    }
    void Bind(GLuint vertexArray) {
        if (Change(vao, vertexArray)) glBindVertexArray(vao);
    }
    // `count` of the mesh's indices from `first` on.
    void DrawRange(const GpuMesh& mesh, size_t first, GLsizei count) {
        Bind(mesh.vao);
        const size_t size = mesh.shortIndices ? sizeof(uint16_t) : sizeof(uint32_t);
        glDrawElements(GL_TRIANGLES, count, mesh.shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * size));
        ++stats.drawCalls;
        stats.triangles += count / 3;
    }
};

template <class T>
bool Expired(const T& gpu) {
    return gpu.life.expired();
}

}  // namespace

struct GlBackend::Impl {
    bool present = false;
    std::array<Program, glsl::kLitVariants.size()> lit;  // as glsl::kLitVariants
    Program unlit, emissive, ui, shadow, sky;
    GLuint white = 0;
    GLuint uiVao = 0, uiVbo = 0, emptyVao = 0;
    // The sun's shadow map: a depth texture (1 × 1 until a sun casts) and its framebuffer.
    GLuint shadowMap = 0, shadowFbo = 0;
    int shadowSize = 1;
    float maxAnisotropy = 1;
    GpuTarget screen;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<const RenderTexture*, GpuTarget> targets;
    const RenderTexture* pass = nullptr;
    std::vector<UiVertex> scratch;  // the UI quads' vertices

    ~Impl() {
        for (auto& [_, m] : meshes) FreeMesh(m);
        for (auto& [_, t] : textures) glDeleteTextures(1, &t.id);
        for (auto& [_, t] : targets) FreeTarget(t);
        FreeTarget(screen);
        for (Program& p : lit) glDeleteProgram(p.id);
        for (Program* p : {&unlit, &emissive, &ui, &shadow, &sky}) glDeleteProgram(p->id);
        glDeleteTextures(1, &white);
        glDeleteTextures(1, &shadowMap);
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteBuffers(1, &uiVbo);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteVertexArrays(1, &emptyVao);
    }

    static void FreeMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        m = {};
    }
    static void FreeTarget(GpuTarget& t) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
        t = {};
    }

    // An RGBA colour texture with a depth buffer; false when the driver refuses the framebuffer.
    static bool MakeTarget(GpuTarget& t, int width, int height) {
        FreeTarget(t);
        t.width = width;
        t.height = height;
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    // A depth texture compared in the lookup (a shadow sampler filters the comparisons), with a
    // framebuffer drawing depth only.
    void MakeShadowMap(int size) {
        glDeleteTextures(1, &shadowMap);
        glDeleteFramebuffers(1, &shadowFbo);
        shadowSize = size;
        glGenTextures(1, &shadowMap);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Shadow map {}x{}: framebuffer incomplete", size, size);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    GpuTarget& Target(const RenderTexture* rt) {
        if (!rt) return screen;
        GpuTarget& t = targets[rt];
        if (t.fbo && !Expired(t) && t.width == rt->width() && t.height == rt->height()) return t;
        if (!MakeTarget(t, rt->width(), rt->height()))
            Log::Error("Render texture {}x{}: framebuffer incomplete", rt->width(), rt->height());
        t.life = rt->LifeToken();
        return t;
    }

    GpuMesh* Upload(const Mesh& mesh) {
        GpuMesh& g = meshes[&mesh];
        if (g.vao && !Expired(g) && g.version == mesh.version()) return g.valid ? &g : nullptr;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ebo);
        }
        g.life = mesh.LifeToken();
        g.version = mesh.version();
        g.subMeshes.clear();
        const size_t n = mesh.positions.size();
        // Whole triangles only; a trailing part of one is left out.
        auto whole = [](const std::vector<uint32_t>& tris) {
            return tris.begin() + static_cast<long>(tris.size() / 3 * 3);
        };
        size_t indexCount = 0;
        g.valid = true;
        for (const auto& tris : mesh.subMeshes) {
            g.subMeshes.emplace_back(indexCount, static_cast<GLsizei>(whole(tris) - tris.begin()));
            indexCount += static_cast<size_t>(whole(tris) - tris.begin());
            g.valid = g.valid && std::all_of(tris.begin(), whole(tris), [n](uint32_t i) { return i < n; });
        }
        if (!g.valid) {
            Log::Error("Mesh '{}': a triangle refers to a vertex it does not have; not drawn", mesh.name);
            return nullptr;
        }
        // The vertices are packed straight into the buffer: no copy of the mesh's size stays with
        // the back end.
        const size_t vertexBytes = n * sizeof(PackedVertex);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), nullptr, GL_STATIC_DRAW);
        if (n > 0) {
            auto* v = static_cast<PackedVertex*>(
                glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes),
                                 GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
            // Colours come in runs of one colour (a part's, a face's): packed once a run.
            Color runColor = Color::White();
            uint32_t runPacked = PackedColor(runColor);
            for (size_t i = 0; v && i < n; ++i) {
                const Vector3 p = mesh.positions[i];
                const Vector3 nm = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up;
                const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{0, 0};
                const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
                if (c != runColor) {
                    runColor = c;
                    runPacked = PackedColor(c);
                }
                v[i] = {{p.x, p.y, p.z}, PackedNormal(nm), {uv.x, uv.y}, runPacked};
            }
            if (!v || glUnmapBuffer(GL_ARRAY_BUFFER) != GL_TRUE) {
                Log::Error("Mesh '{}': its vertex buffer could not be written; not drawn", mesh.name);
                g.valid = false;
                glBindVertexArray(0);
                return nullptr;
            }
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        // The sub-meshes' indices one after another, in the width the vertex count needs.
        auto putIndices = [&]<class Index>(Index) {
            std::vector<Index> list;
            list.reserve(indexCount);
            for (const auto& tris : mesh.subMeshes) list.insert(list.end(), tris.begin(), whole(tris));
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Index)),
                         list.data(), GL_STATIC_DRAW);
            return list.size() * sizeof(Index);
        };
        g.shortIndices = n <= kMaxShortIndexedVertices;
        const size_t indexBytes = g.shortIndices ? putIndices(uint16_t{}) : putIndices(uint32_t{});
        InterleavedAttributes(kMeshAttributes, sizeof(PackedVertex));
        glBindVertexArray(0);
        g.bytes = static_cast<long long>(vertexBytes + indexBytes);
        mesh.Uploaded();  // a mesh nobody reads lets go of its data now
        return &g;
    }

    // The GL texture for a material's texture: a render texture's image, or the uploaded pixels.
    GLuint TextureFor(const Texture* t) {
        if (!t) return white;
        for (auto& [rt, target] : targets)
            if (!Expired(target) && rt->texture().get() == t)
                return rt == pass ? white : target.color;  // never sample the image being drawn
        if (t->width() <= 0 || t->height() <= 0) return white;
        GpuTexture& g = textures[t];
        const bool current = g.id && !Expired(g);
        // Released pixels live on in the copy here (a later Apply brings no new ones).
        if (current && (g.version == t->version() || !t->hasPixels())) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        g.life = t->LifeToken();
        g.version = t->version();
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A texture that has no pixels and was never uploaded here is drawn as it reads: clear,
        // whatever its format (an RGB one too).
        const bool pixels = t->hasPixels();
        const UploadFormat f = UploadFormatOf(pixels ? t->format() : TextureFormat::RGBA32);
        const std::vector<uint8_t> clear(pixels ? 0 : static_cast<size_t>(t->width()) * t->height() * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, f.internal, t->width(), t->height(), 0, f.format, GL_UNSIGNED_BYTE,
                     pixels ? t->data().data() : clear.data());
        t->ReleasePixels();
        for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, kSwizzles[i], f.swizzle[i]);
        if (t->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        // The mipmap chain adds a third to the image.
        g.bytes = static_cast<long long>(t->PixelBytes()) * (t->mipmaps ? 4 : 3) / 3;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        t->mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        if (maxAnisotropy > 1) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, maxAnisotropy);
        return g.id;
    }

    // Lit items look the sun's shadow up where it may fall on them (blended ones take none) and
    // loop over the spot and point lights they take.
    Program& ProgramFor(const Material& m, const DrawItem& item, const SceneLighting& l) {
        if (m.shader == "Unlit" || m.shader == "UnlitTransparent") return unlit;
        if (m.shader == "Emissive") return emissive;
        const bool shadowed = l.shadows && item.shadowed && !m.blended();
        return lit[(shadowed ? 1 : 0) + (item.lightCount > 0 ? 2 : 0)];
    }

    void SetPassUniforms(const Program& p, const ViewSetup& view, const SceneLighting& l) {
        glUniform3fv(p.towardSun, 1, glm::value_ptr(l.towardSun));
        glUniform3f(p.sunColor, l.sunColor.r, l.sunColor.g, l.sunColor.b);
        glUniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
        glUniform3fv(p.eye, 1, glm::value_ptr(view.eye));
        const float mode = !l.fog                              ? 0.f
                           : l.fogMode == FogMode::Linear      ? 1.f
                           : l.fogMode == FogMode::Exponential ? 2.f
                                                               : 3.f;
        glUniform4f(p.fog, mode, l.fogDensity, l.fogStart, l.fogEnd);
        glUniform3f(p.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
        glUniform1i(p.texture, 0);
        glUniform1i(p.shadowMap, 1);
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(l.shadowMatrix));
    }

    // The item's spot and point lights: position and reach, direction and outer cone, colour
    // and inner cone.
    void SetLocalLights(const Program& p, const SceneLighting& l, const DrawItem& item) {
        if (p.lightCount < 0) return;
        std::array<Vector4, kMaxLocalLights> position{}, direction{}, color{};
        int n = 0;
        for (int k = 0; k < item.lightCount; ++k) {
            const size_t index = item.lights[static_cast<size_t>(k)];
            if (index >= l.lights.size()) continue;
            const LocalLight& x = l.lights[index];
            position[static_cast<size_t>(n)] = Vector4(x.position, x.range);
            direction[static_cast<size_t>(n)] = Vector4(x.direction, x.cosOuter);
            color[static_cast<size_t>(n)] = Vector4(x.color.r, x.color.g, x.color.b, x.cosInner);
            ++n;
        }
        glUniform1i(p.lightCount, n);
        if (n == 0) return;
        glUniform4fv(p.lightPosition, n, glm::value_ptr(position[0]));
        glUniform4fv(p.lightDirection, n, glm::value_ptr(direction[0]));
        glUniform4fv(p.lightColor, n, glm::value_ptr(color[0]));
    }

    // The dome behind what is drawn: only where the depth is still clear.
    void DrawSky(const ViewSetup& view, const SceneLighting& l, PassState& state) {
        if (state.Change(state.program, static_cast<const void*>(&sky))) glUseProgram(sky.id);
        const Matrix4 inverse = glm::inverse(view.projection * view.view);
        glUniformMatrix4fv(sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
        glUniform3f(sky.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
        glUniform3f(sky.zenith, l.skyZenith.r, l.skyZenith.g, l.skyZenith.b);
        glUniform3fv(sky.towardSun, 1, glm::value_ptr(l.towardSun));
        glUniform3f(sky.sunColor, l.sunColor.r, l.sunColor.g, l.sunColor.b);
        glUniform1f(sky.stars, l.stars);
        if (state.Change(state.blend, 0)) glDisable(GL_BLEND);
        if (state.Change(state.cull, 0)) glDisable(GL_CULL_FACE);
        // Blended items come next and do not write depth either.
        glDepthMask(GL_FALSE);
        state.blend = -1;
        state.Bind(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++state.stats.drawCalls;
        ++state.stats.triangles;
    }
};

GlBackend::GlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlBackend::~GlBackend() = default;

std::unique_ptr<GlBackend> GlBackend::Create(int width, int height, bool presentToWindow,
                                             std::string& error) {
    if (epoxy_gl_version() < (epoxy_is_desktop_gl() ? 33 : 30)) {
        error = "OpenGL 3.3 (or ES 3.0) is needed";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->present = presentToWindow;
    const std::string version = glsl::VersionLine(!epoxy_is_desktop_gl());
    struct Variant {
        Program* program;
        const char* defines;
    };
    std::vector<Variant> variants{{&impl->unlit, glsl::kUnlit}, {&impl->emissive, glsl::kEmissive}};
    for (size_t i = 0; i < impl->lit.size(); ++i) variants.push_back({&impl->lit[i], glsl::kLitVariants[i]});
    for (const Variant v : variants)
        if (!Link(*v.program, version + glsl::MeshVertex(v.defines), version + glsl::MeshFragment(v.defines),
                  error))
            return nullptr;
    if (!Link(impl->ui, version + glsl::UiVertex(), version + glsl::UiFragment(), error) ||
        !Link(impl->shadow, version + glsl::ShadowVertex(), version + glsl::ShadowFragment(), error) ||
        !Link(impl->sky, version + glsl::SkyVertex(), version + glsl::SkyFragment(), error))
        return nullptr;
    // Anisotropic filtering where a GPU does it: a software rasteriser (llvmpipe) filters it in
    // code, many times slower, and its shader variants for it take hundreds of megabytes.
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("swrast") != std::string::npos;
    if (!software && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
        GLfloat most = 1;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &most);
        impl->maxAnisotropy = std::min(most, 8.f);
    }
    impl->MakeShadowMap(1);
    glGenVertexArrays(1, &impl->emptyVao);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &impl->white);
    glBindTexture(GL_TEXTURE_2D, impl->white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &impl->uiVao);
    glGenBuffers(1, &impl->uiVbo);
    glBindVertexArray(impl->uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl->uiVbo);
    InterleavedAttributes(kUiAttributes, sizeof(UiVertex));
    glBindVertexArray(0);

    if (!Impl::MakeTarget(impl->screen, std::max(width, 1), std::max(height, 1))) {
        error = "the screen framebuffer is incomplete";
        return nullptr;
    }
    return std::unique_ptr<GlBackend>(new GlBackend(std::move(impl)));
}

void GlBackend::SetScreenSize(int width, int height) {
    if (!Impl::MakeTarget(impl_->screen, std::max(width, 1), std::max(height, 1)))
        Log::Error("Screen {}x{}: framebuffer incomplete", width, height);
}

int GlBackend::screenWidth() const { return impl_->screen.width; }
int GlBackend::screenHeight() const { return impl_->screen.height; }

void GlBackend::BeginPass(RenderTexture* target, const PixelRect& viewport) {
    impl_->pass = target;
    ++frameStats_.stateChanges;
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->Target(target).fbo);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
}

void GlBackend::Clear(std::optional<Color> color) {
    // Only the pass's viewport: a camera drawing into part of the screen leaves the rest.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::Draw(const ViewSetup& view, const SceneLighting& light, std::span<const DrawItem> items) {
    Impl& d = *impl_;
    RenderStats& stats = frameStats_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, d.shadowMap);
    glActiveTexture(GL_TEXTURE0);
    bool skyDrawn = !light.sky;
    const Matrix4 viewProjection = view.projection * view.view;
    std::vector<const Program*> prepared;
    PassState state{stats};
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!item.mesh || !item.material || item.subMesh >= item.mesh->subMeshCount()) continue;
        GpuMesh* mesh = d.Upload(*item.mesh);
        if (!mesh || mesh->subMeshes[static_cast<size_t>(item.subMesh)].second == 0) continue;
        const Material& m = *item.material;
        if (!skyDrawn && m.blended()) {
            d.DrawSky(view, light, state);
            skyDrawn = true;
        }
        const Program& p = d.ProgramFor(m, item, light);
        if (state.Change(state.program, static_cast<const void*>(&p))) {
            glUseProgram(p.id);
            if (std::find(prepared.begin(), prepared.end(), &p) == prepared.end()) {
                d.SetPassUniforms(p, view, light);
                prepared.push_back(&p);
            }
        }
        if (state.Change(state.blend, m.blended() ? 1 : 0)) {
            if (state.blend) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            glDepthMask(state.blend ? GL_FALSE : GL_TRUE);
        }
        state.Faces(item);
        const Matrix4 mvp = viewProjection * item.model;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
        d.SetLocalLights(p, light, item);
        if (state.Change(state.texture, d.TextureFor(m.mainTexture.get())))
            glBindTexture(GL_TEXTURE_2D, state.texture);
        const size_t first = mesh->subMeshes[static_cast<size_t>(item.subMesh)].first;
        state.DrawRange(*mesh, first, RunOfCells(items, i, mesh->subMeshes, i));
    }
    if (!skyDrawn) d.DrawSky(view, light, state);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlBackend::DrawShadowMap(const Matrix4& sunViewProjection, std::span<const DrawItem> casters) {
    Impl& d = *impl_;
    if (d.shadowSize != kShadowMapSize) d.MakeShadowMap(kShadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFbo);
    glViewport(0, 0, d.shadowSize, d.shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The faces turned away from the sun: a closed shape's lit side then never shadows itself
    // (two-sided ones draw both; the slope-scaled offset keeps those clear).
    glCullFace(GL_FRONT);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 4.f);
    glUseProgram(d.shadow.id);
    frameStats_.stateChanges += 3;
    PassState state{frameStats_};
    for (size_t i = 0; i < casters.size(); ++i) {
        const DrawItem& item = casters[i];
        if (!item.mesh || item.subMesh >= item.mesh->subMeshCount()) continue;
        GpuMesh* mesh = d.Upload(*item.mesh);
        if (!mesh) continue;
        const size_t first = mesh->subMeshes[static_cast<size_t>(item.subMesh)].first;
        const GLsizei count = RunOfCells(casters, i, mesh->subMeshes, i);
        if (count == 0) continue;
        state.Faces(item);
        const Matrix4 mvp = sunViewProjection * item.model;
        glUniformMatrix4fv(d.shadow.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
        state.DrawRange(*mesh, first, count);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::DrawUi(std::span<const UiQuad> quads, float uiWidth, float uiHeight) {
    if (quads.empty() || uiWidth <= 0 || uiHeight <= 0) return;
    Impl& d = *impl_;
    auto& v = d.scratch;
    v.clear();
    for (const UiQuad& q : quads) {
        const Vector2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        for (const int i : {0, 1, 2, 0, 2, 3})
            v.push_back({{q.corners[i].x, q.corners[i].y},
                         {uv[i].x, uv[i].y},
                         {q.color.r, q.color.g, q.color.b, q.color.a}});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, d.screen.fbo);
    glViewport(0, 0, d.screen.width, d.screen.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(d.ui.id);
    glUniform2f(d.ui.size, uiWidth, uiHeight);
    glUniform1i(d.ui.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(d.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(),
                 GL_STREAM_DRAW);
    const float sx = static_cast<float>(d.screen.width) / uiWidth,
                sy = static_cast<float>(d.screen.height) / uiHeight;
    // Runs of quads with the same texture and clip go in one draw.
    for (size_t start = 0; start < quads.size();) {
        size_t end = start + 1;
        while (end < quads.size() && quads[end].texture == quads[start].texture &&
               quads[end].clip == quads[start].clip)
            ++end;
        const Vector4 clip = quads[start].clip;
        if (clip.z >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(clip.x * sx), static_cast<GLint>(clip.y * sy),
                      static_cast<GLsizei>(std::max(clip.z, 0.f) * sx),
                      static_cast<GLsizei>(std::max(clip.w, 0.f) * sy));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, d.TextureFor(quads[start].texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
        ++frameStats_.drawCalls;
        ++frameStats_.stateChanges;  // the run's texture or clip
        frameStats_.triangles += static_cast<long long>(end - start) * 2;
        start = end;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlBackend::ReadPixels(const RenderTexture* source, Texture& out) {
    const GpuTarget& t = impl_->Target(source);
    if (out.width() != t.width || out.height() != t.height || !out.hasPixels()) out.Resize(t.width, t.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (out.format() == TextureFormat::RGBA32) {
        glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data().data());
    } else {
        std::vector<uint8_t> rgba(static_cast<size_t>(t.width) * t.height * 4);
        glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // Plain loops over bytes: the compiler makes fast copies of them (a call per pixel is 3× slower).
        const uint8_t* from = rgba.data();
        uint8_t* to = out.data().data();
        const size_t n = rgba.size() / 4;
        if (out.format() == TextureFormat::Alpha8) {
            for (size_t i = 0; i < n; ++i) to[i] = from[i * 4 + 3];
        } else {
            for (size_t i = 0; i < n; ++i, from += 4, to += 3) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        }
    }
    out.Apply();
}

void GlBackend::EndFrame() {
    Impl& d = *impl_;
    if (d.present) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.screen.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, d.screen.width, d.screen.height, 0, 0, d.screen.width, d.screen.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Free the GPU copies of meshes, textures and render textures that no longer exist.
    auto sweep = [](auto& cache, auto free) {
        for (auto it = cache.begin(); it != cache.end();)
            if (Expired(it->second)) {
                free(it->second);
                it = cache.erase(it);
            } else {
                ++it;
            }
    };
    sweep(d.meshes, Impl::FreeMesh);
    sweep(d.textures, [](GpuTexture& t) { glDeleteTextures(1, &t.id); });
    sweep(d.targets, Impl::FreeTarget);
    frameStats_.textureBytes = 0;
    frameStats_.bufferBytes = 0;
    for (const auto& [_, m] : d.meshes) frameStats_.bufferBytes += m.bytes;
    for (const auto& [_, t] : d.textures) frameStats_.textureBytes += t.bytes;
    // Render targets: colour and depth, four bytes a pixel each.
    frameStats_.textureBytes += 8LL * d.screen.width * d.screen.height + 4LL * d.shadowSize * d.shadowSize;
    for (const auto& [_, t] : d.targets) frameStats_.textureBytes += 8LL * t.width * t.height;
    CloseFrameStats();
}

size_t GlBackend::cachedMeshCount() const { return impl_->meshes.size(); }
size_t GlBackend::cachedTextureCount() const { return impl_->textures.size(); }

}  // namespace tv
