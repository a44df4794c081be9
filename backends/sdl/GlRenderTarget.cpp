/*
 * Owns a framebuffer with a colour texture and a depth renderbuffer, and copies pictures between
 * it and the window. Ensure has to succeed before the other calls are of use: without a
 * framebuffer the handle is 0, which is the window itself. Both copies move colour only, so the
 * caller has to deal with depth.
 */
#include "backends/sdl/GlRenderTarget.h"

#include <epoxy/gl.h>

#include "platform/Log.h"

namespace sdl {

GlRenderTarget::~GlRenderTarget() { Release(); }

// Zeroing the handles makes a second call do nothing and makes the next Ensure build afresh.
void GlRenderTarget::Release() {
    if (mFbo) glDeleteFramebuffers(1, &mFbo);
    if (mColor) glDeleteTextures(1, &mColor);
    if (mDepth) glDeleteRenderbuffers(1, &mDepth);
    mFbo = mColor = mDepth = 0;
    mWidth = mHeight = 0;
}

// A call with the current size returns at once and leaves the bindings alone. Another positive
// size rebuilds everything and ends with the window bound, so Bind has to follow.
bool GlRenderTarget::Ensure(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (mFbo && w == mWidth && h == mHeight) return true;
    Release();
    glGenTextures(1, &mColor);
    glBindTexture(GL_TEXTURE_2D, mColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &mDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &mFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        platform::Log::Error("Render target " + std::to_string(w) + "x" + std::to_string(h) +
                             " is not complete; drawing at full size");
        // Back to handle 0, so a later call tries again.
        Release();
        return false;
    }
    mWidth = w;
    mHeight = h;
    platform::Log::Info("Render target " + std::to_string(w) + "x" + std::to_string(h) + " for the scaled cameras");
    return true;
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
    glViewport(0, 0, mWidth, mHeight);
}

void GlRenderTarget::PullFromWindow(int windowW, int windowH) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFbo);
    glBlitFramebuffer(0, 0, windowW, windowH, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The blit needs separate read and draw bindings; Bind joins them again and sets the target's
    // viewport.
    Bind();
}

void GlRenderTarget::PushToWindow(int windowW, int windowH) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowW, windowH);
}

}  // namespace sdl
