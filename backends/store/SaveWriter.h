#pragma once
// Writes the save on a thread of its own, so no frame ever waits on the disk.
//
// The store hands over change sets (Submit) and goes on; the writer merges them in order and
// writes each in one transaction (WAL, full sync: a commit is on the disk when it returns,
// and a killed process leaves the last commit whole). A failed write keeps its changes for
// the next one. When the file turns out to be damaged during play it is moved aside, a fresh
// file is started, and the writer asks for everything (FullWriteWanted): the store then sends
// its whole memory, so nothing is lost. Likewise when a file that could not be written at
// start-up can be written again.
//
// The log is not thread-safe, so the writer collects its lines; the store logs them
// (TakeReports) on the main thread. A write problem is reported once when it starts and once
// when saving works again, not at every attempt.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backends/store/SaveFile.h"
#include "platform/Log.h"

namespace backends {

class SaveWriter {
public:
    struct Job {
        SaveBatch batch;
        bool full = false;    // batch is the store's whole memory
        bool backup = false;  // then copy the save to a new backup
        std::string stamp;    // local time "YYYYMMDD-HHMMSS", for names of moved files
    };

    // file: the open save prepared for writing, or null when it cannot be written yet (the
    // writer then tries again at every job and wants everything once it can); `problem` says
    // why, already reported by the caller.
    SaveWriter(std::string path, std::unique_ptr<SaveFile> file, std::string problem = {});
    // Finishes every job handed over, then stops.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Submit(Job job);
    // Blocks until every job handed over so far is done; true when nothing is left unwritten.
    bool WaitIdle();
    // The writer needs the whole memory next. Take... clears the wish (the caller sends it).
    bool FullWriteWanted() const { return mWantFull.load(); }
    bool TakeFullWriteWish() { return mWantFull.exchange(false); }

    bool Failing() const { return mFailing.load(); }
    int BackupsMade() const { return mBackupsMade.load(); }
    std::string Problem() const;
    std::vector<platform::LogLine> TakeReports();

private:
    void Run();
    void Process(Job& job);
    bool WriteUnwritten(const std::string& stamp);
    bool Reopen(const std::string& stamp);
    void MoveAsideAndRewriteFromMemory(const std::string& why, const std::string& stamp);
    void WantEverything();
    void SetFailing(const std::string& why);
    void ClearFailing();
    void Report(platform::LogLevel level, std::string text);

    const std::string mPath;

    // Owned by the writer thread.
    std::unique_ptr<SaveFile> mFile;
    SaveBatch mUnwritten;
    bool mAwaitingFull = false;

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::deque<Job> mQueue;
    bool mBusy = false;
    bool mStop = false;
    bool mAllWritten = true;
    std::string mProblem;
    std::vector<platform::LogLine> mReports;
    std::atomic<bool> mWantFull{false};
    std::atomic<bool> mFailing{false};
    std::atomic<int> mBackupsMade{0};

    std::thread mThread;
};

}  // namespace backends
