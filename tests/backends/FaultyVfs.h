/*
 * Puts a thin layer between SQLite and the disk. The constructor copies the default layer,
 * replaces its open call and registers the copy as the new default, so code that opens a database
 * by path goes through it unchanged. Open then gives each file a method table that forwards to the
 * real file. The two static switches may be flipped at any moment: diskFull acts on the next write
 * of files already open, readOnlyFolder only on later opens. Create the object before the database
 * is opened and close the database before it is destroyed.
 */
#pragma once
// An SQLite file layer for tests that fails as the disk would: writes refused as on a full
// disk, or files opened as in a folder without write permission. It wraps the default layer
// and is the default while a FaultyVfs lives (one at a time).

#include <sqlite3.h>

#include <atomic>

class FaultyVfs {
public:
    static inline std::atomic<bool> diskFull{false};
    static inline std::atomic<bool> readOnlyFolder{false};

    FaultyVfs() {
        // This must find the real layer. With a second instance alive it would find sVfs itself,
        // and Open would call itself without end.
        sReal = sqlite3_vfs_find(nullptr);
        sVfs = *sReal;
        sVfs.zName = "faulty";
        // SQLite allocates this many bytes per open file, so one block holds our File followed by
        // the real layer's own file object.
        sVfs.szOsFile = static_cast<int>(sizeof(File)) + sReal->szOsFile;
        sVfs.xOpen = &Open;
        sqlite3_vfs_register(&sVfs, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&sVfs);
        // The switches are static and outlive the object, so they are cleared for the next test.
        diskFull = false;
        readOnlyFolder = false;
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

private:
    // SQLite knows the block only as an sqlite3_file pointer, and Real() casts it back to File, so
    // base has to stay the first member.
    struct File {
        sqlite3_file base;
        sqlite3_io_methods methods;  // this file's: the files of one database may differ
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        File* me = reinterpret_cast<File*>(f);
        me->real = reinterpret_cast<sqlite3_file*>(me + 1);
        // Null methods tell SQLite there is nothing to close. This has to be set before the early
        // return below.
        me->base.pMethods = nullptr;
        if (readOnlyFolder && (flags & SQLITE_OPEN_READWRITE)) {
            // The save itself exists and opens read-only; nothing new can be made beside it.
            if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
            // Create has to go together with read-write, since SQLite allows creating only with a
            // writable open.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = sReal->xOpen(sReal, name, me->real, flags, outFlags);
        // The test is on the methods, not on rc: SQLite closes a file whose methods are set even
        // when the open failed, and that close must reach the real file.
        if (me->real->pMethods) {
            sqlite3_io_methods& sMethods = me->methods;
            sMethods = *me->real->pMethods;
            sMethods.xClose = &Close;
            sMethods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return Real(f)->pMethods->xRead(Real(f), b, n, o);
            };
            sMethods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                // Only writes are refused. Reads, truncates, syncs and locks still reach the real
                // file.
                return diskFull ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), b, n, o);
            };
            sMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); };
            sMethods.xSync = [](sqlite3_file* f, int fl) { return Real(f)->pMethods->xSync(Real(f), fl); };
            sMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
            sMethods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
            sMethods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
            sMethods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
                return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
            };
            sMethods.xFileControl = [](sqlite3_file* f, int op, void* a) {
                return Real(f)->pMethods->xFileControl(Real(f), op, a);
            };
            sMethods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
            sMethods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
            };
            // The shared memory and fetch entries are optional. A null one stays null, so SQLite
            // sees the same abilities as the real file has.
            if (sMethods.xShmMap) sMethods.xShmMap = [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
                return Real(f)->pMethods->xShmMap(Real(f), pg, sz, ext, p);
            };
            if (sMethods.xShmLock) sMethods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
                return Real(f)->pMethods->xShmLock(Real(f), o, n, fl);
            };
            if (sMethods.xShmBarrier) sMethods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            if (sMethods.xShmUnmap) sMethods.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
            if (sMethods.xFetch) sMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return Real(f)->pMethods->xFetch(Real(f), o, n, p);
            };
            if (sMethods.xUnfetch) sMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return Real(f)->pMethods->xUnfetch(Real(f), o, p);
            };
            me->base.pMethods = &me->methods;
        }
        return rc;
    }
    // Only the real file is closed; its memory lies inside SQLite's block, so there is nothing to
    // free here.
    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }

    static inline sqlite3_vfs* sReal = nullptr;
    static inline sqlite3_vfs sVfs{};
};
