// A pass-through file system that fails on command, for the tests of what the programs do
// when the medium fails: every call goes to a backing folder, unless a rule armed through the
// control file says otherwise. See README.md beside this file for the rules.
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <fuse3/fuse.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <limits.h>
#include <pthread.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

// The file at the root of the mount through which rules are armed (not in the backing folder).
#define CONTROL_NAME "/.faultctl"
#define MAX_RULES 64
#define MAX_PATTERN 512
#define MAX_CONTROL 16384

enum rule_kind { R_READ, R_WRITE, R_FLUSH, R_FSYNC, R_RELEASE, R_LIST, R_VANISH, R_RENAME, R_UNLINK, R_DELAY };

struct rule {
  enum rule_kind kind;
  char pattern[MAX_PATTERN];
  long long number;  // offset for read/write, entries for list, bytes per second for delay
  int error;         // the errno the call fails with
};

static struct {
  const char* backing;  // absolute path of the backing folder
  pthread_mutex_t lock;
  struct rule rules[MAX_RULES];
  int count;
  char control[MAX_CONTROL];  // the control file's text as last written
  size_t control_size;
} fs = {.lock = PTHREAD_MUTEX_INITIALIZER};

static const struct {
  const char* word;
  enum rule_kind kind;
} kinds[] = {{"read", R_READ},     {"write", R_WRITE},   {"flush", R_FLUSH},   {"fsync", R_FSYNC},
             {"release", R_RELEASE}, {"list", R_LIST},   {"vanish", R_VANISH}, {"rename", R_RENAME},
             {"unlink", R_UNLINK}, {"delay", R_DELAY}};

static int error_of(const char* word) {
  if (!word || strcmp(word, "EIO") == 0) return EIO;
  if (strcmp(word, "ENOSPC") == 0) return ENOSPC;
  if (strcmp(word, "EACCES") == 0) return EACCES;
  if (strcmp(word, "EPERM") == 0) return EPERM;
  if (strcmp(word, "EBUSY") == 0) return EBUSY;
  return EIO;
}

// Replaces the rules by those in the control text: one a line, "KIND PATTERN [NUMBER] [ERROR]".
// Lines it cannot read are ignored; an empty text clears every rule.
static void parse_rules(void) {
  char text[MAX_CONTROL + 1];
  memcpy(text, fs.control, fs.control_size);
  text[fs.control_size] = '\0';
  fs.count = 0;
  char* save = NULL;
  for (char* line = strtok_r(text, "\r\n", &save); line && fs.count < MAX_RULES; line = strtok_r(NULL, "\r\n", &save)) {
    char* words = NULL;
    const char* kind = strtok_r(line, " \t", &words);
    const char* pattern = strtok_r(NULL, " \t", &words);
    if (!kind || !pattern || strlen(pattern) >= MAX_PATTERN) continue;
    struct rule* r = &fs.rules[fs.count];
    int known = 0;
    for (size_t i = 0; i < sizeof kinds / sizeof kinds[0]; ++i)
      if (strcmp(kind, kinds[i].word) == 0) r->kind = kinds[i].kind, known = 1;
    if (!known) continue;
    snprintf(r->pattern, sizeof r->pattern, "%s", pattern);
    r->number = 0;
    r->error = EIO;
    const int numbered = r->kind == R_READ || r->kind == R_WRITE || r->kind == R_LIST || r->kind == R_DELAY;
    const char* next = strtok_r(NULL, " \t", &words);
    if (numbered && next) {
      r->number = strtoll(next, NULL, 10);
      next = strtok_r(NULL, " \t", &words);
    }
    r->error = error_of(next);
    ++fs.count;
  }
}

// The first rule of the kind whose pattern matches path (copied out), or 0 when none does.
static int find_rule(enum rule_kind kind, const char* path, struct rule* found) {
  int hit = 0;
  pthread_mutex_lock(&fs.lock);
  for (int i = 0; i < fs.count && !hit; ++i) {
    if (fs.rules[i].kind == kind && fnmatch(fs.rules[i].pattern, path, FNM_CASEFOLD) == 0) {
      *found = fs.rules[i];
      hit = 1;
    }
  }
  pthread_mutex_unlock(&fs.lock);
  return hit;
}

