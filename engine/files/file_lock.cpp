#include "engine/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/files/output_target.h"

namespace eng {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// How often a waiting caller looks at its stop request.
constexpr std::chrono::milliseconds kStopCheck{10};

// The lock waited for by a blocking flock on a thread of its own, which the caller may stop
// waiting for. The system wakes a blocked taker as soon as the holder lets go, so games that
// save often each get their turn; one that only tried again now and then would lose every
// race to a game saving twice in a row.
struct LockWaiter {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;  // the caller gave up: a lock had afterwards is let go at once
    int failure = 0;
    FileDescriptor file;

    void wait() {
        int got;
        do {
            got = ::flock(file.get(), LOCK_EX);
        } while (got != 0 && errno == EINTR);
        const int why = got == 0 ? 0 : errno;
        const std::lock_guard<std::mutex> hold(mutex);
        finished = true;
        failure = why;
        if (abandoned) file.reset();
        done.notify_all();
    }
};

// Waits for the lock on `file` as `wait` says; 0 once it is held, EWOULDBLOCK when the wait
// ran out or was stopped, or the system's reason.
int waitForLock(FileDescriptor& file, const LockWait& wait) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + wait.longest;
    auto waiter = std::make_shared<LockWaiter>();
    waiter->file = std::move(file);
    try {
        std::thread([waiter] { waiter->wait(); }).detach();
    } catch (const std::system_error&) {
        return EWOULDBLOCK;  // no thread to wait on: as if the wait had run out
    }
    std::unique_lock<std::mutex> hold(waiter->mutex);
    while (!waiter->finished) {
        const Clock::time_point now = Clock::now();
        if (now >= giveUp || (wait.stopRequested && wait.stopRequested())) {
            waiter->abandoned = true;
            return EWOULDBLOCK;
        }
        waiter->done.wait_until(hold, std::min(giveUp, now + kStopCheck));
    }
    if (waiter->failure == 0) file = std::move(waiter->file);
    return waiter->failure;
}

}  // namespace

FileLock FileLock::take(const std::filesystem::path& lockFile, WriteError& error, const LockWait& wait) {
    struct stat info {};
    if (::lstat(lockFile.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = WriteError("the lock file " + lockFile.string() + " is " + fileKind(info.st_mode) + ", not a file");
        return {};
    }
    int fd;
    do {
        fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    FileDescriptor file(fd);
    if (!file.valid()) {
        error = WriteError("cannot open the lock file " + lockFile.string(), lastError());
        return {};
    }
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = WriteError("the lock file " + lockFile.string() + " is not a file");
        return {};
    }
    // Another game holds it for one save, a few milliseconds; the caller never waits on a
    // blocking flock itself, which has no end and which a signal's handler restarts.
    int failure;
    do {
        failure = ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    } while (failure == EINTR);
    if (failure == EWOULDBLOCK && wait.longest > std::chrono::milliseconds::zero() &&
        !(wait.stopRequested && wait.stopRequested()))
        failure = waitForLock(file, wait);
    if (failure == 0) return FileLock(std::move(file));
    if (failure == EWOULDBLOCK) {
        error = WriteError("another program holds the lock on " + lockFile.string(), heldElsewhere());
        return {};
    }
    error = WriteError("cannot lock " + lockFile.string(), {failure, std::generic_category()});
    return {};
}

}  // namespace eng
