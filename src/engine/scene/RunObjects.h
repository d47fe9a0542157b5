// Things that live as long as the run, across scene changes, one of each type: a game joined
// over the network begins in the menu, goes on in the level and ends back in the menu. The
// scenes never hand each other anything else; whoever needs such a thing asks for it by type.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class RunObjects {
public:
    // The object of type T, or null.
    template <class T>
    T* find() const {
        auto it = objects_.find(typeid(T));
        return it == objects_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Keeps `object` (replacing and ending one of its type kept before).
    template <class T>
    T& keep(std::unique_ptr<T> object) {
        T& kept = *object;
        objects_[typeid(T)] = std::shared_ptr<void>(std::move(object));
        return kept;
    }
    template <class T>
    void end() {
        objects_.erase(typeid(T));
    }
    void endAll() { objects_.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> objects_;
};

}  // namespace engine
