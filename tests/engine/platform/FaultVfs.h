#pragma once
// A file layer under SQLite for crash and failure tests. Installed as the default layer, it passes
// every call to the real one and counts the writes and syncs of every file SQLite opens in this
// process. When asked, it kills the process (SIGKILL, as a crash or the system's task killer
// would) just before its Nth write, leaving on disk exactly what the writes before it put there;
// or it fails every write from the Nth on, as a full disk does.
#include <sqlite3.h>

#include <csignal>

namespace tv::test {

class FaultVfs {
public:
    // Installs the layer for every store opened from now on; 0 never kills or fails.
    static void Install(int killAt = 0, int failFrom = 0) {
        killAt_ = killAt;
        failFrom_ = failFrom;
        writes = syncs = 0;
        static sqlite3_vfs vfs = [] {
            sqlite3_vfs v = *Real();
            v.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
            v.zName = "killing";
            v.xOpen = Open;
            return v;
        }();
        sqlite3_vfs_register(&vfs, 1);
    }
    static inline int writes = 0;  // writes to any file since Install
    static inline int syncs = 0;   // syncs of any file since Install

private:
    // Our file, with the real layer's file right behind it.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static inline int killAt_ = 0, failFrom_ = 0;

    static sqlite3_vfs* Real() {
        static sqlite3_vfs* real = sqlite3_vfs_find("unix");
        return real;
    }
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        const int rc = Real()->xOpen(Real(), name, f->real, flags, outFlags);
        f->base.pMethods = f->real->pMethods ? &kMethods : nullptr;
        return rc;
    }
    static int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
        if (++writes == killAt_) std::raise(SIGKILL);
        if (failFrom_ > 0 && writes >= failFrom_) return SQLITE_FULL;
        return R(f)->pMethods->xWrite(R(f), data, n, at);
    }
    static int Sync(sqlite3_file* f, int flags) {
        ++syncs;
        return R(f)->pMethods->xSync(R(f), flags);
    }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); },
        [](sqlite3_file* f, void* d, int n, sqlite3_int64 at) {
            return R(f)->pMethods->xRead(R(f), d, n, at);
        },
        Write,
        [](sqlite3_file* f, sqlite3_int64 size) { return R(f)->pMethods->xTruncate(R(f), size); },
        Sync,
        [](sqlite3_file* f, sqlite3_int64* size) { return R(f)->pMethods->xFileSize(R(f), size); },
        [](sqlite3_file* f, int lock) { return R(f)->pMethods->xLock(R(f), lock); },
        [](sqlite3_file* f, int lock) { return R(f)->pMethods->xUnlock(R(f), lock); },
        [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); },
        [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
        [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
        },
        [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); },
        [](sqlite3_file* f, int deleteFlag) { return R(f)->pMethods->xShmUnmap(R(f), deleteFlag); },
        [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return R(f)->pMethods->xFetch(R(f), at, n, out);
        },
        [](sqlite3_file* f, sqlite3_int64 at, void* p) { return R(f)->pMethods->xUnfetch(R(f), at, p); },
    };
};

}  // namespace tv::test
