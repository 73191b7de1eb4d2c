// A slow network share played on a local folder, loaded with LD_PRELOAD: every
// file system call made at a name inside $SLOWSHARE_DIR, or on a descriptor
// opened there, first waits $SLOWSHARE_MS milliseconds, as one round trip to a
// far server would. The call itself is then made as usual.
//
//   SLOWSHARE_DIR    the folder, as an absolute path without links in it
//   SLOWSHARE_MS     the wait before each call (0: none, the calls only counted)
//   SLOWSHARE_COUNT  "1": at exit, how many calls waited, by kind, on stderr
//   SLOWSHARE_LOG    "1": each call that waits, as it is made, on stderr
//
// Held up: open, open64, openat, openat64, creat, creat64 (by name); close, read,
// write, pread, pread64, pwrite, pwrite64, fsync, fdatasync, fchmod, fstat,
// fstat64 (on a descriptor opened inside); stat, stat64, lstat, lstat64, fstatat,
// fstatat64, statx (by name, or by a descriptor opened inside with an empty
// name); rename, renameat, renameat2, unlink, unlinkat (either name inside);
// opendir, closedir, and the first readdir or readdir64 of a listing. A listing
// is one open, one batch of names and one close: the kernel hands glibc a batch
// of up to 32 KB of names at once, far more than a program folder holds, so the
// later readdir calls of that listing are answered from it and do not wait.
// (newfstatat is the kernel's name for fstatat: glibc has no such function.)
//
// glibc's own calls between its functions (opendir opening the folder, stat
// calling fstatat) do not pass through here, so each call the program makes
// waits once.
#undef _FORTIFY_SOURCE
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#define REAL(name)                                                                                                     \
    static __typeof__(name) *real_##name;                                                                              \
    if (!real_##name)                                                                                                  \
        real_##name = (__typeof__(name) *)dlsym(RTLD_NEXT, #name);

enum Kind { Open, Close, Read, Write, Sync, Chmod, Stat, Rename, Unlink, OpenDir, ReadDir, CloseDir, KindCount };
static const char *const KindNames[KindCount] = {"open",   "close",  "read",   "write",   "sync",    "chmod",
                                                 "stat",   "rename", "unlink", "opendir", "readdir", "closedir"};

static char g_dir[PATH_MAX];
static size_t g_dirLength; // 0: no folder is slow
static long g_ms;
static bool g_log;
static atomic_long g_count[KindCount];

// Descriptors opened inside the folder. Far more than the program ever opens;
// one beyond is not slowed.
#define MaxTracked 4096
static atomic_bool g_tracked[MaxTracked];

// The listings of the folder now open, and whether their batch of names came.
#define MaxListings 64
static struct Listing {
    _Atomic(DIR *) dir;
    atomic_bool batchCame;
} g_listings[MaxListings];

static void report(void)
{
    long total = 0;
    char byKind[512] = "";
    for (int k = 0; k < KindCount; ++k) {
        const long n = atomic_load(&g_count[k]);
        total += n;
        if (n > 0)
            snprintf(byKind + strlen(byKind), sizeof byKind - strlen(byKind), "%s%s %ld", byKind[0] ? ", " : "",
                     KindNames[k], n);
    }
    fprintf(stderr, "slowshare: %ld calls (%s)\n", total, byKind);
}

static void readSettings(void)
{
    const char *dir = getenv("SLOWSHARE_DIR");
    const char *ms = getenv("SLOWSHARE_MS");
    const char *log = getenv("SLOWSHARE_LOG");
    const char *count = getenv("SLOWSHARE_COUNT");
    if (dir && dir[0] == '/' && strlen(dir) < sizeof g_dir) {
        strcpy(g_dir, dir);
        g_dirLength = strlen(g_dir);
        while (g_dirLength > 1 && g_dir[g_dirLength - 1] == '/')
            g_dir[--g_dirLength] = '\0';
    }
    g_ms = ms ? atol(ms) : 0;
    g_log = log && strcmp(log, "1") == 0;
    if (count && strcmp(count, "1") == 0)
        atexit(report);
}

static void setUp(void)
{
    static pthread_once_t once = PTHREAD_ONCE_INIT;
    pthread_once(&once, readSettings);
}

static bool isTracked(int fd)
{
    return fd >= 0 && fd < MaxTracked && atomic_load(&g_tracked[fd]);
}

static void track(int fd, bool on)
{
    if (fd >= 0 && fd < MaxTracked)
        atomic_store(&g_tracked[fd], on);
}

static bool underFolder(const char *path)
{
    return strncmp(path, g_dir, g_dirLength) == 0 && (path[g_dirLength] == '\0' || path[g_dirLength] == '/');
}

// Whether `path`, taken from `dirfd` as the *at calls do, names the folder or
// something in it. An empty name stands for the descriptor itself.
static bool insideAt(int dirfd, const char *path)
{
    setUp();
    if (g_dirLength == 0 || !path)
        return false;
    if (path[0] == '/')
        return underFolder(path);
    if (dirfd != AT_FDCWD)
        return isTracked(dirfd);
    if (path[0] == '\0')
        return false;
    char full[PATH_MAX * 2];
    if (!getcwd(full, PATH_MAX))
        return false;
    strcat(full, "/");
    strncat(full, path, PATH_MAX - 1);
    return underFolder(full);
}

static bool inside(const char *path)
{
    return insideAt(AT_FDCWD, path);
}

static bool insideFd(int fd)
{
    setUp();
    return isTracked(fd);
}

// The round trip: the wait, kept up through signals.
static void roundTrip(enum Kind kind, const char *path, int fd)
{
    atomic_fetch_add(&g_count[kind], 1);
    if (g_log) {
        if (path)
            fprintf(stderr, "slowshare: %s %s\n", KindNames[kind], path);
        else
            fprintf(stderr, "slowshare: %s fd %d\n", KindNames[kind], fd);
    }
    struct timespec left = {g_ms / 1000, (g_ms % 1000) * 1000000L};
    const int saved = errno;
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    errno = saved;
}

static mode_t modeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

static int opened(int fd, bool slow)
{
    if (slow && fd >= 0)
        track(fd, true);
    return fd;
}

int open(const char *path, int flags, ...)
{
    REAL(open);
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    const bool slow = inside(path);
    if (slow)
        roundTrip(Open, path, -1);
    return opened(real_open(path, flags, mode), slow);
}

int open64(const char *path, int flags, ...)
{
    REAL(open64);
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    const bool slow = inside(path);
    if (slow)
        roundTrip(Open, path, -1);
    return opened(real_open64(path, flags, mode), slow);
}

int openat(int dirfd, const char *path, int flags, ...)
{
    REAL(openat);
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    const bool slow = insideAt(dirfd, path);
    if (slow)
        roundTrip(Open, path, -1);
    return opened(real_openat(dirfd, path, flags, mode), slow);
}

int openat64(int dirfd, const char *path, int flags, ...)
{
    REAL(openat64);
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    const bool slow = insideAt(dirfd, path);
    if (slow)
        roundTrip(Open, path, -1);
    return opened(real_openat64(dirfd, path, flags, mode), slow);
}

int creat(const char *path, mode_t mode)
{
    REAL(creat);
    const bool slow = inside(path);
    if (slow)
        roundTrip(Open, path, -1);
    return opened(real_creat(path, mode), slow);
}

int creat64(const char *path, mode_t mode)
{
    REAL(creat64);
    const bool slow = inside(path);
    if (slow)
        roundTrip(Open, path, -1);
    return opened(real_creat64(path, mode), slow);
}

int close(int fd)
{
    REAL(close);
    if (insideFd(fd)) {
        roundTrip(Close, NULL, fd);
        // Forgotten before the number is given back, when another thread may get it.
        track(fd, false);
    }
    return real_close(fd);
}

ssize_t read(int fd, void *buffer, size_t size)
{
    REAL(read);
    if (insideFd(fd))
        roundTrip(Read, NULL, fd);
    return real_read(fd, buffer, size);
}

ssize_t write(int fd, const void *buffer, size_t size)
{
    REAL(write);
    if (insideFd(fd))
        roundTrip(Write, NULL, fd);
    return real_write(fd, buffer, size);
}

ssize_t pread(int fd, void *buffer, size_t size, off_t offset)
{
    REAL(pread);
    if (insideFd(fd))
        roundTrip(Read, NULL, fd);
    return real_pread(fd, buffer, size, offset);
}

ssize_t pread64(int fd, void *buffer, size_t size, off64_t offset)
{
    REAL(pread64);
    if (insideFd(fd))
        roundTrip(Read, NULL, fd);
    return real_pread64(fd, buffer, size, offset);
}

ssize_t pwrite(int fd, const void *buffer, size_t size, off_t offset)
{
    REAL(pwrite);
    if (insideFd(fd))
        roundTrip(Write, NULL, fd);
    return real_pwrite(fd, buffer, size, offset);
}

ssize_t pwrite64(int fd, const void *buffer, size_t size, off64_t offset)
{
    REAL(pwrite64);
    if (insideFd(fd))
        roundTrip(Write, NULL, fd);
    return real_pwrite64(fd, buffer, size, offset);
}

int fsync(int fd)
{
    REAL(fsync);
    if (insideFd(fd))
        roundTrip(Sync, NULL, fd);
    return real_fsync(fd);
}

int fdatasync(int fd)
{
    REAL(fdatasync);
    if (insideFd(fd))
        roundTrip(Sync, NULL, fd);
    return real_fdatasync(fd);
}

int fchmod(int fd, mode_t mode)
{
    REAL(fchmod);
    if (insideFd(fd))
        roundTrip(Chmod, NULL, fd);
    return real_fchmod(fd, mode);
}

int fstat(int fd, struct stat *info)
{
    REAL(fstat);
    if (insideFd(fd))
        roundTrip(Stat, NULL, fd);
    return real_fstat(fd, info);
}

int fstat64(int fd, struct stat64 *info)
{
    REAL(fstat64);
    if (insideFd(fd))
        roundTrip(Stat, NULL, fd);
    return real_fstat64(fd, info);
}

int stat(const char *path, struct stat *info)
{
    REAL(stat);
    if (inside(path))
        roundTrip(Stat, path, -1);
    return real_stat(path, info);
}

int stat64(const char *path, struct stat64 *info)
{
    REAL(stat64);
    if (inside(path))
        roundTrip(Stat, path, -1);
    return real_stat64(path, info);
}

int lstat(const char *path, struct stat *info)
{
    REAL(lstat);
    if (inside(path))
        roundTrip(Stat, path, -1);
    return real_lstat(path, info);
}

int lstat64(const char *path, struct stat64 *info)
{
    REAL(lstat64);
    if (inside(path))
        roundTrip(Stat, path, -1);
    return real_lstat64(path, info);
}

int fstatat(int dirfd, const char *path, struct stat *info, int flags)
{
    REAL(fstatat);
    if (insideAt(dirfd, path))
        roundTrip(Stat, path[0] ? path : NULL, dirfd);
    return real_fstatat(dirfd, path, info, flags);
}

int fstatat64(int dirfd, const char *path, struct stat64 *info, int flags)
{
    REAL(fstatat64);
    if (insideAt(dirfd, path))
        roundTrip(Stat, path[0] ? path : NULL, dirfd);
    return real_fstatat64(dirfd, path, info, flags);
}

int statx(int dirfd, const char *path, int flags, unsigned int mask, struct statx *info)
{
    REAL(statx);
    if (insideAt(dirfd, path))
        roundTrip(Stat, path[0] ? path : NULL, dirfd);
    return real_statx(dirfd, path, flags, mask, info);
}

int rename(const char *from, const char *to)
{
    REAL(rename);
    if (inside(from) || inside(to))
        roundTrip(Rename, to, -1);
    return real_rename(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    REAL(renameat);
    if (insideAt(fromDir, from) || insideAt(toDir, to))
        roundTrip(Rename, to, -1);
    return real_renameat(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    REAL(renameat2);
    if (insideAt(fromDir, from) || insideAt(toDir, to))
        roundTrip(Rename, to, -1);
    return real_renameat2(fromDir, from, toDir, to, flags);
}

int unlink(const char *path)
{
    REAL(unlink);
    if (inside(path))
        roundTrip(Unlink, path, -1);
    return real_unlink(path);
}

int unlinkat(int dirfd, const char *path, int flags)
{
    REAL(unlinkat);
    if (insideAt(dirfd, path))
        roundTrip(Unlink, path, -1);
    return real_unlinkat(dirfd, path, flags);
}

static struct Listing *listingOf(DIR *dir)
{
    for (int i = 0; dir && i < MaxListings; ++i) {
        if (atomic_load(&g_listings[i].dir) == dir)
            return &g_listings[i];
    }
    return NULL;
}

DIR *opendir(const char *path)
{
    REAL(opendir);
    const bool slow = inside(path);
    if (slow)
        roundTrip(OpenDir, path, -1);
    DIR *dir = real_opendir(path);
    if (!slow || !dir)
        return dir;
    track(dirfd(dir), true);
    for (int i = 0; i < MaxListings; ++i) {
        DIR *none = NULL;
        if (atomic_compare_exchange_strong(&g_listings[i].dir, &none, dir)) {
            atomic_store(&g_listings[i].batchCame, false);
            break;
        }
    }
    return dir;
}

// The first name of a listing waits for the batch that brings them all.
static void batchOf(DIR *dir)
{
    struct Listing *listing = listingOf(dir);
    if (listing && !atomic_exchange(&listing->batchCame, true))
        roundTrip(ReadDir, NULL, dirfd(dir));
}

struct dirent *readdir(DIR *dir)
{
    REAL(readdir);
    batchOf(dir);
    return real_readdir(dir);
}

struct dirent64 *readdir64(DIR *dir)
{
    REAL(readdir64);
    batchOf(dir);
    return real_readdir64(dir);
}

int closedir(DIR *dir)
{
    REAL(closedir);
    struct Listing *listing = listingOf(dir);
    if (listing) {
        roundTrip(CloseDir, NULL, dirfd(dir));
        track(dirfd(dir), false);
        atomic_store(&listing->dir, NULL);
    }
    return real_closedir(dir);
}
