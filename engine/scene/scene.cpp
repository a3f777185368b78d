#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace eng {

Scene::Scene(std::string name) : name_(std::move(name)) {
    setAnchor({0, 0});
    if (const Director* d = Director::current()) setContentSize(d->designSize());
}

Layer::Layer() {
    setAnchor({0, 0});
    if (const Director* d = Director::current()) setContentSize(d->designSize());
}

}  // namespace eng
