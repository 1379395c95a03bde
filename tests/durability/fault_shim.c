/* Fault injection for the durability tests, loaded with LD_PRELOAD into a
 * dynamically linked korvelix.
 *
 * It sees the calls that reach the C library through its exported names:
 * the program's own calls and those of libstdc++ (std::filebuf reads and
 * writes with read, write and writev, opens and closes with fopen and
 * fclose). Calls the C library makes inside itself (the write under fwrite,
 * the close under fclose) are not seen. Calls on the descriptors 0, 1 and 2
 * (the answers and the console) are passed through uncounted.
 *
 * The kinds, each counted on its own:
 *   open      open, open64, openat, openat64, fopen, fopen64
 *   read      read, pread, pread64, readv
 *   write     write, pwrite, pwrite64, writev
 *   fsync     fsync, fdatasync
 *   rename    rename, renameat, renameat2
 *   ftruncate ftruncate, ftruncate64
 *   close     close, fclose (the descriptor is closed all the same, as
 *             Linux does when close reports an error)
 *
 * The environment (read once, then removed, so that a hook's commands run
 * without the shim):
 *   FAULT_TRACE  file to which each counted call is appended as a line
 *                "KIND N PATH" (N counts from 1 within the kind; PATH is the
 *                file the descriptor names, or the name the call was given)
 *   FAULT_CALL, FAULT_NTH   the kind and number of the call to act on
 *   FAULT_ERRNO  the error the call fails with (a number); 0 lets it through
 *   FAULT_SHORT  for write: 1 writes half of the bytes and returns that
 *                count; 2 does so and fails every later write with
 *                FAULT_ERRNO, as a disk that fills up does (a pwrite over
 *                bytes the file already has needs no new space and goes
 *                through)
 *   FAULT_HOOK   a shell command run just before that call (another program
 *                at work in the folder, a kill, a power loss)
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum kind { k_open, k_read, k_write, k_fsync, k_rename, k_ftruncate, k_close, k_kinds };
static const char* const kind_names[k_kinds] = {"open",   "read",      "write", "fsync",
                                                "rename", "ftruncate", "close"};

static int trace_fd = -1;
static int target_kind = -1;
static long target_nth = 0;
static int fault_errno = 0;
static int short_mode = 0;
static int disk_full = 0;
static char* hook = NULL;
static long counts[k_kinds];

/* The next definition of name, the C library's. A function pointer is read
 * out of dlsym's object pointer with memcpy, which ISO C allows. */
typedef void (*any_fn)(void);
static any_fn next_fn(const char* name) {
  void* p = dlsym(RTLD_NEXT, name);
  any_fn f;
  memcpy(&f, &p, sizeof f);
  return f;
}

#define REAL(type, name) ((type)next_fn(#name))

__attribute__((constructor)) static void shim_start(void) {
  const char* trace = getenv("FAULT_TRACE");
  const char* call = getenv("FAULT_CALL");
  const char* nth = getenv("FAULT_NTH");
  const char* err = getenv("FAULT_ERRNO");
  const char* sh = getenv("FAULT_SHORT");
  const char* hk = getenv("FAULT_HOOK");
  if (trace != NULL && *trace != '\0') {
    int (*real_open)(const char*, int, ...) = REAL(int (*)(const char*, int, ...), open);
    trace_fd = real_open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
  if (call != NULL)
    for (int k = 0; k < k_kinds; ++k)
      if (strcmp(call, kind_names[k]) == 0) target_kind = k;
  if (nth != NULL) target_nth = strtol(nth, NULL, 10);
  if (err != NULL) fault_errno = (int)strtol(err, NULL, 10);
  if (sh != NULL) short_mode = (int)strtol(sh, NULL, 10);
  if (hk != NULL && *hk != '\0') hook = strdup(hk);
  unsetenv("LD_PRELOAD");
  unsetenv("FAULT_TRACE");
  unsetenv("FAULT_CALL");
  unsetenv("FAULT_NTH");
  unsetenv("FAULT_ERRNO");
  unsetenv("FAULT_SHORT");
  unsetenv("FAULT_HOOK");
}

static void trace_line(enum kind k, long n, const char* path) {
  if (trace_fd < 0) return;
  char line[4200];
  const int len = snprintf(line, sizeof line, "%s %ld %s\n", kind_names[k], n, path);
  if (len <= 0) return;
  ssize_t (*real_write)(int, const void*, size_t) =
      REAL(ssize_t(*)(int, const void*, size_t), write);
  const size_t size = (size_t)len < sizeof line ? (size_t)len : sizeof line - 1;
  if (real_write(trace_fd, line, size) < 0) return;
}

static void fd_path(int fd, char* out, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, out, size - 1);
  out[n > 0 ? (size_t)n : 0] = '\0';
}

