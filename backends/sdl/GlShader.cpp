/*
 * Builds GL programs from source text and grabs the framebuffer as a picture. Build compiles both
 * stages through Compile, links them and keeps the program, which Use and Uniform then work on and
 * the destructor deletes. All of it needs a current GL context. Failures are logged and reported
 * as false, with no program kept.
 */
#include "backends/sdl/GlShader.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

#include "platform/Log.h"

namespace sdl {
namespace {

unsigned Compile(const std::string& name, GLenum kind, const char* src) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char msg[1024] = {};
        glGetShaderInfoLog(s, sizeof msg, nullptr, msg);
        platform::Log::Error("Shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + msg);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlShader::~GlShader() {
    if (mProgram) glDeleteProgram(mProgram);
}

bool GlShader::Build(const std::string& name, const char* vertexSrc, const char* fragmentSrc) {
    unsigned vs = Compile(name, GL_VERTEX_SHADER, vertexSrc);
    unsigned fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSrc);
    // Both stages are compiled before this check, so errors in both reach the log in one run; a
    // stage that did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vs);
    glAttachShader(mProgram, fs);
    glLinkProgram(mProgram);
    // An attached shader is only marked for deletion and goes when the program does, so this is
    // right whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
        char msg[1024] = {};
        glGetProgramInfoLog(mProgram, sizeof msg, nullptr, msg);
        platform::Log::Error("Shader " + name + " does not link: " + msg);
        glDeleteProgram(mProgram);
        // Zero tells the destructor and callers of Id() that there is no program.
        mProgram = 0;
        return false;
    }
    return true;
}

void GlShader::Use() const { glUseProgram(mProgram); }

int GlShader::Uniform(const char* name) const { return glGetUniformLocation(mProgram, name); }

bool SaveFramebufferPng(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; PNG's at the top.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> flipped(pixels.size());
    // With height 3, output row 0 takes row 2 of the pixels read, row 1 stays, and row 2 takes row
    // 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[(height - 1 - y) * stride], stride, &flipped[y * stride]);
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(stride))) {
        platform::Log::Error("Cannot write screenshot " + path);
        return false;
    }
    platform::Log::Info("Screenshot saved to " + path);
    return true;
}

}  // namespace sdl