// Sleeps as long as moving `bytes` takes on a medium of the delay rule's speed.
static void delay_for(const char* path, size_t bytes) {
  struct rule r;
  if (!find_rule(R_DELAY, path, &r) || r.number <= 0) return;
  const long long ns = (long long)bytes * 1000000000LL / r.number;
  struct timespec t = {ns / 1000000000LL, ns % 1000000000LL};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// Descriptors written to since they were opened or last synced: what a failed flush loses.
#define MAX_FDS 65536
static unsigned char dirty[MAX_FDS];
static void set_dirty(int fd, int value) {
  if (fd >= 0 && fd < MAX_FDS) dirty[fd] = (unsigned char)value;
}
static int is_dirty(int fd) { return fd >= 0 && fd < MAX_FDS && dirty[fd]; }

static int is_control(const char* path) { return strcmp(path, CONTROL_NAME) == 0; }

// The backing path of a path in the mount.
static void real_path(char* out, const char* path) { snprintf(out, PATH_MAX, "%s%s", fs.backing, path); }
#define REAL(name, path) \
  char name[PATH_MAX];   \
  real_path(name, path)

static int fault_getattr(const char* path, struct stat* st, struct fuse_file_info* fi) {
  (void)fi;
  if (is_control(path)) {
    memset(st, 0, sizeof *st);
    st->st_mode = S_IFREG | 0666;
    st->st_nlink = 1;
    pthread_mutex_lock(&fs.lock);
    st->st_size = (off_t)fs.control_size;
    pthread_mutex_unlock(&fs.lock);
    return 0;
  }
  REAL(p, path);
  return lstat(p, st) == 0 ? 0 : -errno;
}

static int fault_readlink(const char* path, char* buf, size_t size) {
  REAL(p, path);
  const ssize_t n = readlink(p, buf, size - 1);
  if (n < 0) return -errno;
  buf[n] = '\0';
  return 0;
}

static int fault_mkdir(const char* path, mode_t mode) {
  REAL(p, path);
  return mkdir(p, mode) == 0 ? 0 : -errno;
}

static int fault_unlink(const char* path) {
  struct rule r;
  if (find_rule(R_UNLINK, path, &r)) return -r.error;
  REAL(p, path);
  return unlink(p) == 0 ? 0 : -errno;
}

static int fault_rmdir(const char* path) {
  struct rule r;
  if (find_rule(R_UNLINK, path, &r)) return -r.error;
  REAL(p, path);
  return rmdir(p) == 0 ? 0 : -errno;
}

static int fault_symlink(const char* target, const char* path) {
  REAL(p, path);
  return symlink(target, p) == 0 ? 0 : -errno;
}

static int fault_rename(const char* from, const char* to, unsigned int flags) {
  struct rule r;
  if (find_rule(R_RENAME, from, &r) || find_rule(R_RENAME, to, &r)) return -r.error;
  REAL(a, from);
  REAL(b, to);
  return renameat2(AT_FDCWD, a, AT_FDCWD, b, flags) == 0 ? 0 : -errno;
}

static int fault_chmod(const char* path, mode_t mode, struct fuse_file_info* fi) {
  (void)fi;
  if (is_control(path)) return 0;
  REAL(p, path);
  return chmod(p, mode) == 0 ? 0 : -errno;
}

static int fault_chown(const char* path, uid_t uid, gid_t gid, struct fuse_file_info* fi) {
  (void)fi;
  REAL(p, path);
  return lchown(p, uid, gid) == 0 ? 0 : -errno;
}

static int fault_truncate(const char* path, off_t size, struct fuse_file_info* fi) {
  if (is_control(path)) {
    pthread_mutex_lock(&fs.lock);
    if ((size_t)size < fs.control_size) fs.control_size = (size_t)size;
    parse_rules();
    pthread_mutex_unlock(&fs.lock);
    return 0;
  }
  if (fi) return ftruncate((int)fi->fh, size) == 0 ? 0 : -errno;
  REAL(p, path);
  return truncate(p, size) == 0 ? 0 : -errno;
}

static int fault_utimens(const char* path, const struct timespec tv[2], struct fuse_file_info* fi) {
  if (is_control(path)) return 0;
  if (fi) return futimens((int)fi->fh, tv) == 0 ? 0 : -errno;
  REAL(p, path);
  return utimensat(AT_FDCWD, p, tv, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : -errno;
}

// Data goes past the page cache, so that every read and write reaches the rules.
static int open_with(const char* path, int flags, mode_t mode, struct fuse_file_info* fi, int creating) {
  fi->direct_io = 1;
  if (is_control(path)) {
    fi->fh = (uint64_t)-1;
    if (flags & O_TRUNC) {
      pthread_mutex_lock(&fs.lock);
      fs.control_size = 0;
      parse_rules();
      pthread_mutex_unlock(&fs.lock);
    }
    return 0;
  }
  struct rule r;
  if (!creating && find_rule(R_VANISH, path, &r)) {
    // Gone between the listing that showed it and this open.
    REAL(p, path);
    unlink(p);
    return -ENOENT;
  }
  REAL(p, path);
  const int fd = creating ? open(p, flags, mode) : open(p, flags);
  if (fd < 0) return -errno;
  fi->fh = (uint64_t)fd;
  set_dirty(fd, 0);
  return 0;
}

static int fault_open(const char* path, struct fuse_file_info* fi) { return open_with(path, fi->flags, 0, fi, 0); }

static int fault_create(const char* path, mode_t mode, struct fuse_file_info* fi) {
  return open_with(path, fi->flags | O_CREAT, mode, fi, 1);
}

// Whether the range [offset, offset + size) reaches the armed offset of a read or write rule.
static int range_fails(enum rule_kind kind, const char* path, off_t offset, size_t size, int* error) {
  struct rule r;
  if (!find_rule(kind, path, &r)) return 0;
  if ((long long)offset + (long long)size <= r.number) return 0;
  *error = r.error;
  return 1;
}

static int fault_read(const char* path, char* buf, size_t size, off_t offset, struct fuse_file_info* fi) {
  if (is_control(path)) {
    pthread_mutex_lock(&fs.lock);
    size_t n = 0;
    if ((size_t)offset < fs.control_size) {
      n = fs.control_size - (size_t)offset;
      if (n > size) n = size;
      memcpy(buf, fs.control + offset, n);
    }
    pthread_mutex_unlock(&fs.lock);
    return (int)n;
  }
  int error = 0;
  // A read that reaches the bad place fails; the part before it is still readable.
  if (range_fails(R_READ, path, offset, size, &error)) {
    struct rule r;
    find_rule(R_READ, path, &r);
    if (offset >= r.number) return -error;
    size = (size_t)(r.number - offset);
  }
  delay_for(path, size);
  const ssize_t n = pread((int)fi->fh, buf, size, offset);
  return n < 0 ? -errno : (int)n;
}

static int fault_write(const char* path, const char* buf, size_t size, off_t offset, struct fuse_file_info* fi) {
  if (is_control(path)) {
    pthread_mutex_lock(&fs.lock);
    int result = -EFBIG;
    if ((size_t)offset + size <= MAX_CONTROL) {
      memcpy(fs.control + offset, buf, size);
      if ((size_t)offset + size > fs.control_size) fs.control_size = (size_t)offset + size;
      parse_rules();
      result = (int)size;
    }
    pthread_mutex_unlock(&fs.lock);
    return result;
  }
  int error = 0;
  if (range_fails(R_WRITE, path, offset, size, &error)) {
    struct rule r;
    find_rule(R_WRITE, path, &r);
    // The part before the bad place is written, as a medium does until it fails.
    if (offset < r.number) {
      const ssize_t n = pwrite((int)fi->fh, buf, (size_t)(r.number - offset), offset);
      if (n > 0) {
        set_dirty((int)fi->fh, 1);
        return (int)n;
      }
    }
    return -error;
  }
  delay_for(path, size);
  const ssize_t n = pwrite((int)fi->fh, buf, size, offset);
  if (n > 0) set_dirty((int)fi->fh, 1);
  return n < 0 ? -errno : (int)n;
}

static int fault_statfs(const char* path, struct statvfs* st) {
  (void)path;
  return statvfs(fs.backing, st) == 0 ? 0 : -errno;
}

// A failed flush is a delayed write error: what was written through the file since it was
// opened or synced did not reach the medium, so such a file is left empty.
static int fault_flush(const char* path, struct fuse_file_info* fi) {
  struct rule r;
  if (is_control(path) || !find_rule(R_FLUSH, path, &r)) return 0;
  if (is_dirty((int)fi->fh) && ftruncate((int)fi->fh, 0) != 0) return -errno;
  return -r.error;
}

static int fault_release(const char* path, struct fuse_file_info* fi) {
  if (fi->fh != (uint64_t)-1) close((int)fi->fh);
  struct rule r;
  if (!is_control(path) && find_rule(R_RELEASE, path, &r)) return -r.error;
  return 0;
}

static int fault_fsync(const char* path, int datasync, struct fuse_file_info* fi) {
  if (is_control(path)) return 0;
  struct rule r;
  if (find_rule(R_FSYNC, path, &r)) return -r.error;
  const int fd = (int)fi->fh;
  if ((datasync ? fdatasync(fd) : fsync(fd)) != 0) return -errno;
  set_dirty(fd, 0);
  return 0;
}

static int fault_fallocate(const char* path, int mode, off_t offset, off_t length, struct fuse_file_info* fi) {
  (void)path;
  return fallocate((int)fi->fh, mode, offset, length) == 0 ? 0 : -errno;
}

static int fault_setxattr(const char* path, const char* name, const char* value, size_t size, int flags) {
  if (is_control(path)) return 0;
  REAL(p, path);
  return lsetxattr(p, name, value, size, flags) == 0 ? 0 : -errno;
}

static int fault_getxattr(const char* path, const char* name, char* value, size_t size) {
  if (is_control(path)) return -ENODATA;
  REAL(p, path);
  const ssize_t n = lgetxattr(p, name, value, size);
  return n < 0 ? -errno : (int)n;
}

static int fault_listxattr(const char* path, char* list, size_t size) {
  if (is_control(path)) return 0;
  REAL(p, path);
  const ssize_t n = llistxattr(p, list, size);
  return n < 0 ? -errno : (int)n;
}

static int fault_removexattr(const char* path, const char* name) {
  REAL(p, path);
  return lremovexattr(p, name) == 0 ? 0 : -errno;
}

// A listing goes out in steps of an offset each, so that a rule can fail it after N entries
// while the entries before have already been handed out.
struct listing {
  char** names;
  size_t count;
};

static int fault_opendir(const char* path, struct fuse_file_info* fi) {
  REAL(p, path);
  DIR* dir = opendir(p);
  if (!dir) return -errno;
  struct listing* l = calloc(1, sizeof *l);
  size_t capacity = 0;
  for (struct dirent* e; (e = readdir(dir)) != NULL;) {
    if (l->count == capacity) {
      capacity = capacity ? capacity * 2 : 16;
      l->names = realloc(l->names, capacity * sizeof *l->names);
    }
    l->names[l->count++] = strdup(e->d_name);
  }
  closedir(dir);
  fi->fh = (uint64_t)(uintptr_t)l;
  return 0;
}

static int fault_readdir(const char* path, void* buf, fuse_fill_dir_t fill, off_t offset, struct fuse_file_info* fi,
                         enum fuse_readdir_flags flags) {
  (void)flags;
  const struct listing* l = (const struct listing*)(uintptr_t)fi->fh;
  struct rule r;
  const int failing = find_rule(R_LIST, path, &r);
  // "." and ".." are not counted as entries.
  long long given = 0;
  for (size_t i = 0; i < (size_t)offset && i < l->count; ++i)
    if (strcmp(l->names[i], ".") != 0 && strcmp(l->names[i], "..") != 0) ++given;
  for (size_t i = (size_t)offset; i < l->count; ++i) {
    const int dots = strcmp(l->names[i], ".") == 0 || strcmp(l->names[i], "..") == 0;
    if (failing && !dots && given >= r.number) {
      if (i == (size_t)offset) return -r.error;
      return 0;  // what was filled goes out; the next call fails
    }
    if (fill(buf, l->names[i], NULL, (off_t)(i + 1), 0)) return 0;
    if (!dots) ++given;
  }
  return 0;
}

static int fault_releasedir(const char* path, struct fuse_file_info* fi) {
  (void)path;
  struct listing* l = (struct listing*)(uintptr_t)fi->fh;
  for (size_t i = 0; i < l->count; ++i) free(l->names[i]);
  free(l->names);
  free(l);
  return 0;
}

static int fault_access(const char* path, int mask) {
  if (is_control(path)) return 0;
  REAL(p, path);
  return access(p, mask) == 0 ? 0 : -errno;
}

// Nothing is cached by the kernel: a file removed or changed in the backing folder shows at once.
static void* fault_init(struct fuse_conn_info* conn, struct fuse_config* cfg) {
  (void)conn;
  cfg->use_ino = 1;
  cfg->entry_timeout = 0;
  cfg->attr_timeout = 0;
  cfg->negative_timeout = 0;
  cfg->direct_io = 1;
  return NULL;
}

static const struct fuse_operations operations = {
    .init = fault_init,
    .getattr = fault_getattr,
    .readlink = fault_readlink,
    .mkdir = fault_mkdir,
    .unlink = fault_unlink,
    .rmdir = fault_rmdir,
    .symlink = fault_symlink,
    .rename = fault_rename,
    .chmod = fault_chmod,
    .chown = fault_chown,
    .truncate = fault_truncate,
    .utimens = fault_utimens,
    .open = fault_open,
    .create = fault_create,
    .read = fault_read,
    .write = fault_write,
    .statfs = fault_statfs,
    .flush = fault_flush,
    .release = fault_release,
    .fsync = fault_fsync,
    .fallocate = fault_fallocate,
    .setxattr = fault_setxattr,
    .getxattr = fault_getxattr,
    .listxattr = fault_listxattr,
    .removexattr = fault_removexattr,
    .opendir = fault_opendir,
    .readdir = fault_readdir,
    .releasedir = fault_releasedir,
    .access = fault_access,
};

// Usage: faultfs BACKING MOUNTPOINT [fuse options, e.g. -f]
int main(int argc, char* argv[]) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s BACKING MOUNTPOINT [fuse options]\n", argv[0]);
    return 2;
  }
  static char backing[PATH_MAX];
  if (!realpath(argv[1], backing)) {
    perror(argv[1]);
    return 2;
  }
  fs.backing = backing;
  umask(0);
  // fuse_main takes the program name, the mount point and the options after it.
  argv[1] = argv[0];
  return fuse_main(argc - 1, argv + 1, &operations, NULL);
}