/* Counts the call; 1 when it is the one to act on (after running the hook). */
static int counted(enum kind k, const char* path) {
  const long n = ++counts[k];
  trace_line(k, n, path);
  if ((int)k != target_kind || n != target_nth) return 0;
  if (hook != NULL) {
    const int saved = errno;
    if (system(hook) == -1) {
    }
    errno = saved;
  }
  return 1;
}

static int counted_fd(enum kind k, int fd) {
  char path[4096];
  fd_path(fd, path, sizeof path);
  return counted(k, path);
}

/* The result of a call that fails with the chosen error, or 0 to let it run. */
static int failing(int act) { return act && fault_errno != 0; }

static int mine(int fd) { return fd > 2 && fd != trace_fd; }

/* open */

static int open_common(const char* real_name, int dirfd, int at, const char* path, int flags,
                       mode_t mode) {
  if (failing(counted(k_open, path))) {
    errno = fault_errno;
    return -1;
  }
  if (at) {
    int (*f)(int, const char*, int, ...) = REAL(int (*)(int, const char*, int, ...), openat);
    if (strcmp(real_name, "openat64") == 0) f = REAL(int (*)(int, const char*, int, ...), openat64);
    return f(dirfd, path, flags, mode);
  }
  int (*f)(const char*, int, ...) = REAL(int (*)(const char*, int, ...), open);
  if (strcmp(real_name, "open64") == 0) f = REAL(int (*)(const char*, int, ...), open64);
  return f(path, flags, mode);
}

static mode_t mode_arg(int flags, va_list ap) {
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) return (mode_t)va_arg(ap, int);
  return 0;
}

