#include "backends/sdl/GlFrameRing.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace sdl {

GlFrameRing::~GlFrameRing() {
    for (void*& f : mFences)
        if (f) glDeleteSync(static_cast<GLsync>(f));
}

int GlFrameRing::BeginFrame() {
    mSlot = (mSlot + 1) % kFrameSlots;
    if (void* f = mFences[mSlot]) {
        // A second at most: a lost context must not hang the game.
        glClientWaitSync(static_cast<GLsync>(f), GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        glDeleteSync(static_cast<GLsync>(f));
        mFences[mSlot] = nullptr;
    }
    return mSlot;
}

void GlFrameRing::EndFrame() { mFences[mSlot] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0); }

GlStreamBuffer::~GlStreamBuffer() {
    for (unsigned& b : mBuffers)
        if (b) glDeleteBuffers(1, &b);
}

void GlStreamBuffer::BeginFrame(int slot) {
    const size_t lastFrame = mFrameBytes;
    mSlot = slot;
    mUsed = 0;
    mFrameBytes = 0;
    if (!mBuffers[slot]) glGenBuffers(1, &mBuffers[slot]);
    // Room for a whole frame like the last one, so a frame writes into one storage.
    if (lastFrame > mCapacity[slot]) {
        mCapacity[slot] = lastFrame * 2;
        glBindBuffer(GL_ARRAY_BUFFER, mBuffers[slot]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity[slot]), nullptr, GL_DYNAMIC_DRAW);
    }
}

size_t GlStreamBuffer::Append(const void* data, size_t bytes, size_t align) {
    if (!mBuffers[mSlot]) glGenBuffers(1, &mBuffers[mSlot]);  // used without BeginFrame
    glBindBuffer(GL_ARRAY_BUFFER, mBuffers[mSlot]);
    size_t offset = (mUsed + align - 1) / align * align;
    mFrameBytes += offset - mUsed + bytes;
    if (offset + bytes > mCapacity[mSlot]) {
        // New storage; the draws already made with the old one keep it.
        mCapacity[mSlot] = std::max({mCapacity[mSlot], bytes * 2, size_t(64 * 1024)});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity[mSlot]), nullptr, GL_DYNAMIC_DRAW);
        offset = 0;
    }
    if (bytes > 0) {
        // Unsynchronised: no pending draw reads this range (see GlFrameRing).
        void* dst = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                                     GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (dst) {
            std::memcpy(dst, data, bytes);
            glUnmapBuffer(GL_ARRAY_BUFFER);
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
        }
    }
    mUsed = offset + bytes;
    return offset;
}

}  // namespace sdl
