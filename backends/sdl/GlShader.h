#pragma once
// Small OpenGL helpers: shader programs and a PNG grab of the current framebuffer.

#include <string>

namespace sdl {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; on failure logs the driver's message with `name` and returns false.
    bool Build(const std::string& name, const char* vertexSrc, const char* fragmentSrc);
    void Use() const;
    int Uniform(const char* name) const;
    unsigned Id() const { return mProgram; }

private:
    unsigned mProgram = 0;
};

// Reads the back buffer (width x height pixels) and writes it to `path` as PNG, top row first.
bool SaveFramebufferPng(const std::string& path, int width, int height);

}  // namespace sdl
