/*
 * Writes queued save batches on a thread of its own, so callers of Submit do not wait for the
 * disk. Run takes jobs in order and Process merges each into mUnwritten, where changes stay for
 * the next job when the file is unavailable. When the file can no longer be matched to memory,
 * WantEverything drops changes until a full job arrives. mMutex guards the queue, reports, problem
 * text and idle flags; mFile, mUnwritten and mAwaitingFull belong to the worker once it runs.
 */
#include "backends/store/SaveWriter.h"

#include <utility>

#include "backends/store/SaveBackups.h"

namespace backends {

SaveWriter::SaveWriter(std::string path, std::unique_ptr<SaveFile> file, std::string problem)
    : mPath(std::move(path)), mFile(std::move(file)) {
    if (!mFile) {
        WantEverything();
        mProblem = problem.empty() ? "the save file cannot be written" : std::move(problem);
        // Set directly and not through SetFailing, so nothing is reported here, and SetFailing
        // stays silent until a write succeeds.
        mFailing = true;
    }
    // Started last, because the worker uses the fields set above without a lock.
    mThread = std::thread([this] { Run(); });
}

// Jobs still queued are processed before join returns, since Run leaves its loop only on an empty
// queue.
SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    mThread.join();
}

void SaveWriter::Submit(Job job) {
    {
        std::lock_guard lock(mMutex);
        mQueue.push_back(std::move(job));
    }
    mWake.notify_all();
}

bool SaveWriter::WaitIdle() {
    std::unique_lock lock(mMutex);
    // mBusy covers the job already taken off the queue but not yet finished.
    mIdle.wait(lock, [this] { return mQueue.empty() && !mBusy; });
    return mAllWritten && !mFailing.load();
}

std::string SaveWriter::Problem() const {
    std::lock_guard lock(mMutex);
    return mProblem;
}

std::vector<platform::LogLine> SaveWriter::TakeReports() {
    std::lock_guard lock(mMutex);
    return std::exchange(mReports, {});
}

void SaveWriter::Report(platform::LogLevel level, std::string text) {
    std::lock_guard lock(mMutex);
    mReports.push_back({level, std::move(text)});
}

void SaveWriter::Run() {
    std::unique_lock lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStop || !mQueue.empty(); });
        if (mQueue.empty()) {
            // Stopping, and everything is done. Closing the file checkpoints its log: that disk
            // work too stays on this thread.
            lock.unlock();
            mFile.reset();
            break;
        }
        Job job = std::move(mQueue.front());
        mQueue.pop_front();
        mBusy = true;
        // Released for the disk work, and because Process can reach Report, which takes mMutex
        // itself.
        lock.unlock();
        Process(job);
        const bool allWritten = mFile && !mAwaitingFull && mUnwritten.Empty();
        lock.lock();
        mAllWritten = allWritten;
        mBusy = false;
        if (mQueue.empty()) mIdle.notify_all();
    }
}

void SaveWriter::Process(Job& job) {
    if (job.full) {
        mUnwritten = std::move(job.batch);
        mAwaitingFull = false;
    } else if (!mAwaitingFull) {
        // If A=1 failed to write and this job sets A=2, the merge leaves one change, A=2, for the
        // next attempt.
        mUnwritten.Merge(std::move(job.batch));
    }
    // While awaiting everything, single changes are dropped: the whole memory that follows holds them.
    bool written = true;
    if (!mAwaitingFull && !mUnwritten.Empty()) written = WriteUnwritten(job.stamp);
    // A backup copies the file, so it is made only when the file holds everything submitted so
    // far.
    if (job.backup && written && mFile && !mAwaitingFull && mUnwritten.Empty()) {
        std::string why, kept;
        if (MakeBackup(*mFile, mPath, why, &kept)) {
            ++mBackupsMade;
            if (!kept.empty()) Report(platform::LogLevel::Warning, "Backups of " + mPath + ": " + kept);
        } else {
            Report(platform::LogLevel::Warning, "Cannot back up the save " + mPath + ": " + why);
        }
    }
}

