#pragma once
// Frames in flight, bounded. The renderer draws frame n into slot n % kFrameSlots; before it
// starts, it waits for the fence of the frame that used the slot last, so the driver never
// holds more than kFrameSlots frames (a software rasteriser would otherwise queue every
// frame a counted run submits, and its memory with it). Per-frame vertex data goes into a
// GlStreamBuffer: one buffer per slot, written where no pending draw reads, never
// reallocated once large enough.

#include <cstddef>

namespace sdl {

constexpr int kFrameSlots = 2;

class GlFrameRing {
public:
    GlFrameRing() = default;
    ~GlFrameRing();
    GlFrameRing(const GlFrameRing&) = delete;
    GlFrameRing& operator=(const GlFrameRing&) = delete;

    // Waits until the slot's previous frame is done; returns the slot of the new frame.
    int BeginFrame();
    // Marks the end of the frame's commands.
    void EndFrame();

private:
    void* mFences[kFrameSlots] = {};  // GLsync
    int mSlot = kFrameSlots - 1;
};

class GlStreamBuffer {
public:
    GlStreamBuffer() = default;
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Starts writing `slot` (a GlFrameRing slot whose previous frame is done). Used without
    // it, the buffer simply takes new storage whenever it is full.
    void BeginFrame(int slot);
    // Copies `bytes` into this frame's part of the buffer at an offset that is a multiple
    // of `align`, and returns it. The slot's buffer is left bound to GL_ARRAY_BUFFER.
    size_t Append(const void* data, size_t bytes, size_t align);
    unsigned Buffer() const { return mBuffers[mSlot]; }

private:
    unsigned mBuffers[kFrameSlots] = {};
    size_t mCapacity[kFrameSlots] = {};
    int mSlot = 0;
    size_t mUsed = 0;
    size_t mFrameBytes = 0;  // written since BeginFrame, padding included
};

}  // namespace sdl
