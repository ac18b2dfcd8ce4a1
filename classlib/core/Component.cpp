/*
 * Empties the owner's list from the back, which the destructor also relies on.
 */
#include "Component.h"

namespace vcl {

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents() {
  while (!owned_.empty()) owned_.pop_back();
}

void TComponent::Adopt(std::unique_ptr<TComponent> component) { owned_.push_back(std::move(component)); }

}  // namespace vcl
