#pragma once

#include <unistd.h>

namespace Engine {

// An open POSIX file descriptor, closed when it goes out of scope (a negative one holds
// nothing).
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    // Closes now, so that an error on close (which can report a failed write) is seen.
    int Close() {
        const int result = ::close(fd);
        fd = -1;
        return result;
    }

private:
    int fd;
};

}  // namespace Engine
