#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace eng {

class DecodedPicture;
class Renderer;

// Decodes picture files on a few threads of its own, started with the first file: first the
// files a node waits for, in the order they were asked for, then those only loaded ahead.
// Where a build has no threads (a browser without them), the thread that draws decodes them.
class PictureLoader {
public:
    using Clock = std::chrono::steady_clock;

    explicit PictureLoader(Renderer& renderer) : renderer_(renderer) {}
    // Waits for the files being decoded, if any; the rest are dropped.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    struct Job;
    // Queues `file`: with the files a node waits for when `waited`, else after them all.
    std::shared_ptr<Job> add(std::filesystem::path file, bool waited);
    // A node now waits for a job loaded ahead: it joins the files waited for.
    void wait(Job& job);
    // Drops a job nobody wants any more; one being decoded ends unheard.
    void drop(Job& job);
    // What has come of `job`, in one look: nothing while it is queued or decoding; once it is
    // decoded, its picture (null when unreadable), handed over once.
    std::optional<std::unique_ptr<DecodedPicture>> take(Job& job);
    // Where there are no threads, decodes queued files here for about `seconds`.
    void decodeHere(double seconds);
    // Until `job` is decoded (true), `deadline` passes or `stop` says so (false); `stop` is
    // asked every few milliseconds. Where there are no threads, `job` is decoded here.
    bool finish(Job& job, Clock::time_point deadline, const std::function<bool()>& stop);

private:
    void work();
    // The next queued job, taken off its queue; null when none. With the lock held.
    std::shared_ptr<Job> next();
    void decode(const std::shared_ptr<Job>& job, std::unique_lock<std::mutex>& lock);

    Renderer& renderer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Job>> waited_;  // a node waits for these
    std::deque<std::shared_ptr<Job>> ahead_;   // loaded ahead
    bool stopping_ = false;
    bool started_ = false;
    bool threaded_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace eng
