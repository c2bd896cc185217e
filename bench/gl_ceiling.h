#pragma once
// The GL ceiling: 200 lit cubes drawn with raw GL calls, one uniform update and one draw each,
// the simplest renderer possible. The render benchmarks compare against it in the same run, on
// the desktop (gl_ceiling_benchmark.h) and in the browser (bench_web.cpp).
#include <GLES3/gl3.h>

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/mesh.h"

namespace bench {

// The surface's size, pixels.
constexpr int kCeilingWidth = 1280, kCeilingHeight = 720;

// Where cube i of 200 sits: a 20 × 10 wall in front of the camera, all of it in view.
inline glm::vec3 CeilingCubePosition(int i) {
    return {float(i % 20) * 0.9f - 8.55f, float(i / 20) * 0.9f - 4.05f, 12.f};
}

// The ceiling's program and buffers in the current GL context, for as long as it lives.
// Draw() is one frame without a finish: the runner times it as it times the game's frames.
class GLCeiling {
  public:
    explicit GLCeiling(int cubes) : cubes_(cubes) {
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
        prog_ = glCreateProgram();
        const GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
        glAttachShader(prog_, v);
        glAttachShader(prog_, f);
        glLinkProgram(prog_);
        glDeleteShader(v);
        glDeleteShader(f);
        mvpLoc_ = glGetUniformLocation(prog_, "uMvp");
        modelLoc_ = glGetUniformLocation(prog_, "uModel");
        colorLoc_ = glGetUniformLocation(prog_, "uColor");

        auto cube = platform::Mesh::Box(glm::vec3(0.6f));
        indexCount_ = GLsizei(cube->indices.size());
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     GLsizeiptr(cube->vertices.size() * sizeof(platform::MeshVertex)),
                     cube->vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(platform::MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(platform::MeshVertex),
                              (void*)offsetof(platform::MeshVertex, normal));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(cube->indices.size() * 4),
                     cube->indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);

        const glm::mat4 view =
            glm::lookAtLH(glm::vec3(0.f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
        const glm::mat4 proj = glm::perspectiveLH_NO(
            glm::radians(60.f), float(kCeilingWidth) / kCeilingHeight, 0.1f, 500.f);
        viewProj_ = proj * view;
    }
    ~GLCeiling() {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteProgram(prog_);
    }
    GLCeiling(const GLCeiling&) = delete;
    GLCeiling& operator=(const GLCeiling&) = delete;

    void Draw() const {
        glViewport(0, 0, kCeilingWidth, kCeilingHeight);
        glClearColor(0.5f, 0.7f, 0.9f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glUseProgram(prog_);
        glBindVertexArray(vao_);
        for (int i = 0; i < cubes_; ++i) {
            const glm::mat4 model = glm::translate(glm::mat4(1.f), CeilingCubePosition(i));
            const glm::mat4 mvp = viewProj_ * model;
            glUniformMatrix4fv(mvpLoc_, 1, GL_FALSE, glm::value_ptr(mvp));
            glUniformMatrix4fv(modelLoc_, 1, GL_FALSE, glm::value_ptr(model));
            glUniform3f(colorLoc_, 0.8f, 0.5f + 0.1f * float(i % 4), 0.3f);
            glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
    }

  private:
    int cubes_;
    GLuint prog_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLint mvpLoc_ = -1, modelLoc_ = -1, colorLoc_ = -1;
    GLsizei indexCount_ = 0;
    glm::mat4 viewProj_{1.f};
};

}  // namespace bench
