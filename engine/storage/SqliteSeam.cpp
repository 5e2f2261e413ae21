/*
 * Wraps SQLite's default file layer so that chosen calls can be made to fail. Open puts the
 * default layer's file object right behind a SeamFile and installs kMethods; SQLite then calls
 * those wrappers, which pass the work on to the wrapped file. Opening, writing, truncating,
 * syncing and deleting ask FaultInjection first and, when it gives an error, return a SQLite code
 * without reaching the default layer. SqliteSeamVfs registers the table once and returns the name
 * under which a connection selects it.
 */
#include "engine/storage/SqliteSeam.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include "engine/storage/FaultInjection.h"

namespace loam {
namespace {

// SQLite handles this as a plain sqlite3_file, so base has to stay the first member for the casts
// in R and Open to hold.
struct SeamFile {
    sqlite3_file base;
    sqlite3_file* real;  // the default layer's file, allocated right after this struct
};

// Looked up once and kept. SqliteSeamVfs calls this before it registers the seam, so the lookup
// cannot find the seam itself.
sqlite3_vfs* Real() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

// The injected value is read as a negated errno: -ENOSPC becomes SQLITE_FULL, while -EIO, for
// instance, becomes the ioCode the caller passed.
int ErrorCode(int injected, int ioCode) {
    return -injected == ENOSPC ? SQLITE_FULL : ioCode;
}

sqlite3_file* R(sqlite3_file* f) {
    return reinterpret_cast<SeamFile*>(f)->real;
}

// A wrapped file without methods is not open, so there is nothing to close and the result is
// SQLITE_OK. Nothing is freed: both file objects lie in the one block that SQLite allocated.
int Close(sqlite3_file* f) {
    int rc = R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
    return rc;
}
// The result goes back unchanged, so SQLITE_IOERR_SHORT_READ reaches SQLite just as the default
// layer reported it.
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
    return R(f)->pMethods->xRead(R(f), p, n, off);
}
// The check comes before the real write, so an injected failure leaves the file's bytes as they
// were.
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    if (int e = FaultInjection::Check(FileOp::Write)) return ErrorCode(e, SQLITE_IOERR_WRITE);
    return R(f)->pMethods->xWrite(R(f), p, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (int e = FaultInjection::Check(FileOp::Truncate)) return ErrorCode(e, SQLITE_IOERR_TRUNCATE);
    return R(f)->pMethods->xTruncate(R(f), size);
}
// An injected failure skips the real sync: earlier writes stay in the file but are not forced to
// disk by this call.
int Sync(sqlite3_file* f, int flags) {
    if (int e = FaultInjection::Check(FileOp::Fsync)) return ErrorCode(e, SQLITE_IOERR_FSYNC);
    return R(f)->pMethods->xSync(R(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return R(f)->pMethods->xFileSize(R(f), size);
}
int Lock(sqlite3_file* f, int l) {
    return R(f)->pMethods->xLock(R(f), l);
}
int Unlock(sqlite3_file* f, int l) {
    return R(f)->pMethods->xUnlock(R(f), l);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return R(f)->pMethods->xCheckReservedLock(R(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return R(f)->pMethods->xFileControl(R(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return R(f)->pMethods->xSectorSize(R(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return R(f)->pMethods->xDeviceCharacteristics(R(f));
}
int ShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** pp) {
    return R(f)->pMethods->xShmMap(R(f), pg, sz, extend, pp);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    R(f)->pMethods->xShmBarrier(R(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return R(f)->pMethods->xShmUnmap(R(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** pp) {
    return R(f)->pMethods->xFetch(R(f), off, n, pp);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return R(f)->pMethods->xUnfetch(R(f), off, p);
}

// The entries are positional and must follow the order of sqlite3_io_methods. Version 3 promises
// the shared-memory and fetch calls, whose wrappers call through without a check, so the default
// layer has to provide them too.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* seam = reinterpret_cast<SeamFile*>(f);
    // SQLite calls xClose after a failed xOpen if pMethods is set, so it is cleared before the
    // first possible return.
    seam->base.pMethods = nullptr;
    // The first byte after the SeamFile; szOsFile reserves the room for it.
    seam->real = reinterpret_cast<sqlite3_file*>(seam + 1);
    if (int e = FaultInjection::Check(FileOp::Open)) return ErrorCode(e, SQLITE_CANTOPEN);
    const int rc = Real()->xOpen(Real(), name, seam->real, flags, outFlags);
    if (rc == SQLITE_OK) seam->base.pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (int e = FaultInjection::Check(FileOp::Unlink)) return ErrorCode(e, SQLITE_IOERR_DELETE);
    return Real()->xDelete(Real(), name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return Real()->xAccess(Real(), name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return Real()->xFullPathname(Real(), name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return Real()->xDlOpen(Real(), name);
}
void DlError(sqlite3_vfs*, int n, char* msg) {
    Real()->xDlError(Real(), n, msg);
}
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return Real()->xDlSym(Real(), h, sym);
}
void DlClose(sqlite3_vfs*, void* h) {
    Real()->xDlClose(Real(), h);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return Real()->xRandomness(Real(), n, out);
}
int Sleep(sqlite3_vfs*, int us) {
    return Real()->xSleep(Real(), us);
}
int CurrentTime(sqlite3_vfs*, double* t) {
    return Real()->xCurrentTime(Real(), t);
}
// This entry may be null in the default layer; 0 then stands for no error code.
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return Real()->xGetLastError ? Real()->xGetLastError(Real(), n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
    return Real()->xCurrentTimeInt64(Real(), t);
}

}  // namespace

// The static initialiser runs the lambda once, even when several threads make the first call.
const char* SqliteSeamVfs() {
    static const char* name = [] {
        // Static because SQLite keeps the pointer after registration.
        static sqlite3_vfs vfs{};
        // Version 2 covers the fields up to xCurrentTimeInt64; the system call hooks of version 3
        // are not offered.
        vfs.iVersion = 2;
        // SQLite allocates this many bytes per file. With 64-bit pointers a SeamFile takes 16, so
        // a default layer that needs 120 would give 136.
        vfs.szOsFile = static_cast<int>(sizeof(SeamFile)) + Real()->szOsFile;
        vfs.mxPathname = Real()->mxPathname;
        vfs.zName = "loam-seam";
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPathname;
        vfs.xDlOpen = DlOpen;
        vfs.xDlError = DlError;
        vfs.xDlSym = DlSym;
        vfs.xDlClose = DlClose;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = GetLastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        // The 0 leaves the default layer as the default, so connections that do not name the seam
        // are unaffected.
        sqlite3_vfs_register(&vfs, 0);
        return vfs.zName;
    }();
    return name;
}

}  // namespace loam
