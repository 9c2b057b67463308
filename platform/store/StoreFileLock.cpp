/*
 * Takes an exclusive, non-blocking flock on the ".lock" file beside a store and reports each way
 * this can end as an outcome with a reason. Acquire checks the path, opens it, checks the opened
 * file again and then locks it. Only the Held result carries a descriptor; the others carry -1, so
 * Release does nothing for them. Moves hand the descriptor on, so one object at a time unlocks and
 * closes it.
 */
#include "platform/store/StoreFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Engine {

StoreFileLock StoreFileLock::Acquire(const std::filesystem::path& store) {
    std::filesystem::path file = store.string() + ".lock";
    // Opening a device or a FIFO can itself have effects, so only a regular file (or nothing) is opened.
    struct stat before {};
    // lstat looks at a symbolic link itself, so a link is refused even when it leads to a regular
    // file.
    if (lstat(file.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        return {file, Outcome::NotAFile, "it is not a regular file", -1};
    }
    // The path can change after lstat: O_NOFOLLOW then refuses a link and O_NONBLOCK keeps a FIFO
    // from stalling the open.
    int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        int error = errno;
        Outcome outcome = error == EACCES || error == EROFS || error == EPERM ? Outcome::CannotCreate
                          : error == ELOOP || error == EISDIR           ? Outcome::NotAFile
                                                                        : Outcome::Failed;
        return {file, outcome, std::strerror(error), -1};
    }
    struct stat opened {};
    if (fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(descriptor);
        return {file, Outcome::NotAFile, "it is not a regular file", -1};
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        int error = errno;
        close(descriptor);
        return {file, error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Failed, std::strerror(error), -1};
    }
    return {file, Outcome::Held, "", descriptor};
}

StoreFileLock::StoreFileLock(std::filesystem::path file, Outcome outcome, std::string reason, int descriptor)
    : file(std::move(file)), outcome(outcome), reason(std::move(reason)), descriptor(descriptor) {}

StoreFileLock::StoreFileLock(StoreFileLock&& other) noexcept
    : file(std::move(other.file)),
      outcome(other.outcome),
      reason(std::move(other.reason)),
      descriptor(std::exchange(other.descriptor, -1)) {}

StoreFileLock& StoreFileLock::operator=(StoreFileLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far must go before its descriptor is overwritten, or it would stay open
        // and locked.
        Release();
        file = std::move(other.file);
        outcome = other.outcome;
        reason = std::move(other.reason);
        descriptor = std::exchange(other.descriptor, -1);
    }
    return *this;
}

StoreFileLock::~StoreFileLock() { Release(); }

void StoreFileLock::Release() {
    if (descriptor < 0) return;
    // Unlocked explicitly: a child forked meanwhile shares the descriptor and would otherwise keep the lock.
    flock(descriptor, LOCK_UN);
    close(descriptor);
    descriptor = -1;
}

}  // namespace Engine
