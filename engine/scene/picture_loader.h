#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

class DecodedPicture;
class Renderer;

// Decodes picture files on a few threads of its own, started with the first file; what a
// node is waiting for goes before what is only loaded ahead. Where a build has no threads
// (a browser without them), the thread that draws decodes the waiting files itself.
class PictureLoader {
public:
    explicit PictureLoader(Renderer& renderer) : renderer_(renderer) {}
    // Waits for the files being decoded, if any; the rest are dropped.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    struct Job;
    // Queues `file`, before every file loaded ahead when `wanted`; the job is done once it
    // holds its picture (null: unreadable).
    std::shared_ptr<Job> add(std::filesystem::path file, bool wanted);
    // Moves a job loaded ahead before the others, now that a node waits for it.
    void want(Job& job);
    // Whether `job` has been decoded.
    bool done(const Job& job) const;
    // The size of a decoded job's pixels: nothing until it is done, when it is unreadable, or
    // when the renderer only learns it on upload.
    std::optional<Size> decodedSize(const Job& job) const;
    // Its picture, once done; only once.
    std::unique_ptr<DecodedPicture> take(Job& job);
    // Whether decoding happens on threads of its own.
    bool threaded() const { return threaded_; }
    // Decodes the first waiting job on the calling thread; false when none waits. For builds
    // without threads.
    bool decodeOneHere();
    // Until `job` is done: waited for (moved first if nobody has started it), or decoded here
    // where there are no threads.
    void finish(Job& job);

private:
    void work();
    void decode(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock);
    // Takes `job` out of the queue; null when it is not waiting.
    std::shared_ptr<Job> unqueue(const Job& job);

    Renderer& renderer_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Job>> waiting_;  // the wanted ones first
    std::size_t wanted_ = 0;                    // how many of waiting_ are wanted
    bool stopping_ = false;
    bool started_ = false;
    bool threaded_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace eng
