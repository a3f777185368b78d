#pragma once

#include <memory>

#include "engine/core/geometry.h"

namespace eng {

class Texture;

// A picture of the picture cache, as a node holds it. Its size is the whole picture's and is
// known the moment it is asked for; its pixels arrive once the loader has decoded them and the
// thread that draws has uploaded them. Until then, and for good when they never decode, it
// draws nothing.
class PictureHandle {
public:
    explicit PictureHandle(Size size) : size_(size) {}
    PictureHandle(Size size, std::shared_ptr<Texture> texture) : size_(size), texture_(std::move(texture)) {}

    // What nodes see: content size, boxes, hit tests.
    Size size() const { return size_; }
    // What is drawn; null until the pixels have arrived.
    const Texture* texture() const { return texture_.get(); }

private:
    friend class PictureCache;
    Size size_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace eng
