#pragma once
// The GL ceiling: 200 lit cubes drawn with raw GL calls, one uniform update and one draw each,
// the simplest renderer possible. The render benchmarks compare against it in the same run.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/mesh.h"
#include "platform/render/window.h"

namespace bench {

// The off-screen surface's size, pixels.
constexpr int kCeilingWidth = 1280, kCeilingHeight = 720;

// Where cube i of 200 sits: a 20 × 10 wall in front of the camera, all of it in view.
inline glm::vec3 CeilingCubePosition(int i) {
    return {float(i % 20) * 0.9f - 8.55f, float(i / 20) * 0.9f - 4.05f, 12.f};
}

inline void RunGLCeiling(benchmark::State& state, platform::Window* window) {
    if (!window) {
        state.SkipWithError("no off-screen GL surface");
        return;
    }
    const int n = int(state.range(0));
    const char* vs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
out vec3 vNormal;
void main() { vNormal = mat3(uModel) * aNormal; gl_Position = uMvp * vec4(aPos, 1.0); })";
    const char* fs = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
uniform vec3 uColor;
out vec4 frag;
void main() {
    float d = max(dot(normalize(vNormal), normalize(vec3(-0.3, 1.0, -0.4))), 0.0);
    frag = vec4(uColor * (0.35 + 0.65 * d), 1.0);
})";
    auto compile = [](GLenum type, const char* src) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint prog = glCreateProgram();
    glAttachShader(prog, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(prog, compile(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(prog);
    const GLint mvpLoc = glGetUniformLocation(prog, "uMvp");
    const GLint modelLoc = glGetUniformLocation(prog, "uModel");
    const GLint colorLoc = glGetUniformLocation(prog, "uColor");

    auto cube = platform::Mesh::Box(glm::vec3(0.6f));
    GLuint vao, vbo, ibo;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cube->vertices.size() * sizeof(platform::MeshVertex)),
                 cube->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(platform::MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(platform::MeshVertex),
                          (void*)offsetof(platform::MeshVertex, normal));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(cube->indices.size() * 4),
                 cube->indices.data(), GL_STATIC_DRAW);

    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const glm::mat4 proj =
        glm::perspectiveLH_NO(glm::radians(60.f), float(kCeilingWidth) / kCeilingHeight, 0.1f, 500.f);
    const glm::mat4 vp = proj * view;
    for (auto _ : state) {
        glViewport(0, 0, kCeilingWidth, kCeilingHeight);
        glClearColor(0.5f, 0.7f, 0.9f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glUseProgram(prog);
        glBindVertexArray(vao);
        for (int i = 0; i < n; ++i) {
            const glm::mat4 model = glm::translate(glm::mat4(1.f), CeilingCubePosition(i));
            const glm::mat4 mvp = vp * model;
            glUniformMatrix4fv(mvpLoc, 1, GL_FALSE, glm::value_ptr(mvp));
            glUniformMatrix4fv(modelLoc, 1, GL_FALSE, glm::value_ptr(model));
            glUniform3f(colorLoc, 0.8f, 0.5f + 0.1f * float(i % 4), 0.3f);
            glDrawElements(GL_TRIANGLES, GLsizei(cube->indices.size()), GL_UNSIGNED_INT, nullptr);
        }
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteProgram(prog);
}

}  // namespace bench