bool SaveWriter::WriteUnwritten(const std::string& stamp) {
    if (!mFile && !Reopen(stamp)) return false;
    // Reopen can succeed and still ask for everything, which leaves nothing to write yet.
    if (mAwaitingFull) return false;
    std::string why;
    int code = 0;
    if (mFile->Write(mUnwritten, why, code)) {
        mUnwritten = SaveBatch{};
        ClearFailing();
        return true;
    }
    if (IsUnavailableCode(code)) {
        SetFailing(why);
        return false;
    }
    // Even when this opens a fresh file the result is false, as that file stays empty until a full
    // job comes.
    MoveAsideAndRewriteFromMemory(why, stamp);
    return false;
}

// A file that could not be written (a read-only folder, a full disk) may be writable now. What
// it holds is not known to match memory, so everything is written once it opens.
bool SaveWriter::Reopen(const std::string& stamp) {
    SaveRead read;
    std::unique_ptr<SaveFile> file = SaveFile::Open(mPath, SaveFile::Mode::Write, read);
    if (!file && read.state != SaveState::Unavailable) {
        MoveAsideAndRewriteFromMemory(read.why, stamp);
        return false;
    }
    std::string why = read.why;
    int code = 0;
    if (!file || !file->PrepareForWriting(why, code)) {
        SetFailing(why);
        return false;
    }
    mFile = std::move(file);
    // A pending batch with clearAll removes every old row first, so it can be written whatever the
    // file holds.
    if (!mUnwritten.clearAll) WantEverything();
    return true;
}

void SaveWriter::MoveAsideAndRewriteFromMemory(const std::string& why, const std::string& stamp) {
    // Closed before the rename, so SQLite does not go on using the moved file. If a step below
    // fails, mFile stays null and the next write goes through Reopen.
    mFile.reset();
    const std::string aside = FreeAsideName(mPath, "damaged", stamp);
    std::string moveWhy;
    if (!MoveWithLog(mPath, aside, moveWhy)) {
        Report(platform::LogLevel::Error, "Save file " + mPath + " is damaged (" + why + ") and could not be moved to " +
                                              aside + " (" + moveWhy + ")");
        SetFailing(why);
        return;
    }
    SaveRead fresh;
    std::unique_ptr<SaveFile> file = SaveFile::Open(mPath, SaveFile::Mode::Write, fresh);
    std::string freshWhy = fresh.why;
    int code = 0;
    if (!file || !file->PrepareForWriting(freshWhy, code)) {
        Report(platform::LogLevel::Error, "Save file " + mPath + " is damaged (" + why + "); moved it to " + aside +
                                              " but cannot start a fresh one (" + freshWhy + ")");
        SetFailing(freshWhy);
        return;
    }
    mFile = std::move(file);
    Report(platform::LogLevel::Error, "Save file " + mPath + " is damaged (" + why + "); moved it to " + aside +
                                          " and writing a fresh save from the game's memory");
    WantEverything();
}

void SaveWriter::WantEverything() {
    mAwaitingFull = true;
    mUnwritten = SaveBatch{};
    mWantFull.store(true);
}

void SaveWriter::SetFailing(const std::string& why) {
    {
        std::lock_guard lock(mMutex);
        mProblem = why;
    }
    // Ten failures in a row give one error line, while mProblem follows the latest cause.
    if (mFailing.exchange(true)) return;
    Report(platform::LogLevel::Error,
           "Cannot save to " + mPath + " (" + why + "); the game plays on and tries again at every save");
}

void SaveWriter::ClearFailing() {
    if (!mFailing.exchange(false)) return;
    {
        std::lock_guard lock(mMutex);
        mProblem.clear();
    }
    Report(platform::LogLevel::Info, "Saving to " + mPath + " works again");
}

}  // namespace backends
