#include "backends/sdl/GlFrameTimer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace sdl {
namespace {
constexpr double kImplausibleMs = 1000.0;
}  // namespace

GlFrameTimer::~GlFrameTimer() {
    if (platform::FrameTimings::Source() == this) platform::FrameTimings::SetSource(nullptr);
    if (mReady) glDeleteQueries(kQueries, mQueries.data());
}

bool GlFrameTimer::Init() {
    if (mReady) return true;
    if (epoxy_gl_version() < 33 && !epoxy_has_gl_extension("GL_ARB_timer_query")) return false;
    GLint bits = 0;
    glGetQueryiv(GL_TIME_ELAPSED, GL_QUERY_COUNTER_BITS, &bits);
    if (bits <= 0) return false;  // the query exists but cannot count
    glGenQueries(kQueries, mQueries.data());
    mReady = true;
    return true;
}

void GlFrameTimer::Begin() {
    mRunning = false;
    if (!mReady) return;
    Collect();
    if (mIssued[static_cast<size_t>(mNext)] != 0) return;  // all in flight: skip rather than wait
    glBeginQuery(GL_TIME_ELAPSED, mQueries[static_cast<size_t>(mNext)]);
    mRunning = true;
}

void GlFrameTimer::End() {
    if (!mRunning) return;
    glEndQuery(GL_TIME_ELAPSED);
    // Hands the frame to the driver now: some (Mesa's software rasteriser behind an
    // offscreen surface) would otherwise hold it, and the result, for many frames.
    glFlush();
    mIssued[static_cast<size_t>(mNext)] = mNextIssue++;
    mNext = (mNext + 1) % kQueries;
    mRunning = false;
}

void GlFrameTimer::Collect() {
    // Oldest first; a result that is not ready means the later ones are not either.
    for (;;) {
        int oldest = -1;
        for (int i = 0; i < kQueries; ++i) {
            const uint64_t issued = mIssued[static_cast<size_t>(i)];
            if (issued != 0 && (oldest < 0 || issued < mIssued[static_cast<size_t>(oldest)])) oldest = i;
        }
        if (oldest < 0) return;
        const unsigned query = mQueries[static_cast<size_t>(oldest)];
        GLint ready = 0;
        glGetQueryObjectiv(query, GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!ready) return;
        GLuint64 ns = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &ns);
        mIssued[static_cast<size_t>(oldest)] = 0;
        const double ms = static_cast<double>(ns) / 1e6;
        if (ms > kImplausibleMs) continue;  // a driver's bogus first result, not a frame
        std::move_backward(mLatest.begin(), mLatest.end() - 1, mLatest.end());
        mLatest[0] = ms;
        mLatestCount = std::min<uint32_t>(mLatestCount + 1, kKept);
        ++mTimedFrames;
        mTotalMs += ms;
    }
}

void GlFrameTimer::Capture() {
    mCaptured = mLatest;
    mCapturedCount = mLatestCount;
}

uint32_t GlFrameTimer::LatestTimings(uint32_t count, platform::FrameTiming* out) const {
    const uint32_t n = std::min(count, mCapturedCount);
    for (uint32_t i = 0; i < n; ++i) out[i].gpuFrameTime = mCaptured[i];
    return n;
}

}  // namespace sdl