int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_arg(flags, ap);
  va_end(ap);
  return open_common("open", AT_FDCWD, 0, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_arg(flags, ap);
  va_end(ap);
  return open_common("open64", AT_FDCWD, 0, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_arg(flags, ap);
  va_end(ap);
  return open_common("openat", dirfd, 1, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = mode_arg(flags, ap);
  va_end(ap);
  return open_common("openat64", dirfd, 1, path, flags, mode);
}

FILE* fopen(const char* path, const char* how) {
  if (failing(counted(k_open, path))) {
    errno = fault_errno;
    return NULL;
  }
  return REAL(FILE * (*)(const char*, const char*), fopen)(path, how);
}

FILE* fopen64(const char* path, const char* how) {
  if (failing(counted(k_open, path))) {
    errno = fault_errno;
    return NULL;
  }
  return REAL(FILE * (*)(const char*, const char*), fopen64)(path, how);
}

/* read */

#define FAIL_FD(kind, fd, result)                    \
  do {                                               \
    if (mine(fd) && failing(counted_fd(kind, fd))) { \
      errno = fault_errno;                           \
      return result;                                 \
    }                                                \
  } while (0)

ssize_t read(int fd, void* buf, size_t n) {
  FAIL_FD(k_read, fd, -1);
  return REAL(ssize_t(*)(int, void*, size_t), read)(fd, buf, n);
}

ssize_t pread(int fd, void* buf, size_t n, off_t at) {
  FAIL_FD(k_read, fd, -1);
  return REAL(ssize_t(*)(int, void*, size_t, off_t), pread)(fd, buf, n, at);
}

ssize_t pread64(int fd, void* buf, size_t n, off64_t at) {
  FAIL_FD(k_read, fd, -1);
  return REAL(ssize_t(*)(int, void*, size_t, off64_t), pread64)(fd, buf, n, at);
}

ssize_t readv(int fd, const struct iovec* iov, int count) {
  FAIL_FD(k_read, fd, -1);
  return REAL(ssize_t(*)(int, const struct iovec*, int), readv)(fd, iov, count);
}

/* write: a failure, a short write, or a disk that is full from then on */

static size_t iov_bytes(const struct iovec* iov, int count) {
  size_t n = 0;
  for (int k = 0; k < count; ++k) n += iov[k].iov_len;
  return n;
}

/* Whether n bytes at offset at lie within what the file holds already. */
static int in_place(int fd, off64_t at, size_t n) {
  struct stat st;
  return fstat(fd, &st) == 0 && at >= 0 && (off64_t)n <= st.st_size - at;
}

/* -1: fail; 0: let it through; else the number of bytes to write, plus one.
 * overwrite: the write lies within the file's bytes, so a full disk lets it
 * through. */
static size_t write_plan(int fd, size_t n, int overwrite, int* fail) {
  *fail = 0;
  if (!mine(fd)) return 0;
  if (disk_full) {
    *fail = !overwrite;
    return 0;
  }
  if (!counted_fd(k_write, fd)) return 0;
  if (short_mode != 0 && n >= 2) {
    if (short_mode == 2) disk_full = 1;
    return n / 2 + 1;
  }
  if (fault_errno != 0) *fail = 1;
  return 0;
}

ssize_t write(int fd, const void* buf, size_t n) {
  int fail;
  const size_t plan = write_plan(fd, n, 0, &fail);
  if (fail) {
    errno = fault_errno;
    return -1;
  }
  return REAL(ssize_t(*)(int, const void*, size_t), write)(fd, buf, plan != 0 ? plan - 1 : n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
  int fail;
  const size_t plan = write_plan(fd, n, in_place(fd, at, n), &fail);
  if (fail) {
    errno = fault_errno;
    return -1;
  }
  return REAL(ssize_t(*)(int, const void*, size_t, off_t), pwrite)(fd, buf,
                                                                   plan != 0 ? plan - 1 : n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
  int fail;
  const size_t plan = write_plan(fd, n, in_place(fd, at, n), &fail);
  if (fail) {
    errno = fault_errno;
    return -1;
  }
  return REAL(ssize_t(*)(int, const void*, size_t, off64_t), pwrite64)(
      fd, buf, plan != 0 ? plan - 1 : n, at);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
  int fail;
  const size_t plan = write_plan(fd, iov_bytes(iov, count), 0, &fail);
  if (fail) {
    errno = fault_errno;
    return -1;
  }
  ssize_t (*real_writev)(int, const struct iovec*, int) =
      REAL(ssize_t(*)(int, const struct iovec*, int), writev);
  if (plan == 0) return real_writev(fd, iov, count);
  /* The first plan - 1 bytes of the vector. */
  struct iovec part[64];
  int used = 0;
  size_t left = plan - 1;
  for (int k = 0; k < count && left > 0 && used < 64; ++k) {
    part[used].iov_base = iov[k].iov_base;
    part[used].iov_len = iov[k].iov_len < left ? iov[k].iov_len : left;
    left -= part[used].iov_len;
    ++used;
  }
  return real_writev(fd, part, used);
}

/* fsync */

int fsync(int fd) {
  FAIL_FD(k_fsync, fd, -1);
  return REAL(int (*)(int), fsync)(fd);
}

int fdatasync(int fd) {
  FAIL_FD(k_fsync, fd, -1);
  return REAL(int (*)(int), fdatasync)(fd);
}

/* rename */

static int rename_fails(const char* from) { return failing(counted(k_rename, from)); }

int rename(const char* from, const char* to) {
  if (rename_fails(from)) {
    errno = fault_errno;
    return -1;
  }
  return REAL(int (*)(const char*, const char*), rename)(from, to);
}

int renameat(int fromfd, const char* from, int tofd, const char* to) {
  if (rename_fails(from)) {
    errno = fault_errno;
    return -1;
  }
  return REAL(int (*)(int, const char*, int, const char*), renameat)(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned int flags) {
  if (rename_fails(from)) {
    errno = fault_errno;
    return -1;
  }
  return REAL(int (*)(int, const char*, int, const char*, unsigned int), renameat2)(
      fromfd, from, tofd, to, flags);
}

/* ftruncate */

int ftruncate(int fd, off_t size) {
  FAIL_FD(k_ftruncate, fd, -1);
  return REAL(int (*)(int, off_t), ftruncate)(fd, size);
}

int ftruncate64(int fd, off64_t size) {
  FAIL_FD(k_ftruncate, fd, -1);
  return REAL(int (*)(int, off64_t), ftruncate64)(fd, size);
}

/* close */

int close(int fd) {
  if (mine(fd) && failing(counted_fd(k_close, fd))) {
    REAL(int (*)(int), close)(fd);
    errno = fault_errno;
    return -1;
  }
  return REAL(int (*)(int), close)(fd);
}

int fclose(FILE* file) {
  const int fd = fileno(file);
  if (mine(fd) && failing(counted_fd(k_close, fd))) {
    REAL(int (*)(FILE*), fclose)(file);
    errno = fault_errno;
    return EOF;
  }
  return REAL(int (*)(FILE*), fclose)(file);
}
