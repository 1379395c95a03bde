/* Cuts an ext4 file system off as a power loss would: EXT4_IOC_SHUTDOWN
 * with EXT4_GOING_FLAGS_NOLOGFLUSH, so that neither the data in memory nor
 * the journal's last transactions reach the disk. What was made durable
 * (fsync) is there after the next mount; anything else may be lost.
 * Usage: shutdown_fs MOUNT_POINT */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <unistd.h>

#define EXT4_IOC_SHUTDOWN _IOR('X', 125, uint32_t)
#define EXT4_GOING_FLAGS_NOLOGFLUSH 0x2

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: shutdown_fs MOUNT_POINT\n");
    return 2;
  }
  const int fd = open(argv[1], O_RDONLY | O_DIRECTORY);
  if (fd < 0) {
    perror(argv[1]);
    return 1;
  }
  uint32_t flags = EXT4_GOING_FLAGS_NOLOGFLUSH;
  if (ioctl(fd, EXT4_IOC_SHUTDOWN, &flags) != 0) {
    perror("EXT4_IOC_SHUTDOWN");
    return 1;
  }
  close(fd);
  return 0;
}
