// The yardstick for the game's frames: a bare SDL2 + OpenGL program with no
// engine, drawing either nothing (clear and present) or 400 lit boxes, one
// draw call each, in the same 720x1280 window the game opens. Each frame is
// finished before it is shown, as the game's offscreen frames are.
//
//   bench_ReferenceFrames empty|boxes FRAMES OUT_FILE
//
// OUT_FILE gets the moment the first frame was shown and each frame's wall
// and CPU time (microseconds), in the game's --frame-times format.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads the given clock in whole nanoseconds; the seconds are widened to 64 bits before the
// multiplication so the product fits.
int64_t Now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The model matrix can turn the normals directly because the boxes are only moved and scaled along
// their own axes: a face normal keeps its direction and changes only in length, which the fragment
// shader normalises away. A rotated box with uneven scale would still work, a sheared one would
// not.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
flat out vec3 vNormal;
void main() {
    vNormal = mat3(uModel) * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Light ranges from 0.45 on faces turned away to 1.0 on faces straight towards it. With the
// direction set in main, a top face gets 0.45 + 0.55 * 0.86, about 0.92. uToLight is not
// normalised here, so it has to come in at about unit length.
const char* kFragment = R"(#version 330 core
flat in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
out vec4 oColor;
void main() {
    float lit = max(dot(normalize(vNormal), uToLight), 0.0);
    oColor = vec4(uColor.rgb * (0.45 + 0.55 * lit), uColor.a);
}
)";

// Needs a current GL context. A shader that does not compile ends the program with its log, so
// callers get only compiled shaders.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "shader: %s\n", log);
        std::exit(1);
    }
    return shader;
}

// A unit box with a normal per face, 24 vertices and 36 indices.
void Box(std::vector<float>& vertices, std::vector<uint32_t>& indices) {
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        const glm::vec3 normal(n[f][0], n[f][1], n[f][2]);
        // u must not be parallel to the normal, or the cross product below would be zero; the top
        // and bottom faces therefore take x instead of y.
        const glm::vec3 u = std::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(normal, u);
        // Six floats make a vertex, so the third face, added after 48 floats, starts at vertex 8.
        const uint32_t base = static_cast<uint32_t>(vertices.size() / 6);
        // Since u cross v gives the normal, this order runs counter-clockwise seen from outside.
        // Back-face culling relies on that: reversed, the outer faces would vanish.
        const glm::vec3 corners[4] = {normal - u - v, normal + u - v, normal + u + v,
                                      normal - u + v};
        for (const glm::vec3& c : corners) {
            const glm::vec3 p = c * 0.5f;
            vertices.insert(vertices.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z});
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "empty") != 0 && std::strcmp(argv[1], "boxes") != 0)) {
        std::fprintf(stderr, "usage: %s empty|boxes FRAMES OUT_FILE\n", argv[0]);
        return 2;
    }
    const bool boxes = std::strcmp(argv[1], "boxes") == 0;
    // Text that is not a number gives 0, and then no frame is drawn and the file holds only its
    // first line, with a zero time.
    const int frames = std::atoi(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    // The context attributes have to be set before the window is created, since SDL uses them for
    // the window's pixel format as well.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 720, 1280, SDL_WINDOW_OPENGL);
    // A failed window leaves the context null too, so one check covers both.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "no GL window: %s\n", SDL_GetError());
        return 1;
    }
    // Presenting must not wait for the display's refresh, or the samples would show its rate
    // instead of the cost of a frame. This acts on the current context, so it comes after its
    // creation.
    SDL_GL_SetSwapInterval(0);

    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    Box(vertices, indices);
    GLuint vao = 0, buffers[2];
    glGenVertexArrays(1, &vao);
    // The vertex array is bound first because it records the index buffer and the attribute layout
    // set below; the draw loop then binds only this one object.
    glBindVertexArray(vao);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // A vertex is 24 bytes: three floats of position, then three of normal starting at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));
    const GLint viewProjection = glGetUniformLocation(program, "uViewProjection");
    const GLint model = glGetUniformLocation(program, "uModel");
    const GLint color = glGetUniformLocation(program, "uColor");
    const GLint toLight = glGetUniformLocation(program, "uToLight");

    // A 20 x 20 yard of boxes seen from above and behind, as the follow camera sees the street.
    const glm::mat4 vp = glm::perspective(glm::radians(50.0f), 720.0f / 1280.0f, 0.3f, 200.0f) *
                         glm::lookAt(glm::vec3(0, 26, 21), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    std::vector<glm::mat4> models;
    for (int z = 0; z < 20; ++z) {
        for (int x = 0; x < 20; ++x) {
            // The scale is applied to the box before the move, so heights from 0.8 to 1.2 do not
            // shift its centre. Centres lie 1.4 apart, from -13.3 to 13.3 on x and z.
            glm::mat4 m =
                glm::translate(glm::mat4(1.0f), glm::vec3(x - 9.5f, 0.4f, z - 9.5f) * 1.4f);
            models.push_back(glm::scale(m, glm::vec3(1.0f, 0.8f + 0.1f * ((x + z) % 5), 1.0f)));
        }
    }

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glViewport(0, 0, 720, 1280);
    std::vector<std::pair<int64_t, int64_t>> samples;
    int64_t firstShown = 0;
    int64_t lastWall = Now(CLOCK_MONOTONIC), lastCpu = Now(CLOCK_THREAD_CPUTIME_ID);
    for (int frame = 0; frame < frames; ++frame) {
        // Events are drained and dropped; the run ends only after the requested number of frames.
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.95f, 0.85f, 0.69f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (boxes) {
            glUseProgram(program);
            glBindVertexArray(vao);
            glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
            glUniform3f(toLight, -0.3f, 0.86f, 0.4f);
            // One uniform upload and one draw call per box is the load being measured, so the
            // boxes are not batched or instanced.
            for (size_t i = 0; i < models.size(); ++i) {
                glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(models[i]));
                // Red steps through six shades, from 0.4 to 0.9.
                glUniform4f(color, 0.4f + 0.1f * static_cast<float>(i % 6), 0.55f, 0.7f, 1.0f);
                glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr);
            }
        }
        glFinish();
        SDL_GL_SwapWindow(window);
        // Real time, unlike the monotonic clock used for the samples, can be compared with a time
        // taken by another process, such as the moment of launch.
        if (frame == 0) firstShown = Now(CLOCK_REALTIME);
        const int64_t wall = Now(CLOCK_MONOTONIC), cpu = Now(CLOCK_THREAD_CPUTIME_ID);
        // A sample runs from the end of one frame to the end of the next. The first frame gives
        // none, so N frames write N - 1 lines. Nanoseconds are cut to whole microseconds:
        // 16,667,890 becomes 16667. The CPU figure covers this thread alone, not any threads the
        // driver runs.
        if (frame > 0) samples.emplace_back((wall - lastWall) / 1000, (cpu - lastCpu) / 1000);
        lastWall = wall;
        lastCpu = cpu;
    }
    std::ofstream out(argv[3], std::ios::trunc);
    out << "first_shown_unix_ns " << firstShown << "\n";
    for (const auto& [w, c] : samples) out << w << ' ' << c << '\n';
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    // A file that could not be opened leaves the stream in a failed state, which becomes exit code
    // 1.
    return out ? 0 : 1;
}
