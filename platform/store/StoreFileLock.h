#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Makes one process the owner of a store file: an exclusive flock on "<store>.lock" beside it. The kernel
// drops the lock when its holder ends however it ends, so a crashed game never leaves the store locked. The
// lock file stays after use: removing it would let a third process lock a new file while a second still
// holds the old one.
class StoreFileLock {
public:
    enum class Outcome {
        Held,
        HeldElsewhere,
        // The folder does not let a lock file be made (read-only): nothing can be written there either.
        CannotCreate,
        // The lock path is taken by something that is not a regular file; it is left alone.
        NotAFile,
        Failed,
    };

    static StoreFileLock Acquire(const std::filesystem::path& store);

    StoreFileLock(StoreFileLock&& other) noexcept;
    StoreFileLock& operator=(StoreFileLock&& other) noexcept;
    StoreFileLock(const StoreFileLock&) = delete;
    StoreFileLock& operator=(const StoreFileLock&) = delete;
    ~StoreFileLock();

    Outcome Result() const { return outcome; }
    bool IsHeld() const { return outcome == Outcome::Held; }
    const std::filesystem::path& File() const { return file; }
    // Why the lock is not held; empty when it is.
    const std::string& Reason() const { return reason; }

private:
    StoreFileLock(std::filesystem::path file, Outcome outcome, std::string reason, int descriptor);
    void Release();

    std::filesystem::path file;
    Outcome outcome;
    std::string reason;
    int descriptor = -1;
};

}  // namespace Engine
