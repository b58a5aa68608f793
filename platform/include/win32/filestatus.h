#pragma once
// The run time's _stat and _fstat, which the platform declares in <sys/stat.h> rather than
// with the other file functions; included by the code that asks for them.

// The status of a file. st_dev and st_ino together name the file itself, whatever path it is
// reached by: two results with equal pairs are one file.
struct _stat
{
    unsigned long st_dev;
    unsigned long long st_ino;
    short st_nlink;
    long st_size;
};

// _fstat: the status of the open file behind a descriptor, 0 or -1 (errno EBADF). The link
// count falls to 0 once the file has been deleted while it is open.
int _fstat(int fd, struct _stat* buffer);

// _stat: the status of the file a path names (links followed; names looked up ignoring case
// as the other file functions do), 0 or -1 with errno (ENOENT when there is none).
int _stat(const char* path, struct _stat* buffer);
