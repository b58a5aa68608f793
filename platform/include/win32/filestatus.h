#pragma once
// The run time's _fstat, which the platform declares in <sys/stat.h> rather than with the
// other file functions; included by the code that asks for it.

// _fstat: the status of the open file behind a descriptor, 0 or -1 (errno EBADF). The link
// count falls to 0 once the file has been deleted while it is open.
struct _stat
{
    short st_nlink;
    long st_size;
};
int _fstat(int fd, struct _stat* buffer);
