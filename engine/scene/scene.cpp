/*
 * Scenes and layers anchor at (0, 0) and take the director's design size in joinedDirector().
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"

namespace eng {

// Delegating first means the name and anchor are set before the director is adopted.
Scene::Scene(Director& director, std::string name) : Scene(std::move(name)) { adoptDirector(director); }

Scene::Scene(std::string name) : name_(std::move(name)) { setAnchor({0, 0}); }

void Scene::joinedDirector(Director& director) { setContentSize(director.designSize()); }

Layer::Layer() { setAnchor({0, 0}); }

void Layer::joinedDirector(Director& director) { setContentSize(director.designSize()); }

}  // namespace eng
