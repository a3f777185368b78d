#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class DecodedPicture;
class Renderer;

// Decodes picture files ahead of their use on a few threads of its own, started with the
// first file. The thread that draws may decode waiting files itself too, so loading ends on
// time even where those threads are slow or missing.
class PictureLoader {
public:
    explicit PictureLoader(Renderer& renderer) : renderer_(renderer) {}
    // Waits for the file being decoded, if any; the rest are dropped.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    struct Job;
    // Queues `file`; the job is done once it holds its picture (null: unreadable).
    std::shared_ptr<Job> add(std::filesystem::path file);
    // Whether `job` has been decoded.
    bool done(const Job& job) const;
    // Its picture, once done; only once.
    std::unique_ptr<DecodedPicture> take(Job& job);
    // Decodes the oldest waiting job on the calling thread; false when none waits.
    bool decodeOneHere();
    // Until `job` is done: decoded here when nobody has started it, else waited for.
    void finish(Job& job);

private:
    void work();
    void decode(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock);

    Renderer& renderer_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Job>> waiting_;
    bool stopping_ = false;
    bool started_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace eng
